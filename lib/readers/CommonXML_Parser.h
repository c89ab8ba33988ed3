#ifndef VAXLOR_READERS_COMMONXML_PARSER_H
#define VAXLOR_READERS_COMMONXML_PARSER_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMNode;
XERCES_CPP_NAMESPACE_END

class XercesPlatform;
class SecureDOMParser;

/// The common base of the XML readers: parses a list of files into DOM
/// documents that it owns, and offers the few tree helpers every reader is
/// built on. Names are compared in their qualified form as written
/// ("spirit:component"), since namespace processing is off.
class CommonXML_Parser {
public:
    CommonXML_Parser();
    virtual ~CommonXML_Parser();
    CommonXML_Parser(const CommonXML_Parser &) = delete;
    CommonXML_Parser &operator=(const CommonXML_Parser &) = delete;

    /// Why a file gave no document: the parser's first error, with its line
    /// and column where the parser gives them.
    struct ParseError {
        std::string file;
        std::string reason;
    };

    /// Replaces `documents` by one document per file that parses, in list
    /// order. A file that fails is reported on standard error and in
    /// parseErrors, and adds none.
    virtual void parse(const std::vector<std::string> &files);
    /// The files of the last parse that gave no document, in list order.
    const std::vector<ParseError> &parseErrors() const { return _parseErrors; }
    /// The document element of document `documentIndex`, or null.
    virtual xercesc::DOMNode *getRootDOMNode(unsigned int documentIndex) const;
    virtual bool isSuchDOMNode(const xercesc::DOMNode *node, const std::string &name) const;
    /// The first node of that name in a pre-order walk that starts at
    /// `node` itself, or null.
    virtual xercesc::DOMNode *getFirstDOMNode(xercesc::DOMNode *node, const std::string &name) const;
    /// Appends every node of that name in the same walk, in document order.
    virtual void getDOMNodes(std::vector<xercesc::DOMNode *> &found, xercesc::DOMNode *node,
                             const std::string &name) const;
    /// Prints the node's attributes, name and value (not its children).
    virtual void dumpDOMNode(const xercesc::DOMNode *node) const;

    bool useNamespaces = false;
    bool useSchema = false;
    bool fullSchemaChecking = false;
    /// 0 never validate, 1 always, 2 only when the document names a schema.
    std::int32_t validationScheme = 2;
    /// Owned by the reader; valid until it is destroyed or parses again.
    std::vector<xercesc::DOMDocument *> documents;

protected:
    /// All text below `node` (text and CDATA, not comments), concatenated;
    /// the empty string for a null node.
    static std::string elementText(const xercesc::DOMNode *node);
    /// The text of the first element `name` below `node`; empty when absent.
    std::string firstElementText(xercesc::DOMNode *node, const std::string &name) const;
    /// The value of the attribute `name` of `node`, or nothing.
    static std::optional<std::string> attributeValue(const xercesc::DOMNode *node, const std::string &name);

private:
    void parseFile(SecureDOMParser &parser, const std::string &file);
    void releaseDocuments();

    std::unique_ptr<XercesPlatform> _platform;
    std::vector<ParseError> _parseErrors;
};

#endif
