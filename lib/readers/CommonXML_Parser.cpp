/*
 * Parses a list of XML files into DOM documents that it keeps, and searches those trees for
 * elements, text and attributes. A parse first drops the previous documents and errors, brings up
 * the XML platform if there is none yet, then runs one parser over the files, each of which ends
 * as a document or as an error entry. The searches by name and the text collection share one
 * stack-based walk. Node pointers handed out belong to the documents, so the next parse
 * invalidates them.
 */
#include "readers/CommonXML_Parser.h"

#include "model/TraceFlush.h"
#include "readers/SecureDOMParser.h"
#include "readers/StrX.h"
#include "readers/XercesPlatform.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include <iostream>

using namespace xercesc;

namespace {

/// Pre-order, document-order walk from `start` (included) with an explicit
/// stack: documents nest as deep as their writer liked, the call stack
/// must not follow. Stops at the first node for which `stop` holds.
template <typename Node, typename Stop>
Node *walkPreOrder(Node *start, Stop &&stop)
{
    std::vector<Node *> pending;
    if (start)
        pending.push_back(start);
    while (!pending.empty()) {
        Node *node = pending.back();
        pending.pop_back();
        if (stop(node))
            return node;
        // Children go on the stack last to first, so that the first is popped next: for a, b, c
        // the pushes are c, b, a, and all of a's subtree is visited before b. Attributes are not
        // children in the DOM, so the walk never meets them.
        for (DOMNode *child = node->getLastChild(); child; child = child->getPreviousSibling())
            pending.push_back(child);
    }
    return nullptr;
}

/// Matches node names against one name converted once to the parser's
/// form, instead of converting every node name on the way.
class NameMatcher {
public:
    explicit NameMatcher(const std::string &name) : _name(StrX::toParserString(name)) {}

    bool operator()(const DOMNode *node) const
    {
        // A name that could not be converted matches no node.
        return _name && XMLString::equals(node->getNodeName(), _name->c_str());
    }

private:
    std::optional<std::u16string> _name;
};

const DOMNode *namedAttribute(const DOMNode *node, const std::string &name)
{
    // Tested before the name is converted, so a null node needs no conversion; only elements can
    // have attributes.
    if (!node || !node->hasAttributes())
        return nullptr;
    const std::optional<std::u16string> wanted = StrX::toParserString(name);
    if (!wanted)
        return nullptr;
    return node->getAttributes()->getNamedItem(wanted->c_str());
}

/// A file that gave no document, whether the parser threw or reported a
/// fatal error: both read the same to the user.
void reportParseError(const std::string &file, const std::string &message)
{
    std::cerr << "\nError during parsing: '" << file << "'\n"
              << "Exception message is:  \n"
              << message << "\n\n";
}

} // namespace

CommonXML_Parser::CommonXML_Parser() = default;

CommonXML_Parser::~CommonXML_Parser()
{
    // Before the platform reference goes with the members.
    releaseDocuments();
}

void CommonXML_Parser::releaseDocuments()
{
    // The vector holds plain pointers, so each document must be released here before the pointers
    // are dropped.
    for (DOMDocument *document : documents)
        document->release();
    documents.clear();
}

void CommonXML_Parser::parse(const std::vector<std::string> &files)
{
    releaseDocuments();
    _parseErrors.clear();
    // Created at the first parse and kept for later ones, because the documents need the platform
    // as long as they live.
    if (!_platform)
        _platform = std::make_unique<XercesPlatform>();
    if (!_platform->ready()) {
        // Dropping the failed platform lets a later parse try again; until then every file gets
        // its own error entry.
        _platform.reset();
        for (const std::string &file : files)
            _parseErrors.push_back({file, "the XML parser could not be initialised"});
        return;
    }
    // The public option fields are read here, so a change to them takes effect at the next parse
    // only.
    SecureDOMParser parser(useNamespaces, useSchema, fullSchemaChecking, validationScheme);
    for (const std::string &file : files)
        parseFile(parser, file);
}

void CommonXML_Parser::parseFile(SecureDOMParser &parser, const std::string &file)
{
    try {
        SecureDOMParser::Result result = parser.parseFile(file);
        if (result.document) {
            // Ownership passes from the result to the vector. A failed file leaves no gap: if the
            // second of three files fails, index 1 is the third file's document.
            documents.push_back(result.document.release());
            return;
        }
        reportParseError(file, result.error);
        _parseErrors.push_back({file, result.error});
    } catch (const XMLException &e) {
        reportParseError(file, StrX(e.getMessage()).str());
        _parseErrors.push_back({file, StrX(e.getMessage()).str()});
    } catch (const DOMException &e) {
        std::cerr << "\nDOM Error during parsing: '" << file << "'\n"
                  << "DOMException code is:  " << e.code << '\n';
        std::string reason = "DOM error " + std::to_string(e.code);
        XMLCh message[2048];
        // The limit is one below the buffer size, which leaves room for the terminating zero.
        if (DOMImplementation::loadDOMExceptionMsg(e.code, message, 2047)) {
            std::cerr << "Message is: " << StrX(message).localForm() << '\n';
            reason += ": " + StrX(message).str();
        }
        _parseErrors.push_back({file, reason});
    } catch (...) {
        // Catching everything here keeps one bad file from ending the loop over the remaining
        // ones.
        std::cerr << "\nUnexpected exception during parsing: '" << file << "'\n" << std::flush;
        _parseErrors.push_back({file, "unexpected exception"});
    }
}

DOMNode *CommonXML_Parser::getRootDOMNode(unsigned int documentIndex) const
{
    if (documentIndex >= documents.size())
        return nullptr;
    return documents[documentIndex]->getDocumentElement();
}

bool CommonXML_Parser::isSuchDOMNode(const DOMNode *node, const std::string &name) const
{
    // Compares in the converted form of the node's name, one conversion per call; the walks use
    // NameMatcher, which converts the wanted name instead.
    return node && StrX(node->getNodeName()).str() == name;
}

// Both walks return before naming anything for a null node: a reader that
// never parsed has no XML platform to convert the name with.
DOMNode *CommonXML_Parser::getFirstDOMNode(DOMNode *node, const std::string &name) const
{
    if (!node)
        return nullptr;
    return walkPreOrder(node, NameMatcher(name));
}

void CommonXML_Parser::getDOMNodes(std::vector<DOMNode *> &found, DOMNode *node, const std::string &name) const
{
    if (!node)
        return;
    const NameMatcher matches(name);
    walkPreOrder(node, [&](DOMNode *candidate) {
        if (matches(candidate))
            found.push_back(candidate);
        // Never stops the walk, so nested matches inside a match are found too.
        return false;
    });
}

void CommonXML_Parser::dumpDOMNode(const DOMNode *node) const
{
    if (!node)
        return;
    const vaxlor::TraceFlush flush(std::cout);
    if (node->hasAttributes()) {
        std::cout << "exist attributes\n";
        const DOMNamedNodeMap *attributes = node->getAttributes();
        for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
            const DOMNode *attribute = attributes->item(i);
            std::cout << "Attribute Name : " << StrX(attribute->getNodeName()).localForm() << '\n'
                      << "Attribute Value : " << StrX(attribute->getNodeValue()).localForm() << '\n';
        }
    }
    std::cout << "Name: " << StrX(node->getNodeName()).localForm() << '\n';
    // Elements have a null node value in the DOM, so only nodes such as text or attributes print
    // this line.
    if (const XMLCh *value = node->getNodeValue())
        std::cout << "Value: " << StrX(value).localForm() << '\n';
}

std::string CommonXML_Parser::elementText(const DOMNode *node)
{
    std::u16string text;
    walkPreOrder(node, [&](const DOMNode *candidate) {
        const DOMNode::NodeType type = candidate->getNodeType();
        // The pieces are joined in the parser's form and converted once at the end.
        if (type == DOMNode::TEXT_NODE || type == DOMNode::CDATA_SECTION_NODE)
            text += candidate->getNodeValue();
        return false;
    });
    return StrX(text.c_str()).str();
}

std::string CommonXML_Parser::firstElementText(DOMNode *node, const std::string &name) const
{
    // An absent element gives a null node, for which the walk in elementText visits nothing.
    return elementText(getFirstDOMNode(node, name));
}

std::optional<std::string> CommonXML_Parser::attributeValue(const DOMNode *node, const std::string &name)
{
    const DOMNode *attribute = namedAttribute(node, name);
    if (!attribute)
        return std::nullopt;
    // An attribute that is present but empty gives an empty string, which callers can tell from an
    // absent one.
    return StrX(attribute->getNodeValue()).str();
}
