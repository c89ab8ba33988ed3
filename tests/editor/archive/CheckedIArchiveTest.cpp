// Before any Qt header: the test pools name a variable after a Qt keyword.
#include "support/GraphFixture.h"

#include "archive/CheckedIArchive.h"
#include "archive/GraphFile.h"
#include "archive/ModelSerialization.h"
#include "model/GraphMG.h"
#include "model/NodeMG.h"

#include "support/TestEnvironment.h"

#include <QString>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace vaxlor::test;

namespace {

/// Reads the text as the archive readers do, without the structure check
/// that comes first in the program; the fault, or empty after a good read.
std::string readWithoutStructureCheck(const std::string &text)
{
    std::istringstream in(text);
    try {
        CheckedIArchive archive(in, 0);
        GraphFile::registerNodeClasses(archive);
        BuiltObjects &built = builtObjects(archive);
        GraphMG *graph = nullptr;
        try {
            archive.readRoot("graph", graph);
        } catch (...) {
            built.deleteAll();
            throw;
        }
        built.deleteAll();
        return {};
    } catch (const ArchiveFault &e) {
        return e.what();
    }
}

std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(CheckedIArchive, FaultsThatBoostDoesNotSurviveAreThrownWhereTheyCanBeCaught)
{
    GraphFixture<GraphMG> fixture;
    fixture.connect(fixture.add<NodeMG>("a"), fixture.add<NodeMG>("b"), 1);
    TempDir dir;
    const QString file = QString::fromStdString(dir.file("g.xml").string());
    std::string error;
    ASSERT_TRUE(GraphFile::write(fixture.graph, file, GraphFile::exportRoot, error)) << error;
    const std::string text = readFile(file.toStdString());
    ASSERT_EQ(readWithoutStructureCheck(text), "");

    const struct Case {
        const char *name;
        std::string text;
        const char *fault;
    } cases[] = {
        // Boost's destructor would throw and end the program.
        {"no trailer", text.substr(0, text.rfind("</boost_serialization>")), "not closed after its root object"},
        // Boost would read past the end of the name "name".
        {"end tag longer than the name", replaced(text, "</name>", "</nameXYZWXYZWXYZWXYZW>"), "tag mismatch"},
        // Boost would index its class table with these numbers.
        {"class number past the table", replaced(text, "class_id_reference=\"", "class_id_reference=\"9"),
         "names no class"},
        {"negative class number", replaced(text, "class_id_reference=\"", "class_id_reference=\"-"),
         "names no class"},
    };
    for (const Case &c : cases) {
        const std::string fault = readWithoutStructureCheck(c.text);
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << ": " << fault;
        EXPECT_NE(fault.find("(line "), std::string::npos) << c.name << ": " << fault;
    }
}

} // namespace
