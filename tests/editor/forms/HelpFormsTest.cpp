/*
 * Checks the about, manual, fortune and web dialogs, both as they look when built and, for the
 * first three, as they react to their buttons. Tests that only read properties leave the dialog
 * hidden. Those about real heights or closing call show() first, because the layout is applied and
 * visibility changes only then. The last test runs the four forms through a shared check of their
 * translated texts.
 */
#include "editor/support/FormInspection.h"

#include "ui_DialogAbout.h"
#include "ui_fortuneDialog.h"
#include "ui_manualDialog.h"
#include "ui_webDialog.h"

#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

using vaxlor::test::BuiltForm;
using vaxlor::test::layoutItemNames;

namespace {

// QPixmap has no equality operator, so pictures are compared as images. Converting both sides to
// one format keeps a difference in pixel storage from counting as a difference in the picture.
QImage imageOf(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Compares the opening state with fixed values, and the two pictures with the resources they
// should come from.
TEST(AboutForm, ShowsTheSplashTheEmblemAndTheAboutText)
{
    BuiltForm<Ui_DialogAbout> form;
    auto &[dialog, ui] = form;

    EXPECT_EQ(dialog.objectName(), "DialogAbout");
    EXPECT_EQ(dialog.windowTitle(), "About Vaxlor");
    EXPECT_EQ(dialog.size(), QSize(439, 723));
    EXPECT_EQ(dialog.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    EXPECT_FALSE(dialog.isSizeGripEnabled());
    EXPECT_EQ(layoutItemNames(ui.verticalLayout), QStringList({"label", "horizontalLayout_2", "textEdit"}));
    EXPECT_EQ(layoutItemNames(ui.horizontalLayout_2), QStringList({"label_2", "okButton"}));

    EXPECT_EQ(imageOf(ui.label->pixmap()), imageOf(QPixmap(":/Image/images/splash.png")));
    EXPECT_EQ(imageOf(ui.label_2->pixmap()), imageOf(QPixmap(":/Image/images/pelta_color.png")));
    EXPECT_TRUE(ui.label->text().isEmpty());
    EXPECT_EQ(ui.label->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);

    EXPECT_EQ(ui.okButton->text(), "OK");
    // Key_Return is the main return key. Qt has a separate Key_Enter for the one on the keypad,
    // which this shortcut doesn't include.
    EXPECT_EQ(ui.okButton->shortcut(), QKeySequence(Qt::Key_Return));
    EXPECT_FALSE(ui.okButton->icon().isNull());
    EXPECT_EQ(ui.okButton->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);

    EXPECT_TRUE(ui.textEdit->openExternalLinks());
    const QString text = ui.textEdit->toPlainText();
    EXPECT_TRUE(text.contains("Authors:"));
    // Plain text drops link targets, so the check for a link has to look at the HTML.
    EXPECT_TRUE(ui.textEdit->toHtml().contains("<a href=\"https://"));
}

// The action belongs to the dialog, which deletes it, but it has been added to no widget or menu.
TEST(AboutForm, HasAnOkActionThatStandsNowhere)
{
    BuiltForm<Ui_DialogAbout> form;
    auto &[dialog, ui] = form;
    EXPECT_EQ(ui.actionOK->parent(), &dialog);
    EXPECT_EQ(ui.actionOK->text(), "OK");
    EXPECT_FALSE(ui.actionOK->icon().isNull());
    EXPECT_TRUE(ui.actionOK->associatedObjects().isEmpty());
}

TEST(AboutForm, TheOkButtonKeepsTheHeightOfAButtonBesideTheEmblem)
{
    BuiltForm<Ui_DialogAbout> form;
    auto &[dialog, ui] = form;
    // The layout gives the widgets their final sizes when the dialog is shown, so the heights mean
    // nothing before this call.
    dialog.show();
    EXPECT_EQ(ui.okButton->height(), ui.okButton->sizeHint().height());
    // Shows that the row is much taller than the button. Otherwise the check above could pass just
    // because there was no room to stretch.
    EXPECT_GT(ui.label_2->height(), 2 * ui.okButton->height()) << "the emblem beside it is much taller";
}

TEST(AboutForm, ClosesAsSoonAsOkIsPressed)
{
    BuiltForm<Ui_DialogAbout> form;
    auto &[dialog, ui] = form;
    dialog.show();
    // Sends a press without a release. A button reports a click only on release, so the dialog
    // must react to the press itself to be hidden by the next line.
    QTest::mousePress(ui.okButton, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // Ends the press, so that no mouse button stays down after the test.
    QTest::mouseRelease(ui.okButton, Qt::LeftButton);
}

// Reads the opening state first and closes the dialog last, since the closing check needs it to be
// visible beforehand.
TEST(ManualForm, StartsEmptyAndClosesWithItsButton)
{
    BuiltForm<Ui_manualDialog> form;
    auto &[dialog, ui] = form;

    EXPECT_EQ(dialog.objectName(), "manualDialog");
    EXPECT_EQ(dialog.windowTitle(), "Vaxlor Manual");
    EXPECT_EQ(dialog.size(), QSize(551, 631));
    EXPECT_EQ(dialog.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(dialog.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_FALSE(dialog.windowIcon().isNull());
    EXPECT_EQ(layoutItemNames(ui.verticalLayout), QStringList({"textBrowser", "closeButton"}));
    EXPECT_TRUE(ui.textBrowser->toPlainText().isEmpty());
    EXPECT_EQ(ui.closeButton->text(), "Close");
    EXPECT_FALSE(ui.closeButton->icon().isNull());

    dialog.show();
    ui.closeButton->click();
    EXPECT_FALSE(dialog.isVisible());
}

TEST(FortuneForm, ShowsThePictureAtItsOwnSizeBesideTheText)
{
    BuiltForm<Ui_fortuneDialog> form;
    auto &[dialog, ui] = form;

    EXPECT_EQ(dialog.objectName(), "fortuneDialog");
    EXPECT_EQ(dialog.windowTitle(), "Fortune");
    EXPECT_EQ(dialog.size(), QSize(519, 268));
    EXPECT_FALSE(dialog.windowIcon().isNull());
    EXPECT_EQ(layoutItemNames(ui.verticalLayout), QStringList({"horizontalLayout_2", "horizontalLayout"}));
    EXPECT_EQ(layoutItemNames(ui.horizontalLayout_2), QStringList({"label", "textEdit"}));
    EXPECT_EQ(layoutItemNames(ui.horizontalLayout), QStringList({"nextFortune", "buttonBox"}));

    EXPECT_FALSE(ui.label->pixmap().isNull());
    // Without scaled contents the label draws the picture at its own size, however large the label
    // becomes.
    EXPECT_FALSE(ui.label->hasScaledContents());
    EXPECT_FALSE(ui.textEdit->isReadOnly());
    EXPECT_TRUE(ui.textEdit->toPlainText().isEmpty());
    EXPECT_EQ(ui.nextFortune->text(), "Next Fortune !");
    EXPECT_FALSE(ui.nextFortune->icon().isNull());
    EXPECT_EQ(ui.buttonBox->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

// Runs both closing buttons through the same steps and presses nextFortune before each, to show
// that it leaves the dialog open.
TEST(FortuneForm, OkAcceptsCancelRejectsAndNextFortuneDoesNothingYet)
{
    const std::pair<QDialogButtonBox::StandardButton, int> cases[] = {
        {QDialogButtonBox::Ok, QDialog::Accepted},
        {QDialogButtonBox::Cancel, QDialog::Rejected},
    };
    for (const auto &[which, result] : cases) {
        // Each case needs a new dialog, because the first one has been closed and has its result
        // set.
        QDialog dialog;
        Ui_fortuneDialog ui;
        ui.setupUi(&dialog);
        dialog.show();
        ui.nextFortune->click();
        EXPECT_TRUE(dialog.isVisible());
        // A new dialog already has the result 0, which equals Rejected. Setting -1, which is
        // neither outcome, proves that the button wrote the value, for Cancel as well as for Ok.
        dialog.setResult(-1);
        ui.buttonBox->button(which)->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), result);
    }
}

// The page address is compared as a URL, and about:blank needs no network.
TEST(WebForm, ShowsABlankPageInAnExpandingView)
{
    BuiltForm<Ui_webDialog> form;
    auto &[dialog, ui] = form;

    EXPECT_EQ(dialog.objectName(), "webDialog");
    EXPECT_EQ(dialog.windowTitle(), "PELTA WebSite");
    EXPECT_EQ(dialog.size(), QSize(997, 538));
    EXPECT_EQ(dialog.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(layoutItemNames(ui.horizontalLayout), QStringList({"webView"}));
    EXPECT_EQ(ui.webView->url(), QUrl("about:blank"));
    EXPECT_EQ(ui.webView->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
}

// The context passed for each form is the same string as the object name that the tests above
// expect of its dialog, so renaming a form means changing both.
TEST(HelpForms, EveryTextGoesThroughTranslationInTheFormsContext)
{
    vaxlor::test::expectTextsTranslatedInContext<Ui_DialogAbout>("DialogAbout");
    vaxlor::test::expectTextsTranslatedInContext<Ui_manualDialog>("manualDialog");
    vaxlor::test::expectTextsTranslatedInContext<Ui_fortuneDialog>("fortuneDialog");
    vaxlor::test::expectTextsTranslatedInContext<Ui_webDialog>("webDialog");
}

} // namespace
