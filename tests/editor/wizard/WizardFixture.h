#ifndef VAXLOR_TESTS_EDITOR_WIZARD_WIZARDFIXTURE_H
#define VAXLOR_TESTS_EDITOR_WIZARD_WIZARDFIXTURE_H

#include "wizard/CheckPage.h"
#include "wizard/EndPage2.h"
#include "wizard/FilePage.h"
#include "wizard/IPXACT_Wizard.h"
#include "wizard/IntroPage.h"
#include "wizard/ModelPage.h"

#include "editor/support/ScriptedPrompts.h"
#include "readers/BuilderFixtures.h"
#include "support/TestEnvironment.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace vaxlor::test {

/// A wizard run in a temporary working directory with scripted prompts and
/// the console captured.
class WizardTest : public ::testing::Test {
protected:
    WizardTest() : _cwd(work.path()), _out(std::cout), _err(std::cerr) {}

    IntroPage &intro() { return *qobject_cast<IntroPage *>(wizard.page(IPXACT_Wizard::IntroPageId)); }
    FilePage &files() { return *qobject_cast<FilePage *>(wizard.page(IPXACT_Wizard::FilePageId)); }
    CheckPage &check() { return *qobject_cast<CheckPage *>(wizard.page(IPXACT_Wizard::CheckPageId)); }
    ModelPage &model() { return *qobject_cast<ModelPage *>(wizard.page(IPXACT_Wizard::ModelPageId)); }
    EndPage2 &end() { return *qobject_cast<EndPage2 *>(wizard.page(IPXACT_Wizard::EndPageId)); }

    /// Adds the files through the file page's dialog.
    void addFiles(const std::vector<std::string> &paths)
    {
        QStringList names;
        for (const std::string &path : paths)
            names << QString::fromStdString(path);
        prompts.answerFileNames(names);
        files().addButton()->click();
    }

    /// Writes the documents into the input directory and adds them.
    void addDocuments(const std::vector<std::pair<std::string, std::string>> &documents)
    {
        addFiles(writeFiles(input, documents));
    }

    std::string err() const { return _err.text(); }

    TempDir work;
    TempDir input;
    ScriptedPrompts prompts;
    IPXACT_Wizard wizard;

private:
    ScopedWorkingDirectory _cwd;
    StreamCapture _out;
    StreamCapture _err;
};

/// The pipeline with plain computations at both ends, which makes it a
/// marked graph.
inline std::vector<std::pair<std::string, std::string>> markedGraphPipeline()
{
    auto files = PipelineFixture::files();
    files[1].second = componentXml("producer", busInterfaceXml("out0", "spirit:master"), wirePortXml("out0", "out"),
                                   typeXml("computation"));
    files[3].second = componentXml("consumer", busInterfaceXml("in0", "spirit:slave"), wirePortXml("in0", "in"),
                                   typeXml("computation"));
    return files;
}

} // namespace vaxlor::test

#endif
