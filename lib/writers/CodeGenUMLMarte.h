#ifndef VAXLOR_WRITERS_CODEGENUMLMARTE_H
#define VAXLOR_WRITERS_CODEGENUMLMARTE_H

#include "writers/CodeGen.h"

#include <cstddef>
#include <string>
#include <vector>

/// Exports the graph of the current mode as a UML MARTE activity diagram in
/// XMI 2.1: a model with one component, one port and one activity named after
/// the graph kind. Every node becomes an activity node, every arc a fork node
/// and every initial token an initial node; control flows join them, each
/// with a numbered guard, and the flows of SDF and uniform SDF nodes carry
/// their rates, those of selects and merges their routing words, as weights.
///
/// Objects are named by a prefix and the position of their first occurrence
/// in the graph's nodes or arcs ("Node3", "Place0"); user names are not
/// written. An unconnected port keeps its flow, with an empty place name, so
/// that a reader sees every port in its slot. The document is
/// generateHeader() followed by generateBody().
class CodeGenUMLMarte : public CodeGen {
public:
    CodeGenUMLMarte();
    ~CodeGenUMLMarte() override;

    /// The XML declaration, a comment and the start tag of the xmi:XMI root,
    /// left open; the same whatever the graphs and the mode.
    std::string generateHeader() override;
    /// Empty: the body closes the document.
    std::string generateFooter() override;
    /// The uml:Model element. Its activity holds the nodes, then the edges,
    /// of the graph of the mode; nothing and an empty name in mode 0. A mode
    /// whose graph is not set writes the activity of an empty graph.
    std::string generateTopology(const std::string &name) override;
    /// The topology and the end tag of the root.
    std::string generateBody() override;

    /// The activity nodes: one per node ("Node", or "Select"/"Merge" for the
    /// exact select and merge classes, as merge nodes), one initial node per
    /// initial token of an arc, one fork node per arc, each listing the ids
    /// of the flows that leave and enter it. A null entry of nodes or arcs
    /// is left out with a line on stderr; so is a port slot whose arc is not
    /// one of arcs (the back arcs of init()).
    template <typename N, typename A>
    std::string generateNodes(const std::vector<N *> &nodes, const std::vector<A *> &arcs) const;
    /// The control flows that generateNodes lists: one per input and output
    /// slot of every node, in node and slot order, then one per initial
    /// token. One counter numbers the guards and weights of them all.
    /// Expects the vectors that generateNodes reported on.
    template <typename N, typename A>
    std::string generateEdges(const std::vector<N *> &nodes, const std::vector<A *> &arcs) const;
    /// The prefix and the first position of object in objects; empty, without
    /// the prefix, when it is not there. Only the address counts.
    template <typename T>
    std::string getName(const std::vector<T *> &objects, const T *object, const std::string &prefix) const;

private:
    /// Appends the nodes and edges of the graph (or of an empty graph for a
    /// null one), with room reserved for them and for the frame's tail.
    template <typename G>
    void appendActivity(std::string &text, const G *graph) const;

    /// Bytes that the frame appends after the activity, the end of the
    /// document included.
    static const std::size_t frameTailSize;
};

#include "writers/CodeGenUMLMarte.tpp"

#endif
