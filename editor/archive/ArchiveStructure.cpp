/*
 * Decides whether a text has the shape of a Boost XML archive, and turns the first departure from
 * it into a message that mostly carries a line number. A Scanner moves one offset forward through
 * the text: readProlog checks the declaration and document type, hands on to readArchiveRoot for
 * the root tag, and readElements then walks the remaining tags with a stack of open names. Each
 * step returns a string that is empty on success, so the caller stops at the first one that is
 * not. The steps share the offset, so they work only in this order. The tag names and values they
 * pass around are views into the scanned text, which must outlive the scan.
 */
#include "archive/ArchiveStructure.h"

#include <boost/archive/basic_archive.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

constexpr std::string_view archiveRoot = "boost_serialization";
constexpr std::string_view signature = "serialization::archive";
// A std::string rather than a view, so that + can join it to the literals that follow it.
const std::string notThisProgram = "the file is not an archive of this program: ";

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Boost writes ASCII names only.
bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The test for an empty text must come first: front() and begin() + 1 need at least one character.
bool isName(std::string_view text)
{
    return !text.empty() && isNameStart(text.front()) && std::all_of(text.begin() + 1, text.end(), isNameChar);
}

/// The number of the digits, if they are digits and it is at most limit.
std::optional<std::uint64_t> number(std::string_view digits, std::uint64_t limit)
{
    // Without this test an empty text would leave the loop with the value 0 and pass as a number.
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, so value never exceeds limit and cannot wrap, even for
        // UINT64_MAX. With limit 32767 and value 3276, digit 7 passes, since (32767 - 7) / 10 is
        // 3276, but digit 8 gives 3275 and is refused. The limit must be at least 9, or limit -
        // digit would itself wrap.
        if (value > (limit - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

/// The attributes Boost writes on an object element, as bits.
enum Attribute : unsigned {
    // Each attribute has its own bit, so one unsigned holds the whole set a tag carries and a
    // repeated attribute shows as a bit already set.
    classId = 1,
    classIdReference = 2,
    objectId = 4,
    objectIdReference = 8,
    trackingLevel = 16,
    version = 32,
    className = 64,
};

struct AttributeForm {
    std::string_view name;
    Attribute bit;
    bool (*valid)(std::string_view value);
};

// -1 is the class number of a null pointer and the only negative value accepted; others must fit a
// signed 16-bit number.
bool validClassId(std::string_view value)
{
    return value == "-1" || number(value, INT16_MAX).has_value();
}

// Takes an underscore and at least one digit, as in "_12". checkObjectNumbers relies on this when
// it drops the first character and reads the rest as a number.
bool validObjectId(std::string_view value)
{
    return value.size() > 1 && value.front() == '_' && number(value.substr(1), UINT32_MAX).has_value();
}

bool validTracking(std::string_view value)
{
    return value == "0" || value == "1";
}

bool validVersion(std::string_view value)
{
    return number(value, UINT32_MAX).has_value();
}

// At most 127 characters pass, which leaves one for the terminating null. Colons count as name
// characters, so "a::b" passes, while a name with a space or an angle bracket does not.
bool validClassName(std::string_view value)
{
    // Boost keeps class names in a buffer of BOOST_SERIALIZATION_MAX_KEY_SIZE.
    return isName(value) && value.size() < 128;
}

// readTag looks attributes up here by exact name and refuses one that is not listed. A new
// attribute needs a row and a bit of its own.
constexpr AttributeForm objectAttributes[] = {
    {"class_id", classId, validClassId},
    {"class_id_reference", classIdReference, validClassId},
    {"object_id", objectId, validObjectId},
    {"object_id_reference", objectIdReference, validObjectId},
    {"tracking_level", trackingLevel, validTracking},
    {"version", version, validVersion},
    {"class_name", className, validClassName},
};

// The value fields stay empty unless their bit is set in attributes, so test the bit before using
// a value.
struct Tag {
    std::string_view name;
    bool closing = false;
    bool empty = false;
    unsigned attributes = 0;
    std::string_view classIdValue;
    std::string_view objectIdValue;
    std::string_view objectIdReferenceValue;
};

/// One pass over the text; the first fault ends it.
class Scanner {
public:
    explicit Scanner(std::string_view text) : _text(text) {}

    std::string run()
    {
        // Must come before the prolog: a blank text would otherwise be reported there as cut short
        // inside the XML declaration.
        if (std::all_of(_text.begin(), _text.end(), isSpace))
            return "the file is empty";
        std::string fault = readProlog();
        if (fault.empty())
            fault = readElements();
        return fault;
    }

private:
    std::string faultHere(const std::string &what) const { return faultAt(what, _at); }

    std::string faultAt(const std::string &what, std::size_t offset) const
    {
        const auto end = _text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, _text.size()));
        return what + " (line " + std::to_string(1 + std::count(_text.begin(), end, '\n')) + ")";
    }

    void skipSpace()
    {
        while (_at < _text.size() && isSpace(_text[_at]))
            ++_at;
    }

    // Moves only on a match, so a caller can try one text and then another from the same place.
    // Near the end of the text substr returns fewer characters, which simply do not match.
    bool consume(std::string_view expected)
    {
        if (_text.substr(_at, expected.size()) != expected)
            return false;
        _at += expected.size();
        return true;
    }

    // Returns an empty view and stays in place when no name starts here. A name may also run up to
    // the end of the text, so callers check for that before they judge it.
    std::string_view readName()
    {
        const std::size_t start = _at;
        if (_at < _text.size() && isNameStart(_text[_at]))
            while (++_at < _text.size() && isNameChar(_text[_at])) {
            }
        return _text.substr(start, _at - start);
    }

    /// The fault of text that ends where more is due.
    std::string cutShort(const std::string &where) const
    {
        return faultAt("the file is cut short: it ends " + where, _text.size());
    }

    /// Whether the text ends inside the expected text: what is left is less
    /// than it, and starts as it does.
    bool endsWithin(std::string_view expected) const
    {
        // With "<?xml" expected, a rest of "<?x" or nothing at all counts as cut short, while the
        // complete "<?xml" does not and is left to consume.
        const std::string_view rest = _text.substr(std::min(_at, _text.size()));
        return rest.size() < expected.size() && expected.substr(0, rest.size()) == rest;
    }

    /// The fault of a tag from start that does not end as the archive writes
    /// it: if no '>' follows, the file ends inside the tag.
    std::string malformedTag(const std::string &fault, std::size_t start, const std::string &tag) const
    {
        if (_text.find('>', start) == std::string_view::npos)
            return cutShort("inside " + tag);
        return faultAt(fault, start);
    }

    std::string readProlog()
    {
        skipSpace();
        if (endsWithin("<?xml"))
            return cutShort("inside the XML declaration");
        if (!consume("<?xml"))
            return faultHere("the file is not an XML archive: it does not start with an XML declaration");
        // What the declaration says, such as its version or encoding, is not examined; only its
        // end matters.
        const std::size_t declarationEnd = _text.find("?>", _at);
        if (declarationEnd == std::string_view::npos)
            return cutShort("inside the XML declaration");
        _at = declarationEnd + 2;
        skipSpace();
        if (_at >= _text.size())
            return cutShort("after the XML declaration");
        // Kept so that a wrong document type is reported at the line where it begins, even if its
        // name stands further down.
        const std::size_t doctype = _at;
        if (endsWithin("<!DOCTYPE"))
            return cutShort("inside the document type");
        if (!consume("<!DOCTYPE"))
            return faultHere(notThisProgram + "the document type is missing");
        skipSpace();
        const std::string_view name = readName();
        skipSpace();
        // Comes before the comparison of the name: a text that ends in "<!DOCTYPE boost_ser" is
        // cut short, not of another type.
        if (_at >= _text.size())
            return cutShort("inside the document type");
        // The '>' must follow the name and optional white space, so a document type with an
        // external identifier or entity declarations of its own is refused.
        if (name != archiveRoot || !consume(">"))
            return faultAt(notThisProgram + "its document type is not \"boost_serialization\"", doctype);
        skipSpace();
        if (_at >= _text.size())
            return cutShort("after the document type");
        return readArchiveRoot();
    }

    std::string readArchiveRoot()
    {
        const std::size_t start = _at;
        const bool opens = consume("<");
        const std::string_view name = readName();
        if (opens && _at >= _text.size())
            return cutShort("inside the archive's root tag");
        if (!opens || name != archiveRoot)
            return faultAt(notThisProgram + "its root element is not \"boost_serialization\"", start);
        bool signed_ = false;
        std::optional<std::uint64_t> archiveVersion;
        std::string_view attribute;
        std::string_view value;
        // The two attributes may come in either order. A second signature, or one with another
        // value, matches neither branch and ends in the fault.
        while (readAttribute(attribute, value)) {
            if (attribute == "signature" && !signed_ && value == signature)
                signed_ = true;
            else if (attribute == "version" && !archiveVersion)
                archiveVersion = number(value, UINT32_MAX);
            else
                return faultAt("the archive's root has an attribute " + std::string(attribute) + "=\""
                                   + std::string(value) + "\" that Boost does not write",
                               start);
        }
        // readAttribute has put the position back before any white space it skipped, so '>' must
        // follow the last value directly. A "/>" fails here as well.
        if (!consume(">"))
            return malformedTag("the archive's root tag is malformed", start, "the archive's root tag");
        if (!signed_)
            return faultAt("the archive's root lacks the signature \"serialization::archive\"", start);
        // The upper bound is the archive version of the Boost library this program is built with,
        // so an archive from a newer format is refused before Boost sees it.
        if (!archiveVersion || *archiveVersion == 0
            || *archiveVersion > static_cast<unsigned>(boost::archive::BOOST_ARCHIVE_VERSION()))
            return faultAt("the archive's version is not one that this program reads", start);
        return {};
    }

    /// Reads ` name="value"`; false, with the position kept, at the end of
    /// the attributes or at anything else.
    bool readAttribute(std::string_view &name, std::string_view &value)
    {
        const std::size_t start = _at;
        skipSpace();
        // White space must separate an attribute from what precedes it: in a="1"b="2" the second
        // is not read, and the tag then fails at its missing '>'.
        if (_at == start)
            return false;
        name = readName();
        if (name.empty()) {
            _at = start;
            return false;
        }
        skipSpace();
        if (!consume("=")) {
            _at = start;
            return false;
        }
        skipSpace();
        if (!consume("\"")) {
            _at = start;
            return false;
        }
        // The values of the archive's attributes hold no quote, so a value
        // that runs past its tag fails their check.
        const std::size_t end = _text.find('"', _at);
        if (end == std::string_view::npos) {
            // The position goes to the end here instead of back to start, so that readTag reports
            // a file cut short rather than a malformed tag.
            _at = _text.size();
            return false;
        }
        value = _text.substr(_at, end - _at);
        _at = end + 1;
        return true;
    }

    /// A start or end tag at '<'; empty on success.
    std::string readTag(Tag &tag)
    {
        // The caller must have placed the position on a '<', which is stepped over without a look.
        const std::size_t start = _at++;
        tag.closing = consume("/");
        tag.name = readName();
        if (_at >= _text.size())
            return cutShort("inside a tag");
        if (tag.name.empty()) {
            const bool markup = _at < _text.size() && (_text[_at] == '!' || _text[_at] == '?');
            return faultAt(markup ? "the file holds markup that the archive never writes (a comment, declaration or "
                                    "processing instruction)"
                                  : "a tag has no name",
                           start);
        }
        std::string_view name;
        std::string_view value;
        // End tags carry no attributes, so for them the loop is skipped and anything but white
        // space before the '>' makes the tag malformed.
        while (!tag.closing && readAttribute(name, value)) {
            const auto form = std::find_if(std::begin(objectAttributes), std::end(objectAttributes),
                                           [name](const AttributeForm &f) { return f.name == name; });
            if (form == std::end(objectAttributes))
                return faultAt("<" + std::string(tag.name) + "> has an attribute \"" + std::string(name)
                                   + "\" that the archive never writes",
                               start);
            // The form is checked before the value is stored, so the later number checks see only
            // well-formed values.
            if ((tag.attributes & form->bit) != 0 || !form->valid(value))
                return faultAt("<" + std::string(tag.name) + "> has a malformed or repeated attribute \""
                                   + std::string(name) + "\"",
                               start);
            tag.attributes |= form->bit;
            if (form->bit == classId)
                tag.classIdValue = value;
            else if (form->bit == objectId)
                tag.objectIdValue = value;
            else if (form->bit == objectIdReference)
                tag.objectIdReferenceValue = value;
        }
        skipSpace();
        // The slash is taken here only to give an empty-element tag its own message below; on an
        // end tag it stays unread and counts as malformed.
        tag.empty = !tag.closing && consume("/");
        if (_at >= _text.size())
            return cutShort("inside a tag");
        if (!consume(">"))
            return malformedTag("the tag <" + std::string(tag.closing ? "/" : "") + std::string(tag.name)
                                    + " is malformed or not closed",
                                start, "a tag");
        if (tag.empty)
            return faultAt("the empty-element tag <" + std::string(tag.name) + "/> is not one the archive writes",
                           start);
        return {};
    }

    /// The root object is read through a pointer: Boost takes its class from
    /// these attributes and has no values of its own to fall back on.
    std::string checkRootObject(const Tag &tag, std::size_t start) const
    {
        const bool isNull = (tag.attributes & classId) != 0 && tag.classIdValue == "-1";
        // All four bits must be present: together they make 53, while a tag with only class_id and
        // object_id has 5 and is refused. A class_name is allowed but not required.
        const bool introducesClass = (tag.attributes & (classId | trackingLevel | version | objectId))
                                     == (classId | trackingLevel | version | objectId);
        if (isNull || introducesClass)
            return {};
        return faultAt("the root object <" + std::string(tag.name) + "> lacks its class attributes", start);
    }

    /// Boost numbers objects in the order it writes them, and reads a
    /// number alone: one below the count read so far is taken for a
    /// reference, any other for a new object, whichever attribute holds it.
    /// So a new object must take the next number and a reference one that
    /// an object before it took.
    std::string checkObjectNumbers(const Tag &tag, std::uint64_t &objects, std::size_t start) const
    {
        if ((tag.attributes & (objectId | objectIdReference)) == (objectId | objectIdReference))
            return faultAt("<" + std::string(tag.name) + "> is both a new object and a reference", start);
        if ((tag.attributes & objectId) != 0) {
            // The first object must be _0, and after _0 and _1 the next must be _2. The count
            // grows at start tags, so an outer object is numbered before those inside it.
            if (number(tag.objectIdValue.substr(1), UINT32_MAX) != objects)
                return faultAt("<" + std::string(tag.name) + "> has the object number "
                                   + std::string(tag.objectIdValue) + " where the next one is _"
                                   + std::to_string(objects),
                               start);
            ++objects;
        }
        // With two objects read, _0 and _1 are valid references and _2 is not. An empty optional
        // would compare as less than the count and pass, so this depends on validObjectId having
        // accepted the value in readTag.
        if ((tag.attributes & objectIdReference) != 0
            && number(tag.objectIdReferenceValue.substr(1), UINT32_MAX) >= objects)
            return faultAt("<" + std::string(tag.name) + "> refers to object "
                               + std::string(tag.objectIdReferenceValue) + ", which names no object before it",
                           start);
        return {};
    }

    std::string readElements()
    {
        // The root tag is already read, so its name starts the stack. A size of 1 therefore means
        // directly inside the root, and the loop ends when the root's end tag pops the last name.
        std::vector<std::string_view> open{archiveRoot};
        bool rootObjectRead = false;
        std::uint64_t items = 0;
        std::uint64_t objects = 0;
        std::uint64_t largestCount = 0;
        std::size_t textStart = _at;
        while (!open.empty()) {
            const std::size_t lt = _text.find('<', _at);
            if (open.size() == 1) {
                skipSpace();
                // Without a further '<' the limit is the end of the text, so stray text is
                // reported as such, while mere white space goes on to the cut-short message.
                if (_at < std::min(lt, _text.size()))
                    return faultHere("text stands outside the archive's root object");
            }
            if (lt == std::string_view::npos)
                return cutShort("inside <" + std::string(open.back()) + ">");
            const std::size_t start = _at = lt;
            Tag tag;
            if (std::string fault = readTag(tag); !fault.empty())
                return fault;
            if (tag.closing) {
                if (tag.name != open.back())
                    return faultAt("the end tag </" + std::string(tag.name) + "> does not close <"
                                       + std::string(open.back()) + ">",
                                   start);
                // textStart stands just after the latest start tag, so for <count>12</count> the
                // slice is "12". If an element stands inside the count, the slice contains a '<'
                // and is no number.
                if (tag.name == "count") {
                    // Boost reads a count with the stream, which takes a sign
                    // and wraps a negative count round to a huge one.
                    const std::optional<std::uint64_t> count =
                        number(_text.substr(textStart, start - textStart), UINT64_MAX);
                    if (!count)
                        return faultAt("a collection count is not a plain number", start);
                    // Only the largest count is kept, because its items still lie ahead and can be
                    // compared only once the whole text is read.
                    largestCount = std::max(largestCount, *count);
                }
                open.pop_back();
                continue;
            }
            // The root object's name is not yet pushed here, so a second element at this level is
            // caught by the flag.
            if (open.size() == 1) {
                if (rootObjectRead)
                    return faultAt("the archive holds a second root object <" + std::string(tag.name) + ">", start);
                rootObjectRead = true;
                if (std::string fault = checkRootObject(tag, start); !fault.empty())
                    return fault;
            }
            if (std::string fault = checkObjectNumbers(tag, objects, start); !fault.empty())
                return fault;
            // Adds 1 for an item at any depth, whichever collection it belongs to.
            items += tag.name == "item";
            textStart = _at;
            open.push_back(tag.name);
        }
        if (!rootObjectRead)
            return faultHere("the archive holds no object");
        skipSpace();
        if (_at != _text.size())
            return faultHere("text follows the end of the archive");
        // The bound is the total, not the items of the one collection: with 5 items in the text, a
        // count of 5 passes anywhere and a count of 6 is refused. No single line is to blame, so
        // none is given.
        if (largestCount > items)
            return "a collection count is larger than the file";
        return {};
    }

    std::string_view _text;
    // Never passes the size of the text; consume and readName rely on that, since substr throws
    // for a start beyond the end.
    std::size_t _at = 0;
};

} // namespace

std::string ArchiveStructure::check(std::string_view text)
{
    // Each call gets a scanner of its own, so calls share no state, and the returned message holds
    // copies rather than views of the text.
    return Scanner(text).run();
}
