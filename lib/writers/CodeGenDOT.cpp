/*
 * Produces Graphviz text for the graph that the mode selects. generateHeader opens the brace that
 * generateBody closes, so a complete digraph is the header followed by the body.
 */
#include "writers/CodeGenDOT.h"

#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphTraits.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"

namespace vaxlor::writers::dot {

namespace {

// Well below Graphviz's limit for one quoted string.
constexpr std::size_t chunkLength = 4096;

bool isUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

// A chunk that reaches 4096 bytes is closed and joined to the next with DOT's + operator. The
// split waits for a byte that starts a character, so no UTF-8 sequence is cut, and an escape
// counts as two bytes and stays whole. NUL bytes are dropped.
void appendQuotedContents(std::string &text, std::string_view raw)
{
    std::size_t chunk = 0;
    for (const char c : raw) {
        if (c == '\0')
            continue;
        if (chunk >= chunkLength && !isUtf8Continuation(c)) {
            text += "\" + \"";
            chunk = 0;
        }
        const std::size_t before = text.size();
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (c == '\n') {
            text += "\\n";
        } else {
            text += c;
        }
        chunk += text.size() - before;
    }
}

} // namespace vaxlor::writers::dot

CodeGenDOT::CodeGenDOT()
{
    setHeaderFile("digraph vaxlorGraph {\n");
    setFooterFile("}\n");
}

CodeGenDOT::~CodeGenDOT() = default;

std::string CodeGenDOT::generateHeader() { return "digraph vaxlorGraph {\n"; }

std::string CodeGenDOT::generateFooter() { return {}; }

std::string CodeGenDOT::generateBody()
{
    std::string text = generateTopology("joebar");
    text += "}\n";
    return text;
}

std::string CodeGenDOT::generateTopology(const std::string &)
{
    std::string text;
    // The visitor's tag carries the graph class, which selects the matching pointer. If no kind is
    // visited, text stays empty.
    visitGraph(static_cast<int>(_mode),
               [this, &text](auto tag) { text = graphTopology(graphOf<typename decltype(tag)::Graph>()); });
    return text;
}
