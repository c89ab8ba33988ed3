#include "wizard/IPXACT_Wizard.h"

#include "wizard/IPXACTModelInference.h"

#include "WizardFixture.h"

#include <QRadioButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace vaxlor::test;

/// How many graphs the wizard holds.
int heldGraphs(const IPXACT_Wizard &w)
{
    const void *graphs[] = {w._graphMG,         w._graphMGCapacity,         w._graphSDF,  w._graphUniformSDF,
                            w._graphSDFCapacity, w._graphUniformSDFCapacity, w._graphLID, w._graphKMEG};
    int held = 0;
    for (const void *graph : graphs)
        held += graph != nullptr;
    return held;
}

using WizardGeneration = WizardTest;

TEST_F(WizardGeneration, WithoutAChosenKindAWarningSaysNoGraphWasCreated)
{
    addDocuments(markedGraphPipeline());
    check().checkButton()->click();
    end().vaxlorButton()->click();
    EXPECT_EQ(heldGraphs(wizard), 0);
    EXPECT_EQ(wizard._generatedFile, "");
    EXPECT_EQ(err(), "Issue in void EndPage::generate2() --> creation of graph failed\n");
    ASSERT_EQ(prompts.shown("warning").size(), 1u);
    EXPECT_EQ(prompts.shown("warning").front().title, "Import from IPXACT");
    EXPECT_TRUE(prompts.shown("warning").front().text.contains("no graph was created"));
}

TEST_F(WizardGeneration, BeforeAnyCheckThereIsNoDesignToBuild)
{
    model().button(WizardKind::MG)->click();
    end().legacyButton()->click();
    EXPECT_EQ(heldGraphs(wizard), 0);
    EXPECT_EQ(wizard._generatedFile, "");
    EXPECT_EQ(err(), "Issue in void EndPage::generate() --> creation of graph failed\n");
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(std::filesystem::is_empty(work.path()));
}

TEST_F(WizardGeneration, PagesOutsideAWizardSaySo)
{
    EndPage2 end;
    end.legacyButton()->click();
    end.vaxlorButton()->click();
    ModelPage model;
    model.suggestButton()->click();
    EXPECT_EQ(err(),
              "Issue in void EndPage::generate()  \n"
              "Issue in void EndPage::generate2()  \n"
              " SORRY: void ModelPage::updateKind() : cannot cast IPXACT_Wizard *t = (IPXACT_Wizard*)wizard(); \n");
}

} // namespace
