/*
 * Gives scene tests shortcuts for building scenes, working a properties dialog and capturing log
 * output. editProperties queues a script with ScriptedPrompts and then opens the item's dialog;
 * the field, entry and click helpers are meant for use inside that script. They find widgets
 * through child, which fails the test on a missing one, and then do nothing or return a fallback.
 */
#include "editor/support/SceneFixtures.h"

#include "editor/support/ScriptedPrompts.h"
#include "scene/DiagramDialogInterface.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramScene.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace vaxlor::test {

QString pathIn(const TempDir &dir, const char *name)
{
    return QString::fromStdString(dir.file(name).string());
}

DiagramItemRect *addRegisteredRect(DiagramScene &scene, const QRectF &rect)
{
    auto *item = new DiagramItemRect(rect);
    scene.addItem(item);
    scene.addDiagramItem(item);
    return item;
}

void activate(QGraphicsScene &scene)
{
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&scene, &activation);
}

DebugCapture::DebugCapture()
    : _previous(qInstallMessageHandler(&DebugCapture::record))
{
}

DebugCapture::~DebugCapture()
{
    qInstallMessageHandler(_previous);
    lines().clear();
}

// Static because Qt's message handler is a plain function with no object to reach, so all captures
// share one list.
QStringList &DebugCapture::lines()
{
    static QStringList captured;
    return captured;
}

// Takes messages of every type and does not pass them on to the previous handler.
void DebugCapture::record(QtMsgType, const QMessageLogContext &, const QString &message)
{
    lines().append(message);
}

const DialogEdit leaveDialogAlone = [](QDialog &) {};

void editProperties(DiagramDialogInterface &item, ScriptedPrompts &prompts, const DialogEdit &edit, int result)
{
    // Queued before showDialog, which needs the answer while it runs. The edit is held by
    // reference and must be used before this function returns.
    prompts.answerDialog([&edit, result](QDialog &dialog) {
        edit(dialog);
        return result;
    });
    item.showDialog();
}

QString fieldText(const QDialog &dialog, const char *name)
{
    const auto *field = child<QLineEdit>(dialog, name);
    return field ? field->text() : QString();
}

void setField(const QDialog &dialog, const char *name, const QString &text)
{
    if (auto *field = child<QLineEdit>(dialog, name))
        field->setText(text);
}

int selectedEntry(const QDialog &dialog, const char *name)
{
    const auto *combo = child<QComboBox>(dialog, name);
    // -2 marks a missing combo, as -1 already means that nothing is selected.
    return combo ? combo->currentIndex() : -2;
}

void selectEntry(const QDialog &dialog, const char *name, int index)
{
    if (auto *combo = child<QComboBox>(dialog, name))
        combo->setCurrentIndex(index);
}

void click(const QDialog &dialog, const char *name)
{
    if (auto *button = child<QPushButton>(dialog, name))
        button->click();
}

} // namespace vaxlor::test
