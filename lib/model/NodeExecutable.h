#ifndef VAXLOR_MODEL_NODEEXECUTABLE_H
#define VAXLOR_MODEL_NODEEXECUTABLE_H

#include "model/NSynchronousWord.h"
#include "model/Node.h"

/// A node that takes part in the synchronous step of a graph: every node is
/// marked first (enabling is decided on the tokens at the start of the step),
/// then every node executes, then every node is unmarked.
class NodeExecutable : public Node {
public:
    NodeExecutable() = default;
    ~NodeExecutable() override;

    /// Sets _execute when the node is enabled; never clears it (but see NodeMerge).
    virtual void mark() = 0;
    /// Fires when the node may, records the trace letter, clears _execute.
    virtual void execute() = 0;
    virtual void unmark() = 0;

    bool _execute = false;
    /// The firing trace: one letter per step is appended to its init part.
    NSynchronousWord _schedule;

protected:
    void appendTrace(bool fired) { _schedule.init.push_back(fired); }
    void runCallback() const
    {
        if (callback)
            callback();
    }
};

#endif
