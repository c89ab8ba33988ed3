/*
 * Checks that the readers refuse documents that pull in outside content or grow out of proportion,
 * and that unusual but acceptable ones still get through. The refused texts share one table and
 * one loop: each is written to a file, parsed by a fresh parser, and checked against the
 * documents, standard error and parseErrors(). The accepted ones are followed further, into DOM
 * nodes or, after parse and then buildIPXACT, into component records.
 */
#include "readers/AttributeLimit.h"
#include "readers/CommonXML_Parser.h"
#include "readers/IPXACT_Parser.h"
#include "readers/StrX.h"

#include "ReaderFixtures.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include <iostream>

namespace {

using vaxlor::test::StreamCapture;
using vaxlor::test::TempDir;
using vaxlor::test::writeFiles;

// Planted in both outside files, so finding it in a report would show that their content had been
// read and passed on.
const char *const secret = "TOP-SECRET-CONTENT";

// Each level refers ten times to the level below, so lol1 stands for 10 copies of "lol", lol2 for
// 100 and lol9 for 10^9, about three billion characters from a very short text.
std::string billionLaughs(bool inAttribute)
{
    std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE bomb [\n<!ENTITY lol0 \"lol\">\n";
    for (int level = 1; level <= 9; ++level) {
        text += "<!ENTITY lol" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            text += "&lol" + std::to_string(level - 1) + ";";
        text += "\">\n";
    }
    return text + "]>\n" + (inAttribute ? "<bomb a=\"&lol9;\"/>" : "<bomb>&lol9;</bomb>") + "\n";
}

/// An element with that many attributes, after a comment and an end tag
/// that hold '=' signs of their own.
std::string manyAttributes(std::size_t count)
{
    std::string text = "<?xml version=\"1.0\"?>\n<!-- a=b c=d -->\n<r><x k=\"v\"></x>\n<e";
    // Quoted values hold signs that must not be taken for markup: a0 is "p='q'" with an extra '=',
    // a1 is "x>y" with a '>' that doesn't end the tag.
    for (std::size_t i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"" + (i % 2 ? "x>y" : "p='q'") + "\"";
    return text + "/></r>\n";
}

/// The ASCII text as UTF-16LE with its byte order mark.
std::string utf16(const std::string &text)
{
    std::string wide = "\xff\xfe";
    // Correct for ASCII only, where the high byte of the code unit is zero: '<' becomes 3C 00.
    for (const char c : text) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

TEST(HostileXml, DocumentsReachingOutsideOrBlowingUpAreRejected)
{
    TempDir dir;
    // The outside files are written first because their paths go into the texts of the cases
    // below.
    const std::string secretFile = writeFiles(dir, {{"secret.txt", secret}})[0];
    const std::string dtdFile =
        writeFiles(dir, {{"outside.dtd", std::string("<!ENTITY leak \"") + secret + "\">"}})[0];
    struct Case {
        const char *what;
        std::string text;
        // A part of the message that has to appear both on standard error and in the recorded
        // reason.
        const char *why;
    };
    // XML itself forbids a reference to an external entity in an attribute value. The two
    // attribute cases use maximum + 1, the smallest count that must be refused, in one-byte and
    // two-byte text.
    const Case cases[] = {
        {"external entity by path",
         "<!DOCTYPE r [<!ENTITY leak SYSTEM \"" + secretFile + "\">]><r>&leak;</r>", "never loaded"},
        {"external entity by file URL",
         "<!DOCTYPE r [<!ENTITY leak SYSTEM \"file://" + secretFile + "\">]><r>&leak;</r>", "never loaded"},
        {"external entity in an attribute",
         "<!DOCTYPE r [<!ENTITY leak SYSTEM \"" + secretFile + "\">]><r a=\"&leak;\"/>", ""},
        {"external parameter entity",
         "<!DOCTYPE r [<!ENTITY % leak SYSTEM \"" + dtdFile + "\"> %leak;]><r>&leak;</r>", "never loaded"},
        {"external DTD", "<!DOCTYPE r SYSTEM \"" + dtdFile + "\"><r>&leak;</r>", "never loaded"},
        {"external DTD on the network", "<!DOCTYPE r SYSTEM \"http://127.0.0.1:9/r.dtd\"><r/>", "never loaded"},
        {"billion laughs in content", billionLaughs(false), "entity expansions"},
        {"billion laughs in an attribute", billionLaughs(true), "entity expansions"},
        {"more attributes than any format needs", manyAttributes(AttributeLimit::maximum + 1),
         "the element <e> has more than 10000 attributes (line 4)"},
        {"more attributes in UTF-16", utf16(manyAttributes(AttributeLimit::maximum + 1)),
         "the element <e> has more than 10000 attributes (line 4)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> files = writeFiles(dir, {{"hostile.xml", c.text}});
        // A new parser for each case keeps earlier errors out of the counts below.
        CommonXML_Parser parser;
        StreamCapture err(std::cerr);
        parser.parse(files);
        EXPECT_TRUE(parser.documents.empty());
        const std::string report = err.text();
        EXPECT_EQ(report.rfind("\nError during parsing: '" + files[0] + "'\nException message is:  \n", 0), 0u)
            << report;
        EXPECT_NE(report.find(c.why), std::string::npos) << report;
        EXPECT_EQ(report.find(secret), std::string::npos) << report;
        // Stops here unless there is exactly one error, since the next lines read element 0.
        ASSERT_EQ(parser.parseErrors().size(), 1u);
        EXPECT_EQ(parser.parseErrors()[0].file, files[0]);
        EXPECT_NE(parser.parseErrors()[0].reason.find(c.why), std::string::npos) << parser.parseErrors()[0].reason;
    }
}

TEST(HostileXml, ElementsUpToTheAttributeLimitStillParse)
{
    TempDir dir;
    // The limit is inclusive: exactly the maximum parses, in both encodings, and one more is
    // refused by the test above.
    for (const std::string &text : {manyAttributes(AttributeLimit::maximum),
                                    utf16(manyAttributes(AttributeLimit::maximum))}) {
        CommonXML_Parser parser;
        parser.parse(writeFiles(dir, {{"wide.xml", text}}));
        ASSERT_EQ(parser.documents.size(), 1u);
        EXPECT_TRUE(parser.parseErrors().empty());
        const xercesc::DOMNode *element = parser.getFirstDOMNode(parser.getRootDOMNode(0), "e");
        ASSERT_NE(element, nullptr);
        // The count comes from the DOM, so no attribute was dropped on the way to stay within the
        // limit.
        EXPECT_EQ(element->getAttributes()->getLength(), AttributeLimit::maximum);
    }
}

TEST(HostileXml, InternalEntitiesStillExpandIntoRecords)
{
    TempDir dir;
    // The entity's text is declared inside the document, so expanding it loads nothing from
    // outside.
    const std::vector<std::string> files = writeFiles(
        dir, {{"component.xml", "<!DOCTYPE spirit:component [<!ENTITY org \"vaxlor.org\">]>"
                                "<spirit:component><spirit:vendor>&org;</spirit:vendor>"
                                "<spirit:name>uses &amp; entities</spirit:name></spirit:component>"}});
    IPXACT_Parser parser;
    StreamCapture err(std::cerr);
    parser.parse(files);
    parser.buildIPXACT();
    EXPECT_EQ(err.text(), "");
    ASSERT_EQ(parser.components.size(), 1u);
    EXPECT_EQ(parser.components[0].id.vendor, "vaxlor.org");
    EXPECT_EQ(parser.components[0].id.name, "uses & entities");
}

TEST(HostileXml, PredefinedEntitiesAndCharacterReferencesDoNotCountAsExpansions)
{
    std::string name;
    // Three references per round and 3000 rounds give 9000 references, each standing for one
    // character; &#65; is 'A'. The name must therefore be 9000 characters long.
    for (int i = 0; i < 3000; ++i)
        name += "&amp;&lt;&#65;";
    TempDir dir;
    IPXACT_Parser parser;
    parser.parse(writeFiles(dir, {{"long.xml", "<spirit:component><spirit:name>" + name
                                                   + "</spirit:name></spirit:component>"}}));
    parser.buildIPXACT();
    ASSERT_EQ(parser.components.size(), 1u);
    EXPECT_EQ(parser.components[0].id.name.size(), 9000u);
    EXPECT_EQ(parser.components[0].id.name.substr(0, 6), "&<A&<A");
}

TEST(HostileXml, DeepNestingIsWalkedWithoutExhaustingTheStack)
{
    // A walk that called itself for each level would need 100000 nested calls here.
    const int depth = 100000;
    std::string text = "<spirit:component><spirit:name>";
    for (int i = 0; i < depth; ++i)
        text += "<x>";
    text += "deep name";
    for (int i = 0; i < depth; ++i)
        text += "</x>";
    // The vendor element comes after the closing </x> tags, so a search has to go down through the
    // nested elements and back up before it reaches it.
    text += "<spirit:vendor/></spirit:name></spirit:component>";
    TempDir dir;
    const std::vector<std::string> files = writeFiles(dir, {{"deep.xml", text}});

    IPXACT_Parser parser;
    parser.parse(files);
    ASSERT_EQ(parser.documents.size(), 1u);
    std::vector<xercesc::DOMNode *> nested;
    parser.getDOMNodes(nested, parser.getRootDOMNode(0), "x");
    EXPECT_EQ(nested.size(), static_cast<std::size_t>(depth));
    EXPECT_EQ(parser.getFirstDOMNode(parser.getRootDOMNode(0), "spirit:vendor")->getParentNode()->getNodeType(),
              xercesc::DOMNode::ELEMENT_NODE);

    parser.buildIPXACT();
    ASSERT_EQ(parser.components.size(), 1u);
    // The text sits below all the <x> levels and still counts as part of the name.
    EXPECT_EQ(parser.components[0].id.name, "deep name");
    EXPECT_EQ(parser.components[0].id.vendor, "");
    // Parsing an empty list drops the deep document, so its removal also runs inside the test.
    parser.parse({});
    EXPECT_TRUE(parser.documents.empty());
}

} // namespace
