/*
 * Builds a UML activity document by appending to one growing string. The functions of the
 * namespace each append a name, a list of ids or an element, and the class puts the activity into
 * a fixed frame of model, component and profile. Nodes list the ids of their flows and flows name
 * the ids of the nodes they join, so flow ids are built on both sides by the same two naming
 * functions, with an underscore in front. The pieces follow in the order header, topology, end
 * tag, and generateBody joins the last two.
 */
#include "writers/CodeGenUMLMarte.h"

#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphTraits.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"

namespace vaxlor::writers::uml {

namespace {

// The namespaces as their standards publish them; readers compare them as
// whole texts.
constexpr std::string_view xmiNamespace = "http://schema.omg.org/spec/XMI/2.1";
constexpr std::string_view xsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
constexpr std::string_view ecoreNamespace = "http://www.eclipse.org/emf/2002/Ecore";
constexpr std::string_view uml210Namespace = "http://www.eclipse.org/uml2/2.1.0/UML";

// What follows the activity. The profile application has an id of its own,
// so that no two elements of the document share one.
constexpr std::string_view frameTail =
    "</ownedBehavior>\n"
    "</packagedElement>\n"
    "<profileApplication xmi:id=\"_rootProfileApplication\">\n"
    "<eAnnotations xmi:id=\"_eNote_root\" source=\"http://www.eclipse.org/uml2/2.0.0/UML\">\n"
    "<references xmi:type=\"ecore:EPackage\" href=\"http://www.eclipse.org/uml2/schemas/Standard/1#/\"/>\n"
    "</eAnnotations>\n"
    "<appliedProfile href=\"pathmap://UML_PROFILES/Standard.profile.uml#_0\"/>\n"
    "</profileApplication>\n"
    "</uml:Model>\n";
// Kept apart from the frame's tail because generateTopology returns the model element alone;
// generateBody adds this.
constexpr std::string_view documentEnd = "</xmi:XMI>\n";

/// The activity's name by mode; mode 0 has none.
constexpr std::string_view activityNames[] = {
    "", "MG_1", "MGCapacity_1", "SDF_1", "SDFCapacity_1", "UniformSDF_1", "UniformSDFCapacity_1", "LID_1", "KMEG_1",
};

// Expects an n that no other flow of the document uses, since the id is built from it alone: 4
// gives the id _guard4 and the name guard4.
void appendGuard(std::string &text, std::size_t n)
{
    appendName(text, "    <guard xmi:type=\"uml:LiteralString\" xmi:id=\"_guard", n);
    appendName(text, "\" name=\"guard", n);
    text += "\"/>\n";
}

// Appends one id per token, with the underscore that appendTokenFlow also puts in front and a
// space that separates it from the next. A count of 0 appends nothing.
void appendTokenFlowList(std::string &text, std::size_t p, unsigned int count, std::size_t q)
{
    for (unsigned int k = 0; k < count; ++k) {
        text += '_';
        appendTokenFlowName(text, p, k, q);
        text += ' ';
    }
}

// side tells how the nodes hold the place. For place 2 and node 5, inputs gives
// _FromPlace2_ToNode5 and outputs gives _FromNode5_ToPlace2; appendNodeFlow writes the same ids
// for these arguments.
void appendNodeList(std::string &text, Side side, const std::vector<std::size_t> &nodes, std::size_t place)
{
    for (const std::size_t node : nodes) {
        text += '_';
        appendFlowName(text, side, place, node);
        text += ' ';
    }
}

} // namespace

// Without a position the prefix is dropped too. That is how an unconnected port gets an empty
// place name, but it also means that a caller whose prefix contains markup must pass a real
// position, or the markup is lost.
void appendName(std::string &text, std::string_view prefix, std::optional<std::size_t> position)
{
    if (!position)
        return;
    text += prefix;
    appendDecimal(text, *position);
}

// The words From and _To stay when place is empty, so an unconnected input of node 3 is named
// From_ToNode3 and an unconnected output FromNode3_To.
void appendFlowName(std::string &text, Side side, std::optional<std::size_t> place, std::size_t node)
{
    if (side == Side::inputs) {
        text += "From";
        appendName(text, "Place", place);
        appendName(text, "_ToNode", node);
    } else {
        appendName(text, "FromNode", node);
        text += "_To";
        appendName(text, "Place", place);
    }
}

// The token number keeps the flows of one place apart: p = 1, k = 0 and q = 1 give
// FromInitialPlace1_Token0_ToPlace1.
void appendTokenFlowName(std::string &text, std::size_t p, unsigned int k, std::size_t q)
{
    appendName(text, "FromInitialPlace", p);
    appendName(text, "_Token", k);
    appendName(text, "_ToPlace", q);
}

// Leaves the start tag open after the name, so the caller can add attributes and has to close it.
// The prefix selects the element type and shows in the name only. The id starts with _Node
// whatever the prefix, because the flows refer to it that way: Select at position 3 has the id
// _Node3 and the name Select3.
void openNodeElement(std::string &text, std::string_view namePrefix, std::size_t position)
{
    text += namePrefix == "Node" ? "<node xmi:type=\"uml:OpaqueAction\"" : "<node xmi:type=\"uml:MergeNode\"";
    appendName(text, " xmi:id=\"_Node", position);
    text += "\" name=\"";
    appendName(text, namePrefix, position);
    text += '"';
}

// A token has a single flow, so outgoing holds one id, the one that appendTokenFlow writes for the
// same p, k and q.
void appendInitialNode(std::string &text, std::size_t p, unsigned int k, std::size_t q)
{
    appendName(text, "<node xmi:type=\"uml:InitialNode\" xmi:id=\"_InitialPlace", p);
    appendName(text, "_Token", k);
    appendName(text, "\" name=\"InitialPlace", p);
    appendName(text, "_Token", k);
    text += "\" outgoing=\"_";
    appendTokenFlowName(text, p, k, q);
    text += "\" />\n";
}

void appendForkElement(std::string &text, std::size_t p, std::size_t q, unsigned int tokens,
                       const ArcNodeLists &lists)
{
    appendName(text, "<node xmi:type=\"uml:ForkNode\" xmi:id=\"_Place", q);
    appendName(text, "\" name=\"Place", q);
    text += '"';
    // A flow that leaves the place enters a node's input, so the outgoing ids are named from the
    // input side of the consumers.
    const std::vector<std::size_t> &consumers = lists.consumers(q);
    if (!consumers.empty()) {
        text += " outgoing=\"";
        appendNodeList(text, Side::inputs, consumers, q);
        text += '"';
    }
    const std::vector<std::size_t> &producers = lists.producers(q);
    // Initial tokens flow into the place as producers do, so a place with tokens but no producer
    // still needs the attribute. With producer 0, p = q = 2 and one token it holds
    // _FromNode0_ToPlace2 and _FromInitialPlace2_Token0_ToPlace2.
    if (!producers.empty() || tokens != 0) {
        text += " incoming=\"";
        appendNodeList(text, Side::outputs, producers, q);
        appendTokenFlowList(text, p, tokens, q);
        text += '"';
    }
    text += "/>\n";
}

// An input flow runs from place to node, an output flow from node to place. An empty place leaves
// the source or the target as an empty attribute. n numbers the guard and the weight, whereas slot
// selects the rate.
void appendNodeFlow(std::string &text, Side side, std::optional<std::size_t> place, std::size_t node, std::size_t n,
                    const EdgeWeights &weights, std::size_t slot)
{
    const bool input = side == Side::inputs;
    text += input ? "<!-- node inputs -->\n" : "<!-- node outputs -->\n";
    text += "<edge xmi:type=\"uml:ControlFlow\" xmi:id=\"_";
    appendFlowName(text, side, place, node);
    text += "\"  name=\"";
    appendFlowName(text, side, place, node);
    text += "\" source=\"";
    if (input)
        appendName(text, "_Place", place);
    else
        appendName(text, "_Node", node);
    text += "\" target=\"";
    if (input)
        appendName(text, "_Node", node);
    else
        appendName(text, "_Place", place);
    text += "\">\n";
    appendGuard(text, n);
    weights.append(text, n, side, slot);
    text += "  </edge>\n";
}

// The source repeats the id that appendInitialNode builds from p and k, the target the one that
// appendForkElement builds from q. Unlike a node flow, this one carries no weight.
void appendTokenFlow(std::string &text, std::size_t p, unsigned int k, std::size_t q, std::size_t n)
{
    text += "<edge xmi:type=\"uml:ControlFlow\" xmi:id=\"_";
    appendTokenFlowName(text, p, k, q);
    text += "\" name=\"";
    appendTokenFlowName(text, p, k, q);
    appendName(text, "\" source=\"_InitialPlace", p);
    appendName(text, "_Token", k);
    appendName(text, "\" target=\"_Place", q);
    text += "\">\n";
    appendGuard(text, n);
    text += "  </edge>\n";
}

void EdgeWeights::setCommon(unsigned int rate)
{
    // emplace() starts again from an empty text, so a second call replaces the rate instead of
    // adding digits to it.
    _common.emplace();
    appendDecimal(*_common, rate);
}

void EdgeWeights::append(std::string &text, std::size_t n, Side side, std::size_t slot) const
{
    // A common rate takes precedence over the lists. Without one, a side that has no list, or a
    // slot past the end of its list, gets no weight element.
    const std::vector<unsigned int> *rates = side == Side::inputs ? _inputRates : _outputRates;
    if (!_common && !(rates && slot < rates->size()))
        return;
    appendName(text, "    <weight xmi:type=\"uml:LiteralString\" xmi:id=\"_weight", n);
    text += "\" name=\"Weight\" value=\"";
    if (_common)
        text += *_common;
    else
        appendDecimal(text, (*rates)[slot]);
    text += "\"/>\n";
}

} // namespace vaxlor::writers::uml

// The end tag is counted as well, so that room reserved by this size also covers what generateBody
// appends after the topology.
const std::size_t CodeGenUMLMarte::frameTailSize =
    vaxlor::writers::uml::frameTail.size() + vaxlor::writers::uml::documentEnd.size();

CodeGenUMLMarte::CodeGenUMLMarte() = default;

CodeGenUMLMarte::~CodeGenUMLMarte() = default;

std::string CodeGenUMLMarte::generateHeader()
{
    using namespace vaxlor::writers::uml;
    std::string text = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                       "<!-- Generated by vaxlorSimu \n"
                       " \\ Copyright (C) 2025 The vaxlor developers\n"
                       " \\ The vaxlor project -->\n"
                       "<xmi:XMI xmi:version=\"2.1\" ";
    text += "  xmlns:xmi=\"";
    text += xmiNamespace;
    text += "\" \n  xmlns:xsi=\"";
    text += xsiNamespace;
    text += "\"\n  xmlns:ecore=\"";
    text += ecoreNamespace;
    text += "\"\n  xmlns:uml=\"";
    text += uml210Namespace;
    text += "\"\n>\n";
    return text;
}

std::string CodeGenUMLMarte::generateFooter() { return {}; }

std::string CodeGenUMLMarte::generateBody()
{
    // generateTopology ignores its argument, so this text appears nowhere in the document.
    std::string text = generateTopology("barjoe");
    text += vaxlor::writers::uml::documentEnd;
    return text;
}

std::string CodeGenUMLMarte::generateTopology(const std::string &)
{
    using namespace vaxlor::writers::uml;
    std::string text = "<uml:Model \n xmi:version=\"2.1\" xmlns:xmi=\"";
    text += xmiNamespace;
    text += "\" xmlns:ecore=\"";
    text += ecoreNamespace;
    text += "\" xmlns:uml=\"";
    text += uml210Namespace;
    text += "\" xmi:id=\"_root\" name=\"vaxlorSimu_Model\">\n"
            " <ownedComment xmi:id=\"_rootComment\">\n"
            "   <body> UML model generated by vaxlorSimu </body>\n"
            " </ownedComment>\n"
            "<packageImport xmi:id=\"_rootModel\">\n"
            " <importedPackage xmi:type=\"uml:Model\" "
            "href=\"pathmap://UML_LIBRARIES/UMLPrimitiveTypes.library.uml#_0\"/>\n"
            "</packageImport>\n"
            "<packagedElement xmi:type=\"uml:Component\" xmi:id=\"_66bTAOP-Ed2P46ojIy65jg\" name=\"Component_1\">\n"
            "    <ownedAttribute xmi:type=\"uml:Port\" xmi:id=\"_93bPoOP-Ed2P46ojIy65jg\" name=\"Port_0\" "
            "aggregation=\"composite\"/>\n"
            "    <ownedBehavior xmi:type=\"uml:Activity\" xmi:id=\"_qQsIMCKJEd6WPspVKNgQew\" name=\"";
    // A mode beyond the last graph kind takes entry 0, the empty name, which keeps the index
    // inside the table. The table must stay in the order of the mode numbers.
    text += activityNames[_mode <= GraphKind::KMEG ? _mode : 0];
    text += "\">\n";
    // The tag carries the graph type of the mode, so appendActivity is instantiated for each kind
    // and appends straight to text.
    visitGraph(static_cast<int>(_mode),
               [this, &text](auto tag) { appendActivity(text, graphOf<typename decltype(tag)::Graph>()); });
    text += frameTail;
    return text;
}
