#ifndef VAXLOR_WRITERS_CODEGENDOT_H
#define VAXLOR_WRITERS_CODEGENDOT_H

#include "writers/CodeGen.h"

#include <string>
#include <vector>

/// Exports the graph of the current mode as a Graphviz digraph: one node
/// statement per node ("Node" and its position) and one edge per arc, from
/// the node that produces into it to the node that consumes from it.
class CodeGenDOT : public CodeGen {
public:
    CodeGenDOT();
    ~CodeGenDOT() override;

    /// "digraph vaxlorGraph {\n".
    std::string generateHeader() override;
    std::string generateFooter() override;
    /// The node statements, then the edge statements; nothing in mode 0 or
    /// when the graph of the mode is not set.
    std::string generateTopology(const std::string &name) override;
    /// The topology and the closing brace.
    std::string generateBody() override;

    /// One statement per node, named by the prefix and its position. Selects
    /// and merges are triangles labelled with their routing word.
    template <typename N>
    std::string getNodes(const std::vector<N *> &nodes, const std::string &prefix, const std::string &shape) const;
    /// One edge per arc from its producer to its consumer, each named by its
    /// first position in nodes. A missing end is drawn as a point of its own.
    template <typename N, typename P>
    std::string getArcs(const std::vector<N *> &nodes, const std::vector<P *> &arcs, const std::string &prefix) const;
    /// The prefix and the first position of node in nodes; empty when it is
    /// not there.
    template <typename N>
    std::string getNodeName(const std::vector<N *> &nodes, const N *node, const std::string &prefix) const;

private:
    template <typename G>
    std::string graphTopology(const G *graph) const;
};

#include "writers/CodeGenDOT.tpp"

#endif
