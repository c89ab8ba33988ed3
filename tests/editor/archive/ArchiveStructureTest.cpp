/*
 * Feeds archive texts to ArchiveStructure::check, which returns an empty string for an archive it
 * takes and a fault text otherwise. One small good archive is joined from constant pieces; the
 * tests make the rest by cutting it, replacing a spot in it or joining the pieces anew. They cover
 * shapes refused with a given reason and line, prefixes that must be called cut short, and
 * variants that must pass. The expected line numbers rest on the line breaks in the pieces, so a
 * break added or removed there shifts them.
 */
#include "archive/ArchiveStructure.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n";
const std::string doctype = "<!DOCTYPE boost_serialization>\n";
const std::string archiveRoot = "<boost_serialization signature=\"serialization::archive\" version=\"18\">\n";
// Takes the object number _0, and the item in nodes takes _1. New objects must be numbered in file
// order without a gap or a repeat.
const std::string rootObject = "<graph class_id=\"5\" tracking_level=\"1\" version=\"0\" object_id=\"_0\">\n";
// The nodes element is untracked and has no object number. The escaped ampersand puts an entity
// among the places where a prefix can end.
const std::string nodes = "<nodes class_id=\"6\" tracking_level=\"0\" version=\"0\">\n"
                          "<count>1</count>\n"
                          "<item_version>0</item_version>\n"
                          "<item class_id=\"7\" tracking_level=\"1\" version=\"0\" object_id=\"_1\">\n"
                          "<name>a &amp; b</name>\n"
                          "</item>\n"
                          "</nodes>\n";
const std::string rootEnd = "</graph>\n";
const std::string trailer = "</boost_serialization>\n";
// Constants of one source file are initialized in the order of their definitions, so the pieces
// must stay above the strings joined from them.
const std::string prolog = declaration + doctype + archiveRoot;
const std::string archive = prolog + rootObject + nodes + rootEnd + trailer;

// Changes the first match alone, so the pattern must be long enough to hit the right tag:
// version="0" object_id="_1" passes over the graph's tag, which ends in _0. A missing pattern
// fails the test and leaves the text unchanged, since replace would throw at npos.
std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(ArchiveStructure, RefusesEveryShapeThatBoostDoesNotWriteAndSaysWhere)
{
    const struct Case {
        const char *name;
        std::string text;
        const char *fault;
        // Zero means that the loop below looks for no line in the fault.
        int line;
    } cases[] = {
        {"empty", "\n \n", "the file is empty", 0},
        {"plain text", "hello\n", "does not start with an XML declaration", 1},
        {"no document type", declaration + archiveRoot + rootObject + rootEnd + trailer, "document type is missing",
         2},
        {"another document type", replaced(archive, "DOCTYPE boost_serialization", "DOCTYPE html"),
         "document type is not", 2},
        {"another root", replaced(archive, "<boost_serialization ", "<html "), "root element is not", 3},
        {"another signature", replaced(archive, "serialization::archive", "serialization::archive-and-more"),
         "has an attribute signature=", 3},
        {"newer archive version", replaced(archive, "version=\"18\"", "version=\"999\""), "version is not one", 3},
        {"root object without class attributes", prolog + "<x>0</x>\n" + trailer, "lacks its class attributes", 4},
        {"second root object", prolog + rootObject + rootEnd + rootObject + rootEnd + trailer, "second root object",
         6},
        {"cut after the root object", prolog + rootObject + nodes + rootEnd, "cut short: it ends inside <boost", 13},
        {"cut inside an element", archive.substr(0, archive.find("<name>")), "cut short: it ends inside <item>", 9},
        {"cut inside a tag", archive.substr(0, archive.find("tracking_level=\"1\" version=\"0\" object_id=\"_1")),
         "cut short: it ends inside a tag", 8},
        {"end tag of another element", replaced(archive, "</nodes>", "</nodesXYZW>"),
         "end tag </nodesXYZW> does not close <nodes>", 11},
        {"comment", replaced(archive, "<count>", "<!-- c --><count>"), "markup that the archive never writes", 6},
        {"empty-element tag", replaced(archive, "<item_version>0</item_version>", "<item_version/>"),
         "empty-element tag <item_version/>", 7},
        {"foreign attribute", replaced(archive, "object_id=\"_1\"", "object_id=\"_1\" href=\"x\""),
         "attribute \"href\" that the archive never writes", 8},
        {"malformed class number", replaced(archive, "class_id=\"7\"", "class_id=\"seven\""),
         "malformed or repeated attribute \"class_id\"", 8},
        {"class number beyond its type", replaced(archive, "class_id=\"7\"", "class_id=\"40000\""),
         "malformed or repeated attribute \"class_id\"", 8},
        {"repeated attribute", replaced(archive, "version=\"0\" object_id=\"_1\"", "version=\"0\" version=\"0\""),
         "malformed or repeated attribute \"version\"", 8},
        {"text outside the root object", replaced(archive, rootObject, "text\n" + rootObject),
         "text stands outside", 4},
        {"text after the archive", archive + "more", "text follows the end of the archive", 14},
        {"collection count beyond the file", replaced(archive, "<count>1</count>", "<count>2</count>"),
         "collection count is larger than the file", 0},
        {"negative collection count", replaced(archive, "<count>1</count>", "<count>-1</count>"),
         "collection count is not a plain number", 6},
        {"collection count with a plus", replaced(archive, "<count>1</count>", "<count>+1000000000</count>"),
         "collection count is not a plain number", 6},
        {"collection count in spaces", replaced(archive, "<count>1</count>", "<count> 1</count>"),
         "collection count is not a plain number", 6},
        {"object number skipped", replaced(archive, "object_id=\"_1\"", "object_id=\"_2\""),
         "has the object number _2 where the next one is _1", 8},
        {"object number repeated", replaced(archive, "object_id=\"_1\"", "object_id=\"_0\""),
         "has the object number _0 where the next one is _1", 8},
        {"reference to a later object",
         replaced(archive, "<name>", "<next class_id_reference=\"7\" object_id_reference=\"_2\"></next>\n<name>"),
         "refers to object _2, which names no object before it", 9},
        {"new object and reference at once",
         replaced(archive, "object_id=\"_1\"", "object_id=\"_1\" object_id_reference=\"_0\""),
         "is both a new object and a reference", 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string fault = ArchiveStructure::check(c.text);
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        if (c.line > 0) {
            EXPECT_NE(fault.find("(line " + std::to_string(c.line) + ")"), std::string::npos) << fault;
        }
    }
}

TEST(ArchiveStructure, SaysTheFileIsCutShortWhereverItEnds)
{
    const std::size_t end = archive.rfind('>') + 1;
    // The last closing bracket completes the archive, with or without the line break after it. The
    // loop therefore stops one character short of end, at the longest incomplete prefix.
    for (std::size_t length = 1; length < end; ++length)
        EXPECT_NE(ArchiveStructure::check(archive.substr(0, length)).find("the file is cut short: it ends "),
                  std::string::npos)
            << archive.substr(0, length);

    const std::size_t item = archive.find("<item ");
    const struct Case {
        // The lengths pick the kind of place. prolog.size() - 40 leaves 30 characters of the root
        // tag, up to the end of the word signature, and - 4 stops within the version's digits.
        // item + 3 cuts a tag's name, item + 12 an attribute's name.
        std::size_t length;
        const char *where;
    } cases[] = {
        {3, "inside the XML declaration"},
        {declaration.size() - 3, "inside the XML declaration"},
        {declaration.size(), "after the XML declaration"},
        {declaration.size() + 5, "inside the document type"},
        {declaration.size() + doctype.size() - 3, "inside the document type"},
        {declaration.size() + doctype.size(), "after the document type"},
        {prolog.size() - 40, "inside the archive's root tag"},
        {prolog.size() - 4, "inside the archive's root tag"},
        {prolog.size(), "inside <boost_serialization>"},
        {item + 3, "inside a tag"},
        {item + 12, "inside a tag"},
        {archive.find("object_id=\"_1") + 11, "inside a tag"},
        {archive.find("a &amp;"), "inside <name>"},
        {archive.find("</graph>") + 4, "inside a tag"},
    };
    for (const Case &c : cases) {
        const std::string fault = ArchiveStructure::check(archive.substr(0, c.length));
        EXPECT_NE(fault.find(std::string("the file is cut short: it ends ") + c.where), std::string::npos)
            << archive.substr(0, c.length) << "\n" << fault;
    }
}

TEST(ArchiveStructure, TakesArchivesAsBoostWritesThemWhateverTheRootsName)
{
    // Among these are a reference to _1 from within object _1 itself, which is already known
    // there, a null root pointer with class number -1 and no object number, and a count of 0
    // before one item. The count is thus not compared for equality with the items that follow.
    for (const std::string &text :
         {archive, prolog + replaced(rootObject, "graph", "_graphSDF") + nodes + "</_graphSDF>\n" + trailer,
          replaced(archive, "<name>", "<next class_id_reference=\"7\" object_id_reference=\"_1\"></next>\n<name>"),
          prolog + "<scene class_id=\"-1\"></scene>\n" + trailer,
          replaced(archive, "<count>1</count>", "<count>0</count>"), "\n" + archive + "\n\n"})
        EXPECT_EQ(ArchiveStructure::check(text), "") << text;
}

} // namespace
