/*
 * Keeps the folders of the source tree layered by scanning their quoted includes against a list of
 * permitted prefixes per folder. The first test runs the scanner on small trees written to a
 * temporary directory, which fixes what counts as a crossing; the second runs it on the real
 * sources with the rules of sourceTreeRules().
 */
#include "support/IncludeLayering.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using vaxlor::test::findIncludeCrossings;
using vaxlor::test::IncludeCrossing;
using vaxlor::test::LayerRule;

// The first list is taken by value, so the caller's list stays as it was and can be extended again
// for another rule.
std::vector<std::string> with(std::vector<std::string> prefixes, const std::vector<std::string> &more)
{
    prefixes.insert(prefixes.end(), more.begin(), more.end());
    return prefixes;
}

// Each folder includes itself and the layers below it, nothing above or beside.
std::vector<LayerRule> sourceTreeRules()
{
    const std::vector<std::string> lib = {"support/", "model/", "analysis/", "readers/", "writers/"};
    // Scene and items share one list and may include each other.
    const std::vector<std::string> sceneLayer = with({"scene/", "items/", "common/", "engine/"}, lib);
    // An entry may also be a full header path: the writers get that one reader header and no
    // other. The archive and wizard lists leave out engine/, though the scene they build on has
    // it.
    return {
        {"lib/support", {"support/"}},
        // Graphs keep their equalization record, hence analysis.
        {"lib/model", {"model/", "analysis/", "support/"}},
        {"lib/analysis", {"analysis/", "model/", "support/"}},
        {"lib/readers", {"readers/", "model/", "analysis/", "support/"}},
        // The SDF3 writer writes the records that the SDF3 reader builds.
        {"lib/writers", {"writers/", "model/", "analysis/", "support/", "readers/SDF3_Records.h"}},
        {"editor/common", {"common/"}},
        {"editor/engine", with({"engine/"}, lib)},
        {"editor/scene", sceneLayer},
        {"editor/items", sceneLayer},
        {"editor/archive", with({"archive/", "scene/", "items/", "common/"}, lib)},
        {"editor/wizard", with({"wizard/", "archive/", "scene/", "items/", "common/"}, lib)},
        {"editor/app", with({"app/", "wizard/", "archive/", "scene/", "items/", "engine/", "common/"}, lib)},
    };
}

void writeFile(const std::filesystem::path &file, const std::string &text)
{
    // An output stream creates no folders, so the parents must exist first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(IncludeLayering, ReportsExactlyTheIncludesThatReachOutsideTheirLayer)
{
    const std::vector<LayerRule> rules = {
        {"editor/scene", {"scene/", "common/"}},
        {"editor/app", {"app/", "scene/", "common/"}},
    };
    // An expected crossing holds the file, the line counted from 1 with blank lines included, and
    // the include. The last case also fixes what is skipped: commented-out includes, a .txt file
    // and a folder without a rule. A nested folder falls under its parent's rule.
    const struct Case {
        const char *name;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<IncludeCrossing> expected;
    } cases[] = {
        {"every include inside its layer",
         {{"editor/scene/A.cpp", "#include \"scene/A.h\"\n#include \"common/Prompts.h\"\n#include \"ui_a.h\"\n"
                                 "#include <QString>\n"},
          {"editor/app/B.cpp", "#include \"scene/A.h\"\n#include \"app/B.h\"\n"}},
         {}},
        {"an upward include",
         {{"editor/scene/A.cpp", "#include \"scene/A.h\"\n\n#include \"app/B.h\"\n"},
          {"editor/app/B.h", "#include \"scene/A.h\"\n"}},
         {{"editor/scene/A.cpp", 3, "app/B.h"}}},
        {"spaced directives and nested folders",
         {{"editor/scene/deep/C.tpp", "// #include \"app/Comment.h\"\n#  include  \"app/C.h\"\n"},
          {"editor/scene/D.h", "#include \"model/D.h\"\n"},
          {"editor/scene/notes.txt", "#include \"app/Text.h\"\n"},
          {"lib/model/E.h", "#include \"app/NoRule.h\"\n"}},
         {{"editor/scene/D.h", 1, "model/D.h"}, {"editor/scene/deep/C.tpp", 2, "app/C.h"}}},
    };
    for (const Case &c : cases) {
        // A new tree for each case keeps the files of one from being reported in the next.
        const vaxlor::test::TempDir tree;
        for (const auto &[file, text] : c.files)
            writeFile(tree.path() / file, text);
        EXPECT_EQ(findIncludeCrossings(tree.path(), rules), c.expected) << c.name;
    }
}

TEST(IncludeLayering, SourceTreeIncludesOnlyLowerLayers)
{
    const std::filesystem::path root = VAXLOR_SOURCE_DIR;
    const std::vector<LayerRule> rules = sourceTreeRules();
    // A folder that does not exist yields no crossings, as the case without an editor/app folder
    // shows. A renamed folder would thus pass unnoticed without this check.
    for (const LayerRule &rule : rules)
        ASSERT_TRUE(std::filesystem::is_directory(root / rule.folder)) << rule.folder;
    // Comparing with an empty list, not just testing for emptiness, makes a failure show the
    // crossings.
    EXPECT_EQ(findIncludeCrossings(root, rules), std::vector<IncludeCrossing>());
}

} // namespace
