#ifndef VAXLOR_READERS_UMLMARTE_PARSER_H
#define VAXLOR_READERS_UMLMARTE_PARSER_H

#include "readers/CommonXML_Parser.h"
#include "readers/UMLActivityDiagram.h"

#include <vector>

class GraphKMEG;
class GraphLID;

/// Reads the UML activities of XMI 2.1 files (UML MARTE activity diagrams)
/// into records and builds model graphs from them. Used in one order:
/// `parse`, `buildActivityDiagrams`, then a builder with a diagram index.
///
/// Every builder maps an activity the same way: an "uml:OpaqueAction" is a
/// node, an "uml:ForkNode" a place between the nodes whose edges it joins,
/// an "uml:InitialNode" one initial token on each place it feeds; for KMEG a
/// "uml:MergeNode" is a select or merge node steered by the routing word
/// that its edges' weights carry. Each builder returns a new graph that the
/// caller owns with everything it points to, or null for a bad index.
class UMLMARTE_Parser : public CommonXML_Parser {
public:
    UMLMARTE_Parser();
    ~UMLMARTE_Parser() override;

    /// Appends one diagram per activity of document `documentIndex`, in
    /// document order, and reports them on standard output. Nothing for a
    /// bad index. Diagrams of earlier calls stay in front.
    void buildActivityDiagrams(unsigned int documentIndex);

    GraphKMEG *getKMEG(unsigned int diagramIndex) const;
    GraphLID *getLID(unsigned int diagramIndex) const;
    /// The six place-based kinds (graph G of nodes N and places P; the three
    /// pointers only choose the kind and are not used). Defined in the
    /// editor's "wizard/UMLMARTEGraphBuilder.h", which compiles the instances.
    template <typename G, typename N, typename P>
    G *getGraph(G *graphKind, N *nodeKind, P *placeKind, unsigned int diagramIndex) const;

    std::vector<UMLActivityDiagram> activityDiagrams;

private:
    UMLActivityDiagram readActivity(xercesc::DOMNode *activity) const;
    UMLNode readNode(const xercesc::DOMNode *element) const;
    UMLEdge readEdge(xercesc::DOMNode *element) const;
    /// Sets `field` to the attribute's value when the element has it.
    static void readAttribute(const xercesc::DOMNode *element, const std::string &name, std::string &field);
    static void readXMIAttributes(const xercesc::DOMNode *element, XMIBase &record);
};

#endif
