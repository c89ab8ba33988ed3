/*
 * Exercises CommonXML_Parser from file to DOM tree: which files become documents, what reaches
 * standard error, and how nodes are found by name. Tests write their texts into a temporary
 * directory, parse the paths that writeFiles returns, and compare the root nodes or the captured
 * text. The tree fixture parses one nested document before each of its tests, which then search it
 * from the shared root. Node pointers are used only while the parser that gave them is still
 * alive.
 */
#include "readers/CommonXML_Parser.h"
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
using xercesc::DOMNode;

// A null node becomes "(null)", so a missing root shows as a failed comparison and not as a crash.
std::string nameOf(const DOMNode *node) { return node ? StrX(node->getNodeName()).str() : "(null)"; }

// In DOM an element has no value of its own; its text sits in a child node, so callers pass
// getFirstChild().
std::string valueOf(const DOMNode *node) { return node ? StrX(node->getNodeValue()).str() : "(null)"; }

// Only the fixed head of a report. The exception's own message follows it, so callers look for
// this text as a prefix or a part and don't compare the whole.
std::string parseFailure(const std::string &file)
{
    return "\nError during parsing: '" + file + "'\nException message is:  \n";
}

/// Parses `text` as the only file and returns what standard error got.
std::string parseOne(CommonXML_Parser &parser, const TempDir &dir, const std::string &text)
{
    const std::vector<std::string> files = writeFiles(dir, {{"doc.xml", text}});
    // The capture has to begin before parse, and its text is read while it is still in place.
    StreamCapture err(std::cerr);
    parser.parse(files);
    return err.text();
}

TEST(CommonXML_Parser, StartsWithTheDocumentedSettingsAndNoDocument)
{
    const CommonXML_Parser parser;
    EXPECT_FALSE(parser.useNamespaces);
    EXPECT_FALSE(parser.useSchema);
    EXPECT_FALSE(parser.fullSchemaChecking);
    EXPECT_EQ(parser.validationScheme, 2);
    EXPECT_TRUE(parser.documents.empty());
    // With no document even index 0 is past the end, and the answer is null.
    EXPECT_EQ(parser.getRootDOMNode(0), nullptr);
}

TEST(CommonXML_Parser, BrokenFileAmongGoodOnesIsReportedAndAddsNoDocument)
{
    TempDir dir;
    // The second text is not well formed: </second> arrives while <open> is still open.
    const std::vector<std::string> files =
        writeFiles(dir, {{"first.xml", "<first/>"}, {"broken.xml", "<second><open></second>"}, {"third.xml", "<third/>"}});
    CommonXML_Parser parser;
    StreamCapture err(std::cerr);
    parser.parse(files);

    ASSERT_EQ(parser.documents.size(), 2u);
    EXPECT_EQ(nameOf(parser.getRootDOMNode(0)), "first");
    // Documents are packed without gaps: third.xml is file 2 but document 1, so file indices can't
    // be used to look up documents.
    EXPECT_EQ(nameOf(parser.getRootDOMNode(1)), "third");
    EXPECT_EQ(parser.getRootDOMNode(2), nullptr);
    const std::string report = err.text();
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // report begins with the broken file's header.
    EXPECT_EQ(report.rfind(parseFailure(files[1]), 0), 0u) << report;
    EXPECT_NE(report.find("line 1"), std::string::npos) << report;
    EXPECT_EQ(report.find("first.xml"), std::string::npos);
    EXPECT_EQ(report.find("third.xml"), std::string::npos);
}

TEST(CommonXML_Parser, UnreadableOrEmptyFilesAreReportedAndAddNoDocument)
{
    TempDir dir;
    // An empty file has no root element, which XML requires; the next two paths name a file that
    // was not written and a directory.
    const std::vector<std::string> files = writeFiles(dir, {{"empty.xml", ""}});
    const std::string missing = dir.file("missing.xml").string();
    const std::string directory = dir.path().string();
    CommonXML_Parser parser;
    StreamCapture err(std::cerr);
    parser.parse({files[0], missing, directory});

    EXPECT_TRUE(parser.documents.empty());
    for (const std::string &file : {files[0], missing, directory})
        EXPECT_NE(err.text().find(parseFailure(file)), std::string::npos) << file;
}

TEST(CommonXML_Parser, SecondParseReplacesTheDocumentsOfTheFirst)
{
    TempDir dir;
    const std::vector<std::string> files = writeFiles(dir, {{"a.xml", "<a/>"}, {"b.xml", "<b/>"}});
    CommonXML_Parser parser;
    parser.parse(files);
    ASSERT_EQ(parser.documents.size(), 2u);

    // If documents were appended, there would now be three and the first root would still be "a".
    parser.parse({files[1]});
    ASSERT_EQ(parser.documents.size(), 1u);
    EXPECT_EQ(nameOf(parser.getRootDOMNode(0)), "b");

    parser.parse({});
    EXPECT_TRUE(parser.documents.empty());
    EXPECT_EQ(parser.getRootDOMNode(0), nullptr);
}

TEST(CommonXML_Parser, FileNamesAreLocalPathsNeverUris)
{
    TempDir dir;
    // Read as URIs these names would change: "#b.xml" would become a fragment, "%20" a space and
    // "file:" a scheme.
    const std::vector<std::string> files = writeFiles(
        dir, {{"a#b.xml", "<hash/>"}, {"50%20off.xml", "<percent/>"}, {"file:c.xml", "<colon/>"}, {"é.xml", "<utf8/>"}});
    const vaxlor::test::ScopedWorkingDirectory here(dir.path());
    CommonXML_Parser parser;
    StreamCapture err(std::cerr);
    // The last two names are passed bare, which needs the working directory set above; with a
    // directory in front, "file:" would no longer open the name.
    parser.parse({files[0], files[1], "file:c.xml", "é.xml"});

    EXPECT_EQ(err.text(), "");
    ASSERT_EQ(parser.documents.size(), 4u);
    EXPECT_EQ(nameOf(parser.getRootDOMNode(0)), "hash");
    EXPECT_EQ(nameOf(parser.getRootDOMNode(1)), "percent");
    EXPECT_EQ(nameOf(parser.getRootDOMNode(2)), "colon");
    EXPECT_EQ(nameOf(parser.getRootDOMNode(3)), "utf8");
}

// One parsed document for the search and dump tests. A "spirit:name" lies deep inside the ports
// ahead of a shallow one, and one group encloses another, so the order of a search can be seen in
// its results.
class CommonXML_ParserTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        parseOne(parser, dir,
                 "<spirit:component>"
                 "<spirit:model><spirit:ports><spirit:port><spirit:name>deep</spirit:name></spirit:port>"
                 "</spirit:ports></spirit:model>"
                 "<spirit:name>shallow</spirit:name>"
                 "<group id=\"outer\"><group id=\"inner\"/></group><group id=\"last\"/>"
                 "</spirit:component>");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use root
        // without checking it.
        ASSERT_EQ(parser.documents.size(), 1u);
        root = parser.getRootDOMNode(0);
    }

    TempDir dir;
    CommonXML_Parser parser;
    // Points into the parser's document, so no test of this fixture parses again.
    DOMNode *root = nullptr;
};

TEST_F(CommonXML_ParserTree, FirstNodeIsTheStartItselfWhenItsNameMatches)
{
    EXPECT_EQ(parser.getFirstDOMNode(root, "spirit:component"), root);
}

TEST_F(CommonXML_ParserTree, FirstNodeComesFirstInTheTextEvenWhenDeeper)
{
    // The walk goes down before it goes sideways; a level-by-level search would return "shallow".
    const DOMNode *name = parser.getFirstDOMNode(root, "spirit:name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(valueOf(name->getFirstChild()), "deep");
}

TEST_F(CommonXML_ParserTree, NamesAreComparedWithTheirPrefix)
{
    EXPECT_EQ(parser.getFirstDOMNode(root, "component"), nullptr);
    EXPECT_EQ(parser.getFirstDOMNode(root, "name"), nullptr);
    EXPECT_FALSE(parser.isSuchDOMNode(root, "component"));
    EXPECT_TRUE(parser.isSuchDOMNode(root, "spirit:component"));
    // A null start gives false or null, so the result of a failed lookup can be passed straight
    // on.
    EXPECT_FALSE(parser.isSuchDOMNode(nullptr, "spirit:component"));
    EXPECT_EQ(parser.getFirstDOMNode(nullptr, "spirit:component"), nullptr);
}

TEST_F(CommonXML_ParserTree, AllNodesComeInDocumentOrderOuterBeforeInnerAndAreAppended)
{
    // Starting with root already in the list shows that matches are appended: one entry plus three
    // groups makes four.
    std::vector<DOMNode *> found{root};
    parser.getDOMNodes(found, root, "group");
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0], root);
    std::vector<std::string> ids;
    for (std::size_t i = 1; i < found.size(); ++i)
        ids.push_back(StrX(static_cast<xercesc::DOMElement *>(found[i])->getAttribute(u"id")).str());
    EXPECT_EQ(ids, (std::vector<std::string>{"outer", "inner", "last"}));

    std::vector<DOMNode *> none;
    parser.getDOMNodes(none, nullptr, "group");
    EXPECT_TRUE(none.empty());
}

TEST_F(CommonXML_ParserTree, DumpPrintsAttributesNameAndValueOfOneNode)
{
    const DOMNode *outer = parser.getFirstDOMNode(root, "group");
    const DOMNode *text = parser.getFirstDOMNode(root, "spirit:name")->getFirstChild();
    StreamCapture out(std::cout);
    parser.dumpDOMNode(outer);
    parser.dumpDOMNode(text);
    parser.dumpDOMNode(nullptr);
    // The null node adds nothing; the element prints no value line and the text node no attribute
    // lines.
    EXPECT_EQ(out.text(),
              "exist attributes\nAttribute Name : id\nAttribute Value : outer\nName: group\n"
              "Name: #text\nValue: deep\n");
}

TEST(CommonXML_Parser, DocumentsOfOneReaderSurviveAnotherReadersEnd)
{
    TempDir dir;
    CommonXML_Parser kept;
    parseOne(kept, dir, "<kept><child/></kept>");
    {
        // Xerces-C is initialised and terminated for the whole process, so the end of this parser
        // must not take away what the outer one still uses.
        CommonXML_Parser passing;
        parseOne(passing, dir, "<passing/>");
        EXPECT_EQ(nameOf(passing.getRootDOMNode(0)), "passing");
    }
    DOMNode *root = kept.getRootDOMNode(0);
    EXPECT_EQ(nameOf(root), "kept");
    EXPECT_EQ(nameOf(kept.getFirstDOMNode(root, "child")), "child");
}

TEST(CommonXML_Parser, NamesAndTextsAreUtf8WhateverTheEncodingOfTheFile)
{
    TempDir dir;
    CommonXML_Parser parser;
    // "nœud" and "é" in ISO-8859-15 bytes; the reader hands them out in UTF-8.
    parseOne(parser, dir, std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><n\xbd" "ud>\xe9</n\xbd" "ud>"));
    ASSERT_EQ(parser.documents.size(), 1u);
    DOMNode *root = parser.getRootDOMNode(0);
    // The letter œ is the single byte BD in the file but U+0153, the bytes C5 93, in UTF-8;
    // likewise é goes from E9 to C3 A9.
    EXPECT_TRUE(parser.isSuchDOMNode(root, "n\xc5\x93ud"));
    EXPECT_EQ(parser.getFirstDOMNode(root, "n\xc5\x93ud"), root);
    EXPECT_EQ(valueOf(root->getFirstChild()), "\xc3\xa9");
}

} // namespace
