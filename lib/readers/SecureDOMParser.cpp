/*
 * Parses a local XML file into a DOM document while keeping the parser from fetching anything
 * else. The file is read into memory, passed through the attribute check and only then parsed from
 * that buffer. During the parse the error handler and the resolver each remember the first thing
 * that went wrong, and parseFile turns what they hold into either a document or an error text.
 * Both belong to the parser object and are reset before each parse, so one object can serve many
 * files, but only one at a time.
 */
#include "readers/SecureDOMParser.h"

#include "readers/AttributeLimit.h"
#include "readers/StrX.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

using namespace xercesc;

/// Keeps the first fatal error of a parse and stops the parse there.
/// Warnings and validity errors do not make a file unreadable.
class SecureDOMParser::ErrorHandler : public DOMErrorHandler {
public:
    // The return value steers the parser: true lets it go on, false stops it.
    bool handleError(const DOMError &error) override
    {
        if (error.getSeverity() != DOMError::DOM_SEVERITY_FATAL_ERROR)
            return true;
        // Only the first fatal error is kept, so a later report cannot hide the original cause.
        if (!_fatal)
            _fatal = describe(error);
        return false;
    }

    void reset() { _fatal.reset(); }
    const std::optional<std::string> &fatal() const { return _fatal; }

private:
    static std::string describe(const DOMError &error)
    {
        std::string text = StrX(error.getMessage()).str();
        if (const DOMLocator *where = error.getLocation())
            text += " (line " + std::to_string(where->getLineNumber()) + ", column "
                + std::to_string(where->getColumnNumber()) + ")";
        return text;
    }

    std::optional<std::string> _fatal;
};

/// Answers every request for an outside resource (external DTD subset,
/// external entity, schema) with "not available". With default entity
/// resolution switched off the parser then raises a fatal error instead of
/// opening the file or URL itself.
class SecureDOMParser::RefusingResolver : public DOMLSResourceResolver {
public:
    // In DOM Load and Save a null answer normally tells the parser to open the resource itself.
    // The refusal therefore depends on the constructor disabling default entity resolution. Only
    // the first system identifier is kept, for the error text.
    DOMLSInput *resolveResource(const XMLCh *, const XMLCh *, const XMLCh *, const XMLCh *systemId,
                                const XMLCh *) override
    {
        if (!_refused)
            _refused = StrX(systemId).str();
        return nullptr;
    }

    void reset() { _refused.reset(); }
    const std::optional<std::string> &refused() const { return _refused; }

private:
    std::optional<std::string> _refused;
};

// Xerces documents are freed through release, which also frees their nodes, so node pointers must
// not be used after the owner lets go.
void SecureDOMParser::DocumentRelease::operator()(DOMDocument *document) const
{
    if (document)
        document->release();
}

namespace {

// Returns the file's bytes. An empty file gives an empty string, which is distinct from the empty
// optional used for a directory or a file that cannot be opened.
std::optional<std::string> readLocalFile(const std::string &fileName)
{
    const std::filesystem::path path(fileName);
    std::error_code ignored;
    // On POSIX systems a directory can be opened like a file, so it is ruled out first. The error
    // code overload does not throw; if the query fails it answers false and the open below
    // decides.
    if (std::filesystem::is_directory(path, ignored))
        return std::nullopt;
    // Binary mode leaves line ends and encoding marks untouched for the XML parser to interpret.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

// A scheme outside the three known values changes nothing and leaves the parser's own default in
// force.
void setValidation(DOMConfiguration &config, int validationScheme)
{
    switch (validationScheme) {
    case SecureDOMParser::validateIfSchema:
        config.setParameter(XMLUni::fgDOMValidateIfSchema, true);
        break;
    case SecureDOMParser::validateNever:
        config.setParameter(XMLUni::fgDOMValidate, false);
        break;
    case SecureDOMParser::validateAlways:
        config.setParameter(XMLUni::fgDOMValidate, true);
        break;
    default:
        break;
    }
}

} // namespace

// Xerces must already be initialized, since the registry and the global memory manager are used
// here. The helpers are created before the parser is configured because it receives plain pointers
// to them and does not own them.
SecureDOMParser::SecureDOMParser(bool useNamespaces, bool useSchema, bool fullSchemaChecking, int validationScheme)
    : _errors(std::make_unique<ErrorHandler>()),
      _resolver(std::make_unique<RefusingResolver>()),
      _security(std::make_unique<SecurityManager>())
{
    auto *implementation =
        static_cast<DOMImplementationLS *>(DOMImplementationRegistry::getDOMImplementation(u"LS"));
    _parser = implementation->createLSParser(DOMImplementationLS::MODE_SYNCHRONOUS, nullptr,
                                             XMLPlatformUtils::fgMemoryManager, nullptr);

    DOMConfiguration &config = *_parser->getDomConfig();
    config.setParameter(XMLUni::fgDOMNamespaces, useNamespaces);
    config.setParameter(XMLUni::fgXercesSchema, useSchema);
    config.setParameter(XMLUni::fgXercesSchemaFullChecking, fullSchemaChecking);
    setValidation(config, validationScheme);
    config.setParameter(XMLUni::fgDOMDatatypeNormalization, true);

    // Xerces heeds this setting only while it is not validating. In a validating parse the
    // external subset is still requested, and the resolver turns it down.
    config.setParameter(XMLUni::fgXercesLoadExternalDTD, false);
    config.setParameter(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    // Internal entities never reach the resolver, so their growth is bounded here. Nine levels of
    // entities, each naming the one below ten times, would expand to 10^9 copies of the innermost
    // text.
    _security->setEntityExpansionLimit(entityExpansionLimit);
    config.setParameter(XMLUni::fgXercesSecurityManager, _security.get());
    // setParameter takes a void pointer: hand over the interface subobject.
    config.setParameter(XMLUni::fgDOMResourceResolver, static_cast<DOMLSResourceResolver *>(_resolver.get()));
    config.setParameter(XMLUni::fgDOMErrorHandler, static_cast<DOMErrorHandler *>(_errors.get()));
    // Each document outlives the next parse and is released by its owner.
    config.setParameter(XMLUni::fgXercesUserAdoptsDOMDocument, true);
}

SecureDOMParser::~SecureDOMParser()
{
    // Runs before the members are destroyed, so the parser goes away while the handler, resolver
    // and security manager it points to still exist.
    _parser->release();
}

// The result carries a document only when its error text is empty; each failure path leaves the
// document unset.
SecureDOMParser::Result SecureDOMParser::parseFile(const std::string &fileName)
{
    Result result;
    const std::optional<std::string> bytes = readLocalFile(fileName);
    if (!bytes) {
        result.error = "unable to open file '" + fileName + "'";
        return result;
    }
    result.error = AttributeLimit::check(*bytes);
    if (!result.error.empty())
        return result;

    // Without these resets an error or refusal from an earlier file would make this one fail too.
    _errors->reset();
    _resolver->reset();
    // The file's own name as system identifier only labels the input; the
    // resolver refuses anything relative to it.
    const std::u16string systemId = StrX::toParserString(fileName).value_or(u"");
    // The final false leaves the bytes owned by this function, so they must outlive the parse. The
    // wrapper adopts the buffer source and deletes it.
    Wrapper4InputSource input(new MemBufInputSource(reinterpret_cast<const XMLByte *>(bytes->data()),
                                                    bytes->size(), systemId.c_str(), false));
    // Owned at once, so a document handed back by a failed parse is released on return.
    DocumentPtr document(_parser->parse(&input));

    // A refusal counts as a failure even without a fatal error, because the document would lack
    // the content it refers to. When both occur, the parser's message comes first and the refusal
    // only adds a hint.
    if (_errors->fatal())
        result.error = *_errors->fatal() + (_resolver->refused() ? "; external resources are never loaded" : "");
    else if (_resolver->refused())
        result.error = "external resource refused: '" + *_resolver->refused() + "'";
    if (result.error.empty() && !document)
        result.error = "the parser returned no document";
    if (result.error.empty())
        result.document = std::move(document);
    return result;
}
