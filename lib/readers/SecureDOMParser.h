#ifndef VAXLOR_READERS_SECUREDOMPARSER_H
#define VAXLOR_READERS_SECUREDOMPARSER_H

#include <memory>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMLSParser;
class SecurityManager;
XERCES_CPP_NAMESPACE_END

/// A Xerces-C DOM parser set up for untrusted files: it reads local files
/// only, loads no external DTD, entity or schema (the resource resolver
/// refuses every system identifier), caps entity expansion, refuses an
/// element with more attributes than AttributeLimit allows before parsing,
/// and turns fatal errors into a failed result instead of a half-built
/// document.
/// The XML platform must be initialised for as long as the object lives.
class SecureDOMParser {
public:
    /// Validation schemes of `CommonXML_Parser::validationScheme`.
    enum ValidationScheme { validateNever = 0, validateAlways = 1, validateIfSchema = 2 };

    /// Far below Xerces' suggested 50 000, like current JAXP defaults:
    /// IP-XACT, XMI and SDF3 files written by tools use no entities of their
    /// own (the predefined ones such as "&amp;" do not count), and each
    /// expansion costs the parser a fresh input buffer.
    static constexpr unsigned long entityExpansionLimit = 2500;

    struct DocumentRelease {
        void operator()(xercesc::DOMDocument *document) const;
    };
    using DocumentPtr = std::unique_ptr<xercesc::DOMDocument, DocumentRelease>;

    /// `document` is set on success; otherwise `error` says why the file
    /// gave no document.
    struct Result {
        DocumentPtr document;
        std::string error;
    };

    SecureDOMParser(bool useNamespaces, bool useSchema, bool fullSchemaChecking, int validationScheme);
    ~SecureDOMParser();
    SecureDOMParser(const SecureDOMParser &) = delete;
    SecureDOMParser &operator=(const SecureDOMParser &) = delete;

    /// Parses the named local file (never taken as a URI). Exceptions that
    /// the parser throws (XMLException, DOMException, ...) pass through.
    Result parseFile(const std::string &fileName);

private:
    class ErrorHandler;
    class RefusingResolver;

    std::unique_ptr<ErrorHandler> _errors;
    std::unique_ptr<RefusingResolver> _resolver;
    std::unique_ptr<xercesc::SecurityManager> _security;
    xercesc::DOMLSParser *_parser = nullptr;
};

#endif
