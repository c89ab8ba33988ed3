/*
 * Runs a table of filters and typed names through the current prompts' save dialog and compares
 * the returned name. The scripted prompts supply the typed name, so no window opens. Each case
 * builds its own, so no queued answer reaches the next one.
 */
#include "common/Prompts.h"

#include "editor/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

using namespace vaxlor::test;

namespace {

TEST(Prompts, ANameWithoutSuffixTakesTheSuffixOfTheOnlyKindOfFileTheFilterLists)
{
    // The first pattern of a single filter supplies the suffix: "page" becomes "page.html". A
    // different suffix such as ".v2" is kept, a dot in a folder name does not count as one, and a
    // trailing dot is not doubled.
    const struct {
        const char *filter;
        const char *typed;
        const char *saved;
    } cases[] = {
        {"Vaxlor file (*.vaxlor)", "/work/ring", "/work/ring.vaxlor"},
        {"Vaxlor file (*.vaxlor)", "/work/ring.vaxlor", "/work/ring.vaxlor"},
        {"Vaxlor file (*.vaxlor)", "/work/ring.v2", "/work/ring.v2"},
        {"Vaxlor file (*.vaxlor)", "/work/my.drawings/ring", "/work/my.drawings/ring.vaxlor"},
        {"Vaxlor file (*.vaxlor)", "/work/ring.", "/work/ring.vaxlor"},
        {"PNG (*.png)", "picture", "picture.png"},
        {"HTML (*.html *.htm)", "page", "page.html"},
        {"*.dot", "graph", "graph.dot"},
        // Any name is listed, or several kinds are offered: the name stays.
        {"TXT (*.txt *)", "notes", "notes"},
        {"All (*.*)", "notes", "notes"},
        {"PNG (*.png);;JPEG (*.jpg)", "picture", "picture"},
        {"", "untitled", "untitled"},
        // A cancelled dialog stays cancelled.
        {"Vaxlor file (*.vaxlor)", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " / " + c.typed);
        ScriptedPrompts prompts;
        prompts.answerFileName(QString::fromUtf8(c.typed));
        EXPECT_EQ(Prompts::current().saveFileName(nullptr, "Save", QString(), QString::fromUtf8(c.filter)),
                  QString::fromUtf8(c.saved));
    }
}

} // namespace
