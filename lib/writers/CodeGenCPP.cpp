/*
 * Turns a graph into C++ text in two halves, a class declaration and the definitions of its
 * members. The mode picks a kind; the six kinds with places share the templates driven by a
 * PlaceKind record, while LID and KMEG first sort their nodes into groups by class. Both halves
 * derive object names from vector positions, so a graph changed between the two calls can make
 * them disagree. Within setTopology() the node statements come before those of the arcs, which is
 * possible because each object is already a member of the generated class.
 */
#include "writers/CodeGenCPP.h"

#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "model/NodeKMEGSchedule.h"
#include "model/NodeMerge.h"
#include "model/NodeSDF_base.h"
#include "model/NodeSelect.h"
#include "model/NodeTransitionKMEG.h"
#include "model/NodeUniformSDF_base.h"
#include "model/PortTokens.h"
#include "model/ShellNode.h"
#include "model/TransportationNode.h"

#include <iostream>
#include <string_view>
#include <type_traits>
#include <typeinfo>

using vaxlor::appendDecimal;
using vaxlor::writers::FirstPositions;
using vaxlor::writers::forEachEntry;
using vaxlor::writers::reportNullEntry;
using vaxlor::writers::writtenPorts;

namespace {

// Passed along with a vector name and a position, so that a report on a null entry says which
// writer met it.
constexpr std::string_view writerName = "CodeGenCPP";

// Both generated texts start with these lines and usingLine, so the type names in them need no
// std:: prefix.
constexpr std::string_view includeLines = "#include <vaxlorSimu.h> \n#include <vector> \n";
constexpr std::string_view usingLine = "using namespace std; \n\n";

/// Constructor and destructor lines of the graph member, by mode. The MG
/// destructor line ends without a semicolon: the closing "; }" gives it one.
constexpr std::string_view constructorLines[] = {
    "",
    " _mg = new GraphMG;\n",
    "_mgCapacity = new GraphMGCapacity;\n",
    "_sdf = new GraphSDF;\n",
    "_sdfCapacity = new GraphSDFCapacity;\n",
    "_uniformSDF = new GraphUniformSDF;\n",
    "_uniformSDFCapacity = new GraphUniformSDFCapacity;\n",
    "_lid = new GraphLID;\n",
    "_kmeg = new GraphKMEG;\n",
};
// Indexed by mode like constructorLines, so both tables need one entry per kind in GraphKind
// order. setMode keeps the index at 8 or below, the last entry here.
constexpr std::string_view destructorLines[] = {
    "",
    " if ( _mg != 0 ) { delete(_mg);}\n  _mg = 0 \n",
    "if ( _mgCapacity != 0 ) { delete(_mgCapacity);}\n _mgCapacity = 0;\n",
    "if (_sdf != 0) { delete(_sdf);}\n _sdf = 0;\n",
    "if (_sdfCapacity != 0) { delete(_sdfCapacity);}\n _sdfCapacity = 0;\n",
    "if (_uniformSDF != 0 ) { delete(_uniformSDF);}\n _uniformSDF = 0;\n",
    "if (_uniformSDFCapacity != 0 ) { delete(_uniformSDFCapacity);}\n _uniformSDFCapacity = 0;\n",
    "if ( _lid != 0 ) { delete(_lid); }\n _lid = 0;\n",
    "if ( _kmeg != 0 ) { delete(_kmeg); }\n _kmeg = 0;\n",
};

/// The names and texts of one of the six kinds whose arcs are places.
struct PlaceKind {
    // Compared with the writer's mode before anything is written: a call for another kind gives an
    // empty text.
    unsigned int mode;
    // Declares the pointer under the name that member holds. The constructor and destructor lines
    // and push spell the same name, so a rename has to touch them all.
    std::string_view declaration;
    std::string_view member;
    std::string_view nodeType;
    std::string_view nodePrefix;
    std::string_view placeType;
    std::string_view placePrefix;
    // An unfinished statement: appendNodeStatements adds the object's name and the closing
    // bracket.
    std::string_view push;
};

constexpr PlaceKind kindMG{GraphKind::MG, "GraphMG *_mg; \n", "_mg", "NodeMG", "_nodeMG", "Place", "_place",
                           " _mg->nodes.push_back(&"};
constexpr PlaceKind kindMGCapacity{GraphKind::MGCapacity, "GraphMGCapacity *_mgCapacity; \n", "_mgCapacity",
                                   "NodeMGCapacity", "_nodeMGC", "PlaceCapacity", "_placeC",
                                   " _mgCapacity->nodes.push_back(&"};
constexpr PlaceKind kindSDF{GraphKind::SDF, "GraphSDF *_sdf; \n", "_sdf", "NodeSDF", "_nodeSDF", "Place", "_place",
                            "_sdf->nodes.push_back(&"};
constexpr PlaceKind kindSDFCapacity{GraphKind::SDFCapacity, "GraphSDFCapacity *_sdfCapacity; \n", "_sdfCapacity",
                                    "NodeSDFCapacity", "_nodeSDFC", "PlaceCapacity", "_placeC",
                                    "_sdfCapacity->nodes.push_back(&"};
constexpr PlaceKind kindUniformSDF{GraphKind::UniformSDF, "GraphUniformSDF *_uniformSDF; \n", "_uniformSDF",
                                   "NodeUniformSDF", "_nodeUSDF", "Place", "_place",
                                   "_uniformSDF->nodes.push_back(&"};
constexpr PlaceKind kindUniformSDFCapacity{GraphKind::UniformSDFCapacity,
                                           "GraphUniformSDFCapacity *_uniformSDFCapacity; \n",
                                           "_uniformSDFCapacity", "NodeUniformSDFCapacity", "_nodeUSDFC",
                                           "PlaceCapacity", "_placeC", "_uniformSDFCapacity->nodes.push_back(&"};

// Prefix "_place" and position 12 give "_place12". Declarations and statements match only while
// both use the same prefix and count from 0.
std::string objectName(std::string_view prefix, std::size_t position)
{
    std::string name(prefix);
    appendDecimal(name, position);
    return name;
}

/// Raw text as the contents of a C++ string literal: quotes and backslashes
/// escaped, control bytes as three-digit octal escapes (always three digits,
/// so a digit that follows cannot extend the escape).
void appendLiteralContents(std::string &text, std::string_view raw)
{
    for (const char c : raw) {
        // The cast matters where char is signed: a UTF-8 byte would be negative there, fall below
        // 32 and be written as an escape. As an unsigned value it is copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (byte < 32) {
            text += '\\';
            // The top two bits, then three, then three: a newline, byte 10, gives the digits 0, 1
            // and 2, hence \012.
            text += static_cast<char>('0' + (byte >> 6));
            text += static_cast<char>('0' + ((byte >> 3) & 7));
            text += static_cast<char>('0' + (byte & 7));
        } else {
            text += c;
        }
    }
}

// An empty name passes, which is how setClassHeaderInclude accepts "" to switch the include off.
bool isIncludableName(std::string_view name)
{
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127 || c == '"' || c == '\\' || c == '<' || c == '>' || c == '/')
            return false;
    }
    return true;
}

/// How node statements name the arcs of their graph.
template <typename P>
struct ArcNames {
    // Maps an arc to its first position in the graph's vector. With arcs p, q, p both entries of p
    // get position 0, so one object stands for both.
    FirstPositions<P> positions;
    // Must equal the prefix used to declare the arcs, or the statements name objects that the
    // class does not have.
    std::string_view prefix;
};

/// Where the statements of one node group differ: transportation nodes write
/// their input lines unindented, and each graph member has its own append.
struct NodeStyle {
    std::string_view inputIndent;
    std::string_view push;
};

// Writes one append per port, in port order. A null port becomes push_back(0) and so keeps its
// slot, while an arc that the graph does not list is left out because no object was declared for
// it. Ports p0, null and an unlisted arc therefore give two lines, &_place0 and 0.
template <typename P>
void appendPortLines(std::string &text, const std::string &node, std::string_view ports,
                     const std::vector<P *> &entries, const ArcNames<P> &arcs, std::string_view indent)
{
    for (const P *entry : entries) {
        if (!entry) {
            text += node;
            text += ports;
            text += ".push_back(0);\n";
            continue;
        }
        const auto position = arcs.positions.find(entry);
        // A position of 0 is a valid result; this tests whether the arc was found, not its value.
        if (!position)
            continue;
        text += indent;
        text += node;
        text += ports;
        text += ".push_back(&";
        text += arcs.prefix;
        appendDecimal(text, *position);
        text += ");\n";
    }
}

// The slots are positions in the node's original port vector, not in the shortened output. If slot
// 1 was left out, slots 0 and 2 are passed, and the weight of slot 2 becomes the second one
// appended, next to the port it belongs to.
void appendWeightLines(std::string &text, const std::string &node, std::string_view list,
                       const std::vector<unsigned int> &weights, const std::vector<std::size_t> &slots)
{
    for (const std::size_t slot : slots) {
        text += node;
        text += list;
        text += ".push_back(";
        appendDecimal(text, vaxlor::ports::weightAt(weights, slot));
        text += ");\n";
    }
}

/// What a node holds besides its ports and name: the port weights of the SDF
/// kinds (one per written slot), the weight of the uniform SDF kinds and the
/// routing word of a select or merge.
template <typename N, typename P>
void appendAttributeLines(std::string &text, const N &node, const std::string &name, const ArcNames<P> &arcs)
{
    // The tests run at compile time, so a node class needs inputWeights, weight or scheduler only
    // if it derives from the matching base.
    if constexpr (std::is_base_of_v<NodeSDF_base, N>) {
        // writtenPorts has to select the same slots as appendPortLines writes. Otherwise the
        // rebuilt weights shift against their ports.
        appendWeightLines(text, name, ".inputWeights", node.inputWeights, writtenPorts(node.inputs, arcs.positions));
        appendWeightLines(text, name, ".outputWeights", node.outputWeights,
                          writtenPorts(node.outputs, arcs.positions));
    }
    if constexpr (std::is_base_of_v<NodeUniformSDF_base, N>) {
        text += name;
        text += ".weight = ";
        appendDecimal(text, node.weight);
        text += ";\n";
    }
    if constexpr (std::is_base_of_v<NodeKMEGSchedule, N>) {
        const std::string word = node.scheduler.toString();
        // "()" is the word that a new node already has.
        if (word != "()") {
            text += name;
            text += ".scheduler.word.fromString(\"";
            // The word goes into a string literal of the generated source, so it needs the same
            // escaping as a node name.
            appendLiteralContents(text, word);
            text += "\");\n";
        }
    }
}

// Fills one member object and then appends its address to the graph. The rebuilt graph thus points
// at the object itself, and ports, attributes and name are all in place by the time it is listed.
template <typename N, typename P>
void appendNodeStatements(std::string &text, const N &node, const std::string &name, const ArcNames<P> &arcs,
                          const NodeStyle &style)
{
    appendPortLines(text, name, ".inputs", node.inputs, arcs, style.inputIndent);
    appendPortLines(text, name, ".outputs", node.outputs, arcs, "  ");
    appendAttributeLines(text, node, name, arcs);
    text += name;
    text += ".name = \"";
    appendLiteralContents(text, node.name);
    text += "\";\n";
    text += style.push;
    text += name;
    text += ");\n";
}

/// The statements of one LID or KMEG group, each node named by its first
/// position in the group.
template <typename N, typename P>
void appendGroup(std::string &text, const std::vector<N *> &group, std::string_view prefix, const ArcNames<P> &arcs,
                 const NodeStyle &style)
{
    // Built from the very group that is walked below, so each lookup finds its node and can be
    // dereferenced unchecked. The nodes can be too, since the grouping methods drop null entries.
    const FirstPositions<N> names(group);
    for (const N *node : group)
        appendNodeStatements(text, *node, objectName(prefix, *names.find(node)), arcs, style);
}

/// The initial tokens go first: setting them also sets the current tokens,
/// which the next statement then sets to what the place holds now.
template <typename P>
void appendPlaceStatements(std::string &text, const std::vector<P *> &places, const ArcNames<P> &names,
                           std::string_view graph)
{
    // The callback uses its pointer unchecked and depends on forEachEntry to pass no null. The
    // lookup likewise needs names built from this same places vector.
    forEachEntry(places, writerName, "arcs", [&](const P *place, std::size_t) {
        const std::string name = objectName(names.prefix, *names.positions.find(place));
        text += "  ";
        text += name;
        text += ".setInitialTokens(";
        appendDecimal(text, place->initialTokens());
        text += ");\n";
        text += name;
        text += ".setTokens(";
        appendDecimal(text, place->tokens());
        text += ");\n";
        // Only places with a capacity get this statement; for a plain Place the branch is not
        // compiled, as that class need not have capacity().
        if constexpr (std::is_base_of_v<PlaceCapacity, P>) {
            text += name;
            text += ".setCapacity(";
            appendDecimal(text, place->capacity());
            text += ");\n";
        }
        text += graph;
        text += "->arcs.push_back(&";
        text += name;
        text += ");\n";
    });
}

// LID and KMEG bodies walk their groups, from which null nodes are already gone. This pass over
// the graph's own vector reports them with their positions there.
template <typename T>
void reportNullEntries(const std::vector<T *> &items, std::string_view vectorName)
{
    for (std::size_t k = 0; k < items.size(); ++k)
        if (!items[k])
            reportNullEntry(writerName, vectorName, k);
}

/// A generous size of the statements of a graph. Reserving it once saves
/// copying a text of many megabytes again and again while it grows; the
/// system maps a large block lazily, so room never written costs no memory.
template <typename N, typename P>
std::size_t textSizeEstimate(const std::vector<N *> &nodes, const std::vector<P *> &arcs)
{
    // Two arcs and two nodes, each with a one-letter name and two ports, give 576 for the arcs and
    // the constant plus 2 * (128 + 2 + 192), so 1220 bytes. Too low an estimate only costs a
    // reallocation, never text.
    std::size_t size = 160 * arcs.size() + 256;
    for (const N *node : nodes)
        if (node)
            size += 128 + 2 * node->name.size() + 96 * (node->inputs.size() + node->outputs.size());
    return size;
}

// Takes the writer because generateDecl is its member. The whole vectors are handed over, so the
// numbers in the declared names are positions in the graph, as in placeKindBody.
template <typename G>
std::string placeKindDecl(const CodeGenCPP &writer, unsigned int mode, const G *graph, const PlaceKind &kind)
{
    if (mode != kind.mode)
        return {};
    // The member is declared even without a graph: the body's constructor
    // and destructor name it in every mode but 0.
    std::string text(kind.declaration);
    if (graph) {
        text += writer.generateDecl(graph->nodes, std::string(kind.nodeType), std::string(kind.nodePrefix));
        text += writer.generateDecl(graph->arcs, std::string(kind.placeType), std::string(kind.placePrefix));
    }
    return text;
}

// Shared by the six kinds with places. The node and place classes are read off the graph's
// vectors, and the two position maps are built once, before any statement, because node statements
// already name arcs. For an MG graph with nodes a and b and one arc from a to b, _nodeMG0 gets
// &_place0 as output and _nodeMG1 gets it as input.
template <typename G>
std::string placeKindBody(unsigned int mode, const G *graph, const PlaceKind &kind)
{
    if (mode != kind.mode || !graph)
        return {};
    using N = std::remove_pointer_t<typename decltype(graph->nodes)::value_type>;
    using P = std::remove_pointer_t<typename decltype(graph->arcs)::value_type>;
    std::string text;
    text.reserve(textSizeEstimate(graph->nodes, graph->arcs));
    const FirstPositions<N> nodeNames(graph->nodes);
    const ArcNames<P> arcs{FirstPositions<P>(graph->arcs), kind.placePrefix};
    const NodeStyle style{"  ", kind.push};
    // A node listed twice takes the name of its first position both times, so both appends refer
    // to one object.
    forEachEntry(graph->nodes, writerName, "nodes", [&](const N *node, std::size_t) {
        appendNodeStatements(text, *node, objectName(kind.nodePrefix, *nodeNames.find(node)), arcs, style);
    });
    appendPlaceStatements(text, graph->arcs, arcs, kind.member);
    return text;
}

/// Appends node to group when its dynamic type is exactly K.
template <typename K, typename N>
bool groupExactly(std::vector<K *> &group, N *node)
{
    if (typeid(*node) != typeid(K))
        return false;
    group.push_back(static_cast<K *>(node));
    return true;
}

} // namespace

CodeGenCPP::CodeGenCPP()
{
    setHeaderFile("/*\n * C++ source generated by vaxlor\n */\n");
    setFooterFile("/* End of File */\n");
}

CodeGenCPP::~CodeGenCPP() = default;

std::string CodeGenCPP::generateHeader() { return generateClassHeader() + generateClassFooter(); }

std::string CodeGenCPP::generateFooter() { return {}; }

// Mode 0 falls through to a class with the constructor, destructor and setTopology() only, which
// still matches the definitions that generateBody writes for that mode.
std::string CodeGenCPP::generateClassHeader()
{
    std::string text(includeLines);
    text += usingLine;
    text += "class myClass { \n public: \n  myClass();\n  virtual ~myClass();\n  virtual void setTopology();\n";
    switch (_mode) {
    case GraphKind::MG: text += generateDeclMG(); break;
    case GraphKind::MGCapacity: text += generateDeclMGCapacity(); break;
    case GraphKind::SDF: text += generateDeclSDF(); break;
    case GraphKind::SDFCapacity: text += generateDeclSDFCapacity(); break;
    case GraphKind::UniformSDF: text += generateDeclUniformSDF(); break;
    case GraphKind::UniformSDFCapacity: text += generateDeclUniformSDFCapacity(); break;
    case GraphKind::LID: text += generateDeclLID(); break;
    case GraphKind::KMEG: text += generateDeclKMEG(); break;
    default: break;
    }
    text += "\n};\n";
    return text;
}

std::string CodeGenCPP::generateClassFooter() const { return " \n"; }

std::string CodeGenCPP::generateDeclMG() { return placeKindDecl(*this, _mode, _graphMG, kindMG); }

std::string CodeGenCPP::generateDeclMGCapacity()
{
    return placeKindDecl(*this, _mode, _graphMGCapacity, kindMGCapacity);
}

std::string CodeGenCPP::generateDeclSDF() { return placeKindDecl(*this, _mode, _graphSDF, kindSDF); }

std::string CodeGenCPP::generateDeclSDFCapacity()
{
    return placeKindDecl(*this, _mode, _graphSDFCapacity, kindSDFCapacity);
}

std::string CodeGenCPP::generateDeclUniformSDF()
{
    return placeKindDecl(*this, _mode, _graphUniformSDF, kindUniformSDF);
}

std::string CodeGenCPP::generateDeclUniformSDFCapacity()
{
    return placeKindDecl(*this, _mode, _graphUniformSDFCapacity, kindUniformSDFCapacity);
}

std::string CodeGenCPP::generateDeclLID()
{
    if (_mode != GraphKind::LID)
        return {};
    std::string text = "GraphLID *_lid;\n";
    if (!_graphLID)
        return text;
    // Has to come before the declarations, which read the group vectors and number each node
    // within its group. A shell that is sixth in the graph but third among the shells is declared
    // as _shell2.
    groupLIDNodes();
    text += generateDecl(shellNodes, "ShellNode", "_shell");
    text += generateDecl(transportationNodes, "TransportationNode", "_trpt");
    text += generateDecl(_graphLID->arcs, "RelayStation", "_rs");
    return text;
}

std::string CodeGenCPP::generateDeclKMEG()
{
    if (_mode != GraphKind::KMEG)
        return {};
    std::string text = "GraphKMEG *_kmeg; \n";
    if (!_graphKMEG)
        return text;
    // Merges are declared before selects, while generateBodyKMEG writes selects first. The names
    // stay the same, because each group counts for itself.
    groupKMEGNodes();
    text += generateDecl(mergeNodes, "NodeMerge", "_merge");
    text += generateDecl(selectNodes, "NodeSelect", "_select");
    text += generateDecl(transitionKMEGNodes, "NodeTransitionKMEG", "_transitionKMEG");
    text += generateDecl(_graphKMEG->arcs, "Place", "_place");
    return text;
}

std::string CodeGenCPP::generateBody()
{
    std::string opening(includeLines);
    if (!_classHeaderInclude.empty())
        opening += "#include \"" + _classHeaderInclude + "\"\n";
    opening += usingLine;
    opening += "myClass::myClass() {\n";
    // In mode 0 this line and the destructor's are empty, and the "; }" that follows closes a body
    // holding just an empty statement.
    opening += constructorLines[_mode];
    opening += "; }\n";
    opening += "myClass::~myClass() {\n";
    opening += destructorLines[_mode];
    opening += "; }\n";
    opening += "void myClass::setTopology() { \n";
    // The statements of a large graph run to many megabytes: they get the
    // opening in front of them in their own buffer instead of being copied.
    std::string text = generateTopology("boo");
    text.insert(0, opening);
    text += "}\n";
    return text;
}

std::string CodeGenCPP::generateTopology(const std::string &)
{
    switch (_mode) {
    case GraphKind::MG: return generateBodyMG();
    case GraphKind::MGCapacity: return generateBodyMGCapacity();
    case GraphKind::SDF: return generateBodySDF();
    case GraphKind::SDFCapacity: return generateBodySDFCapacity();
    case GraphKind::UniformSDF: return generateBodyUniformSDF();
    case GraphKind::UniformSDFCapacity: return generateBodyUniformSDFCapacity();
    case GraphKind::LID: return generateBodyLID();
    case GraphKind::KMEG: return generateBodyKMEG();
    default: return {};
    }
}

std::string CodeGenCPP::generateBodyMG() { return placeKindBody(_mode, _graphMG, kindMG); }

std::string CodeGenCPP::generateBodyMGCapacity() { return placeKindBody(_mode, _graphMGCapacity, kindMGCapacity); }

std::string CodeGenCPP::generateBodySDF() { return placeKindBody(_mode, _graphSDF, kindSDF); }

std::string CodeGenCPP::generateBodySDFCapacity() { return placeKindBody(_mode, _graphSDFCapacity, kindSDFCapacity); }

std::string CodeGenCPP::generateBodyUniformSDF() { return placeKindBody(_mode, _graphUniformSDF, kindUniformSDF); }

std::string CodeGenCPP::generateBodyUniformSDFCapacity()
{
    return placeKindBody(_mode, _graphUniformSDFCapacity, kindUniformSDFCapacity);
}

// Appends all shells before the transportation nodes, so the rebuilt node order can differ from
// the graph's: shell, transportation node, shell comes back as _shell0, _shell1, _trpt0. The arcs
// keep their order.
std::string CodeGenCPP::generateBodyLID()
{
    if (_mode != GraphKind::LID || !_graphLID)
        return {};
    groupLIDNodes();
    reportNullEntries(_graphLID->nodes, "nodes");
    std::string text;
    text.reserve(textSizeEstimate(_graphLID->nodes, _graphLID->arcs));
    const ArcNames<RelayStation> arcs{FirstPositions<RelayStation>(_graphLID->arcs), "_rs"};
    const std::string_view push = "_lid->nodes.push_back(&";
    appendGroup(text, shellNodes, "_shell", arcs, NodeStyle{"  ", push});
    appendGroup(text, transportationNodes, "_trpt", arcs, NodeStyle{"", push});
    // Relay stations have plain token fields, not setters as places do, so they are written here
    // as assignments instead of through appendPlaceStatements.
    forEachEntry(_graphLID->arcs, writerName, "arcs", [&](const RelayStation *station, std::size_t) {
        const std::string name = objectName(arcs.prefix, *arcs.positions.find(station));
        text += "  ";
        text += name;
        text += ".initialTokens = ";
        appendDecimal(text, station->initialTokens);
        text += ";\n";
        text += name;
        text += ".tokens = ";
        appendDecimal(text, station->tokens);
        text += ";\n";
        text += "_lid->arcs.push_back(&";
        text += name;
        text += ");\n";
    });
    return text;
}

// Like the LID body, this groups nodes by class and not by graph order: selects, merges, then
// transitions. Its arcs are ordinary places and share the place statements of the other kinds.
std::string CodeGenCPP::generateBodyKMEG()
{
    if (_mode != GraphKind::KMEG || !_graphKMEG)
        return {};
    groupKMEGNodes();
    reportNullEntries(_graphKMEG->nodes, "nodes");
    std::string text;
    text.reserve(textSizeEstimate(_graphKMEG->nodes, _graphKMEG->arcs));
    const ArcNames<Place> arcs{FirstPositions<Place>(_graphKMEG->arcs), "_place"};
    const NodeStyle style{"  ", "_kmeg->nodes.push_back(&"};
    appendGroup(text, selectNodes, "_select", arcs, style);
    appendGroup(text, mergeNodes, "_merge", arcs, style);
    appendGroup(text, transitionKMEGNodes, "_transitionKMEG", arcs, style);
    appendPlaceStatements(text, _graphKMEG->arcs, arcs, "_kmeg");
    return text;
}

// Positions count within places, so a part of a graph's vector is numbered from 0 again. The names
// match a generated class only when the whole vector is passed.
std::string CodeGenCPP::generatePlaceBody(const std::vector<Place *> &places, const std::string &graph) const
{
    std::string text;
    appendPlaceStatements(text, places, ArcNames<Place>{FirstPositions<Place>(places), "_place"}, graph);
    return text;
}

// Differs from generatePlaceBody in the "_placeC" prefix, which the capacity kinds declare, and in
// the added setCapacity statement.
std::string CodeGenCPP::generatePlaceCapacityBody(const std::vector<PlaceCapacity *> &places,
                                                  const std::string &graph) const
{
    std::string text;
    appendPlaceStatements(text, places, ArcNames<PlaceCapacity>{FirstPositions<PlaceCapacity>(places), "_placeC"},
                          graph);
    return text;
}

void CodeGenCPP::setClassHeaderInclude(const std::string &name)
{
    if (isIncludableName(name)) {
        _classHeaderInclude = name;
        return;
    }
    // Drops a name accepted earlier, so a refused call never leaves the old include in force.
    _classHeaderInclude.clear();
    std::string shown;
    // The refused name is escaped before it is printed, so a newline in it shows as \012 and the
    // message stays on one line.
    appendLiteralContents(shown, name);
    std::cerr << "CodeGenCPP: the header name \"" << shown
              << "\" holds a quote, backslash, angle bracket, control character or '/'; the body includes no header\n";
}

// Reads _graphLID unchecked; both callers return early when it is null. Clearing first makes a
// second call start at position 0 again instead of adding the nodes twice. A node of neither class
// joins no group and gets no declaration and no statements.
void CodeGenCPP::groupLIDNodes()
{
    shellNodes.clear();
    transportationNodes.clear();
    for (NodeLI *node : _graphLID->nodes)
        if (node && !groupExactly(shellNodes, node))
            groupExactly(transportationNodes, node);
}

// The same rules as for LID, with _graphKMEG required. Since the classes are compared exactly, a
// node can join at most one group, and the order of the tests does not affect the result.
void CodeGenCPP::groupKMEGNodes()
{
    mergeNodes.clear();
    selectNodes.clear();
    transitionKMEGNodes.clear();
    for (NodeKMEG *node : _graphKMEG->nodes)
        if (node && !groupExactly(selectNodes, node) && !groupExactly(mergeNodes, node))
            groupExactly(transitionKMEGNodes, node);
}
