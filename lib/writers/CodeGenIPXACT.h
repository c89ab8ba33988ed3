#ifndef VAXLOR_WRITERS_CODEGENIPXACT_H
#define VAXLOR_WRITERS_CODEGENIPXACT_H

#include "writers/CodeGen.h"

#include <string>
#include <vector>

/// Exports the graph of the current mode as IP-XACT (SPIRIT 1.4) documents:
/// the two bus definitions "input" and "output", one component per node and
/// per arc, and a design that instantiates every component and joins each
/// arc to the node ports that it leaves and enters. The dataflow attributes
/// travel as "pelta:" vendor extensions.
///
/// Nothing is named after the model's own names: a node is "Node" and its
/// first position in nodes, an arc "Arc" and its first position in arcs, and
/// every port, bus interface, instance and reference derives from those, so
/// the documents of one generation always agree with each other.
///
/// What is written of a graph follows the writers' common rules
/// (ExportRules.h): null entries of nodes or arcs are left out with a line on
/// stderr, and a port slot is written when it is unconnected or holds one of
/// the graph's arcs, so the back arcs that init() adds change nothing.
class CodeGenIPXACT : public CodeGen {
public:
    CodeGenIPXACT();
    ~CodeGenIPXACT() override;

    /// The XML declaration and a generated-by comment; the caller writes it
    /// in front of every document.
    std::string generateHeader() override;
    std::string generateFooter() override;
    /// Refills both component lists from the graph of the current mode and
    /// returns the design, or the empty string when the full-design flag is
    /// off. In mode 0 nothing is generated and the lists stay as they are;
    /// when the graph of the mode is not set the lists are emptied.
    std::string generateTopology(const std::string &name) override;
    std::string generateBody() override;

    /// Whether the design is written and the components carry their bus
    /// interfaces (on after construction).
    virtual void setGenerateFullDesign(bool b);
    /// The components-only export: the negation of setGenerateFullDesign.
    virtual void setGenerateOnlyComponent(bool b);
    /// Whether the components carry their "pelta:" vendor extensions (on
    /// after construction).
    virtual void setGenerateVendorExtensions(bool b);
    virtual std::string getInputBusDef() const;
    virtual std::string getOutputBusDef() const;
    /// The node components of the last generation in nodes order, then its
    /// arc components in arcs order.
    virtual std::vector<std::string> getAllComponents() const;

    /// Refills the node-component list; returns the empty string.
    template <typename N, typename A>
    std::string getComponents(const std::vector<N *> &nodes, const std::vector<A *> &arcs, const std::string &prefix);
    /// Refills the arc-component list; returns the empty string.
    template <typename A>
    std::string getComponentsArc(const std::vector<A *> &arcs, const std::string &prefix);

    /// The component of node obj, named after its first position in v. The
    /// graph's arcs decide which of its port slots are written.
    template <typename N, typename A>
    std::string getComponent(const std::vector<N *> &v, const std::vector<A *> &arcs, const N *obj,
                             const std::string &prefix) const;
    /// The component of arc obj, named after its first position in v.
    template <typename A>
    std::string getComponentArc(const std::vector<A *> &v, const A *obj, const std::string &prefix) const;
    /// The design: one instance per node and per arc, and per arc one
    /// interconnection from its producer (number 2k for the arc at position
    /// k) and one to its consumer (2k + 1). A missing end gets none.
    template <typename N, typename A>
    std::string getDesign(const std::vector<N *> &nodes, const std::vector<A *> &arcs, const std::string &nodePrefix,
                          const std::string &arcPrefix) const;
    /// The prefix and the first position of obj in v; empty when it is not
    /// there. Only pointers are compared.
    template <typename T>
    std::string getName(const std::vector<T *> &v, const T *obj, const std::string &prefix) const;

private:
    template <typename G>
    std::string graphTopology(const G *graph);

    bool _generateFullDesign = true;
    bool _generateVendorExtensions = true;
    std::vector<std::string> _nodeComponents;
    std::vector<std::string> _arcComponents;
};

#include "writers/CodeGenIPXACT.tpp"

#endif
