/*
 * Drives real Qt dialogs without a user. Each blocking prompt is preceded by a call that queues an
 * action; the dialog's own event loop then runs that action, which inspects the window and closes
 * it so that the prompt can return. The progress test needs no such action, since its prompt
 * returns an object at once.
 */
#include "common/QtPrompts.h"

#include "support/TestEnvironment.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

/// Acts on the modal window that the next prompt opens, once it is open.
void whenModalOpens(std::function<void(QWidget &)> act)
{
    // A zero timer fires only when an event loop runs, here the one inside the modal dialog. It
    // must therefore be queued before the prompt is called. The action is captured by value
    // because this function has returned by then.
    QTimer::singleShot(0, [act] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(*modal);
    });
}

TEST(QtPrompts, MessageBoxAnswersTheButtonClicked)
{
    QtPrompts prompts;
    whenModalOpens([](QWidget &modal) {
        // A cast to a reference throws if another kind of window opened, so a wrong dialog cannot
        // pass unnoticed.
        auto &box = dynamic_cast<QMessageBox &>(modal);
        EXPECT_EQ(box.windowTitle(), "Title");
        EXPECT_EQ(box.text(), "Question?");
        box.button(QMessageBox::No)->click();
    });
    EXPECT_EQ(prompts.question(nullptr, "Title", "Question?"), QMessageBox::No);
}

TEST(QtPrompts, DialogRunsModallyAndAnswersItsResult)
{
    QtPrompts prompts;
    QDialog dialog;
    whenModalOpens([&dialog](QWidget &modal) {
        EXPECT_EQ(&modal, &dialog);
        dialog.accept();
    });
    EXPECT_EQ(prompts.execDialog(dialog), QDialog::Accepted);
}

TEST(QtPrompts, ColourDialogAnswersTheChoiceOrNothing)
{
    QtPrompts prompts;
    whenModalOpens([](QWidget &modal) {
        auto &dialog = dynamic_cast<QColorDialog &>(modal);
        EXPECT_TRUE(dialog.testOption(QColorDialog::ShowAlphaChannel));
        // Alpha 40 differs from the opaque default, so losing the alpha channel would fail the
        // comparison.
        dialog.setCurrentColor(QColor(10, 20, 30, 40));
        dialog.accept();
    });
    EXPECT_EQ(prompts.color(Qt::red, nullptr, QString(), QColorDialog::ShowAlphaChannel), QColor(10, 20, 30, 40));

    // Rejecting must give no colour at all, not the initial red.
    whenModalOpens([](QWidget &modal) { dynamic_cast<QDialog &>(modal).reject(); });
    EXPECT_EQ(prompts.color(Qt::red, nullptr, QString(), QColorDialog::ShowAlphaChannel), std::nullopt);
}

TEST(QtPrompts, TheSaveDialogItselfAddsTheSuffixOfItsOnlyFilter)
{
    const vaxlor::test::TempDir dir;
    // Typed without a suffix, so the one in the result can only come from the dialog.
    const QString typed = QString::fromStdString(dir.file("ring").string());
    QtPrompts prompts;
    whenModalOpens([&typed](QWidget &modal) {
        auto &dialog = dynamic_cast<QFileDialog &>(modal);
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.defaultSuffix(), "vaxlor");
        dialog.selectFile(typed);
        // As the Save button does: the dialog's own checks run.
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    EXPECT_EQ(prompts.saveFileName(nullptr, "Save file as", QString(), "Vaxlor file (*.vaxlor)"),
              typed + ".vaxlor");
}

TEST(QtPrompts, ProgressReportsNoCancelOfItsOwn)
{
    QtPrompts prompts;
    std::unique_ptr<Progress> progress = prompts.progress(nullptr, "Reading", "Cancel", 0, 10);
    // Half of the range 0 to 10, so the progress has not reached its end when cancellation is
    // queried.
    progress->setValue(5);
    progress->setLabelText("Still reading");
    EXPECT_FALSE(progress->wasCanceled());
}

} // namespace
