// The text, SVG picture and pixmap tools: one click places the item, and a
// picture tool whose file choice is cancelled or fails places nothing.

#include "editor/support/SceneFixtures.h"
#include "editor/support/SceneInput.h"
#include "editor/support/ScriptedPrompts.h"
#include "scene/DiagramItemPixmap.h"
#include "scene/DiagramItemSvg.h"
#include "scene/DiagramItemText.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace vaxlor::test;

namespace {

// Shift and Control are held during the click, which the text tool has to ignore. The picture
// tools differ here: for them a modified click asks for no file.
TEST(PictureAndTextTools, TextToolPlacesAFocusedEditableTextWhateverTheModifiers)
{
    DiagramScene scene;
    activate(scene);
    Pointer mouse(scene);
    scene.mode->setMode(EditingMode::Text);
    mouse.click(QPointF(30, 40), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);

    // The size is asserted rather than expected, because calling front() on an empty vector is
    // undefined.
    ASSERT_EQ(scene.diagramItems().size(), 1u);
    auto *text = dynamic_cast<DiagramItemText *>(scene.diagramItems().front());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("EDIT ME"));
    EXPECT_EQ(text->defaultTextColor(), QColor(Qt::black));
    EXPECT_EQ(text->pos(), QPointF(30, 40));
    EXPECT_EQ(text->textInteractionFlags(), Qt::TextEditorInteraction);
    EXPECT_EQ(scene.focusItem(), text);

    // The key goes to the scene and not to the item. A graphics scene passes key events on to its
    // focus item, so the letter arrives only if the placed text really holds the focus.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(&scene, &typed);
    EXPECT_TRUE(text->toPlainText().contains(QLatin1Char('x')));
    // A right click elsewhere must leave the count at one: placing a text belongs to the left
    // button.
    mouse.click(QPointF(90, 40), Qt::RightButton);
    EXPECT_EQ(scene.diagramItems().size(), 1u);
}

// Each TEST_P below runs once per editing mode given at the end of the file, and GetParam() is
// that mode.
class PictureTools : public ::testing::TestWithParam<int> {
protected:
    /// A file that the tool of the mode reads.
    QString pictureFile()
    {
        // Both branches make a blue picture of 16 by 8. The checks are EXPECT_TRUE because an
        // ASSERT macro returns without a value, which a function returning QString cannot do.
        if (GetParam() == EditingMode::Pixmap) {
            QImage image(QSize(16, 8), QImage::Format_ARGB32);
            image.fill(Qt::blue);
            const QString name = pathIn(dir, "picture.png");
            EXPECT_TRUE(image.save(name, "PNG"));
            return name;
        }
        const QString name = pathIn(dir, "picture.svg");
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='8'>"
                   "<rect width='16' height='8' fill='blue'/></svg>");
        // QFile buffers its writes. The file object closes as the function returns, so the content
        // is on disk before the tool opens it.
        return name;
    }

    QString placedFile() const
    {
        // Needs at least one registered item, so callers assert the count first.
        const DiagramItem *item = scene.diagramItems().front();
        if (auto *pixmap = dynamic_cast<const DiagramItemPixmap *>(item))
            return pixmap->filename();
        // The cast is to a reference: an item of neither type throws std::bad_cast and fails the
        // test, where a pointer cast would give null.
        return dynamic_cast<const DiagramItemSvg &>(*item).filename();
    }

    TempDir dir;
    DiagramScene scene;
    // Built from the scene, so it has to stay declared after it.
    Pointer mouse{scene};
};

TEST_P(PictureTools, PlacesThePictureOfTheChosenFileAtTheClick)
{
    ScriptedPrompts prompts;
    const QString file = pictureFile();
    // The answer is queued before the click, since the tool asks for the name while it handles the
    // click.
    prompts.answerFileName(file);
    scene.mode->setMode(GetParam());
    mouse.click(QPointF(50, 60));

    ASSERT_EQ(scene.diagramItems().size(), 1u);
    EXPECT_EQ(placedFile(), file);
    EXPECT_EQ(scene.diagramItems().front()->graphicsItem()->pos(), QPointF(50, 60));
    // This counts graphics items, not registered ones, so a helper item left behind in the scene
    // would show up here.
    EXPECT_EQ(scene.items().size(), 1);
    EXPECT_EQ(scene.pressPos, QPointF(50, 60));
}

TEST_P(PictureTools, ACancelledOrFailedFileChoicePlacesNothing)
{
    ScriptedPrompts prompts;
    // The answers are used in order: the first click gets the empty name of a cancelled choice,
    // the second a path at which no file was created.
    prompts.answerFileName(QString());
    prompts.answerFileName(pathIn(dir, "missing.file"));
    scene.mode->setMode(GetParam());
    mouse.click(QPointF(50, 60));
    mouse.click(QPointF(50, 60));
    EXPECT_TRUE(scene.diagramItems().empty());
    EXPECT_TRUE(scene.items().isEmpty());
    // One warning for two clicks, so a cancelled choice and a failed one are not treated alike.
    EXPECT_EQ(prompts.shown("warning").size(), 1u);
}

TEST_P(PictureTools, ModifiersAndOtherButtonsAskForNothing)
{
    ScriptedPrompts prompts;
    scene.mode->setMode(GetParam());
    mouse.click(QPointF(50, 60), Qt::LeftButton, Qt::ShiftModifier);
    mouse.click(QPointF(50, 60), Qt::RightButton);
    // No kind is named, so a prompt of any recorded kind would fail the test.
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(scene.diagramItems().empty());
}

INSTANTIATE_TEST_SUITE_P(SvgAndPixmap, PictureTools, ::testing::Values(EditingMode::Svg, EditingMode::Pixmap));

} // namespace
