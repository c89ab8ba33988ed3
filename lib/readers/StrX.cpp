#include "readers/StrX.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>

using namespace xercesc;

static_assert(sizeof(XMLCh) == sizeof(char16_t), "Xerces must be built with 16-bit XMLCh");

namespace {

const char *const utf8Encoding = "UTF-8";

} // namespace

StrX::StrX(const XMLCh *text)
{
    if (!text || !*text || !XMLPlatformUtils::fgTransService)
        return;
    try {
        TranscodeToStr utf8(text, utf8Encoding);
        _text.assign(reinterpret_cast<const char *>(utf8.str()), utf8.length());
    } catch (const XMLException &) {
        // Text that came out of the parser is well-formed UTF-16; a failure
        // here can only be a broken platform, and an empty text is the
        // least surprising answer for a caller that compares names.
        _text.clear();
    }
}

std::optional<std::u16string> StrX::toParserString(const std::string &utf8)
{
    if (utf8.empty())
        return std::u16string();
    if (!XMLPlatformUtils::fgTransService)
        return std::nullopt;
    try {
        TranscodeFromStr parserForm(reinterpret_cast<const XMLByte *>(utf8.data()), utf8.size(), utf8Encoding);
        return std::u16string(reinterpret_cast<const char16_t *>(parserForm.str()), parserForm.length());
    } catch (const XMLException &) {
        return std::nullopt;
    }
}
