/*
 * Tests xmlEscaped in two ways. A table compares exact output for chosen inputs, and a round trip
 * writes a document with escaped text and lets the xmllint program judge it and read an attribute
 * back. The second test therefore needs xmllint on the search path.
 */
#include "support/XmlEscape.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using vaxlor::test::readFile;
using vaxlor::test::TempDir;
using vaxlor::xmlEscaped;

TEST(XmlEscape, MarkupAndLineBreaksBecomeReferencesAndOtherControlsGo)
{
    struct Case {
        const char *what;
        std::string raw;
        std::string escaped;
    };
    // A byte that is not part of an acceptable character becomes a U+FFFD of its own, written EF
    // BF BD: the truncated E2 82 gives two, the surrogate ED A0 80 three. The control byte case
    // passes the length 6 because its text holds a zero byte, and it adds "c" separately because
    // \x1f followed by c would be read as one longer hex escape.
    const Case cases[] = {
        {"plain text", "node_12 x", "node_12 x"},
        {"markup", "a&b<c>\"d'", "a&amp;b&lt;c&gt;&quot;d'"},
        {"an entity stays text", "&amp;", "&amp;amp;"},
        {"line breaks and tabs", "a\tb\nc\rd", "a&#9;b&#10;c&#13;d"},
        {"other control bytes", std::string("a\0b\x01\x1b\x1f", 6) + "c\x7f", "ab" "c\x7f"},
        {"valid UTF-8 of every length", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"lone continuation byte", "a\x80z", "a\xEF\xBF\xBDz"},
        {"truncated sequence at the end", "a\xE2\x82", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong form", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"non-character U+FFFF", "\xEF\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"largest character", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(xmlEscaped(c.raw), c.escaped) << c.what;
}

// Whatever bytes a name holds, the document stays well-formed, and a parser
// gives back the text wherever XML can carry it.
TEST(XmlEscape, EscapedAttributeParsesBackToTheText)
{
    // Starts at 1, so the string holds the 255 non-zero bytes, most of them invalid as UTF-8 in
    // this order.
    std::string everyByte;
    for (int byte = 1; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    // The tab and line breaks matter in an attribute: a parser turns raw ones into spaces, and
    // character references alone bring them back unchanged.
    const std::string carried = "say \"hi\" & <bye>\ttab\nline\rret \xC3\xA9";
    TempDir dir;
    std::ofstream(dir.file("doc.xml"), std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r a=\"" << xmlEscaped(carried) << "\" b=\""
        << xmlEscaped(everyByte) << "\">" << xmlEscaped(everyByte) << "</r>\n";
    // Error output goes to a file so that a failure can show xmllint's own message.
    const std::string command = "xmllint --nonet --noout '" + dir.file("doc.xml").string() + "' 2> '" +
                                dir.file("lint").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << readFile(dir.file("lint"));
    const std::string query = "xmllint --nonet --xpath 'string(/r/@a)' '" + dir.file("doc.xml").string() + "' > '" +
                              dir.file("a").string() + "'";
    ASSERT_EQ(std::system(query.c_str()), 0);
    // xmllint ends its answer with a line feed of its own.
    EXPECT_EQ(readFile(dir.file("a")), carried + "\n");
}

} // namespace
