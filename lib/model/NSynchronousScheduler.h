#ifndef VAXLOR_MODEL_NSYNCHRONOUSSCHEDULER_H
#define VAXLOR_MODEL_NSYNCHRONOUSSCHEDULER_H

#include "model/NSynchronousWord.h"

/// A cursor over an ultimately periodic word: the routing schedule of a KMEG
/// select or merge node, read one letter per firing.
class NSynchronousScheduler {
public:
    NSynchronousScheduler() = default;

    /// Index into the part that holds the current letter.
    unsigned int getIndex() const;
    void iterate();
    /// The current letter; false, with two lines on stderr, when the word
    /// has no periodic part.
    bool getHead();
    std::string toString() const;

    NSynchronousWord word;
    unsigned int steps = 0;
};

#endif
