/*
 * Answers each prompt with a Qt dialog that blocks the caller until the user is done; progress and
 * sound return at once instead. Qt reports a cancelled dialog in several ways (a false flag, an
 * invalid colour, an empty name), and the methods here turn these into the empty answers that
 * Prompts promises. Dialogs built here live on the stack for one call, except the progress dialog,
 * which lives inside the object handed to the caller.
 */
#include "common/QtPrompts.h"

#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QCoreApplication>
#include <QUrl>

namespace {

// Adapts QProgressDialog to Progress, so that commands report progress without knowing the widget.
class DialogProgress : public Progress {
public:
    DialogProgress(QWidget *parent, const QString &label, const QString &cancelText, int minimum, int maximum)
        : _dialog(label, cancelText, minimum, maximum, parent)
    {
        // Blocks input to the parent window while the command runs; it also makes setValue process
        // events, without which a click on Cancel would go unseen in a busy loop.
        _dialog.setWindowModality(Qt::WindowModal);
        // Qt otherwise waits four seconds before it shows the dialog.
        _dialog.setMinimumDuration(0);
    }

    // Events are handled inside this call, so other slots may run before it returns. By Qt's
    // defaults, reaching the maximum also resets and hides the dialog.
    void setValue(int value) override { _dialog.setValue(value); }
    void setLabelText(const QString &text) override { _dialog.setLabelText(text); }
    void setMaximum(int maximum) override { _dialog.setMaximum(maximum); }
    void setWindowTitle(const QString &title) override { _dialog.setWindowTitle(title); }
    bool wasCanceled() const override { return _dialog.wasCanceled(); }

private:
    // Held by value, so the dialog closes when the caller lets go of the Progress.
    QProgressDialog _dialog;
};

} // namespace

QtPrompts::QtPrompts() = default;

QtPrompts::~QtPrompts() = default;

QMessageBox::StandardButton QtPrompts::message(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                               const QString &text, QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    // NoButton matches no button of the box, which leaves the choice of default to Qt.
    box.setDefaultButton(defaultButton);
    box.exec();
    // No button when the box was ended from outside (the program closing).
    return box.standardButton(box.clickedButton());
}

QString QtPrompts::openFileName(QWidget *parent, const QString &caption, const QString &directory,
                                const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

QStringList QtPrompts::openFileNames(QWidget *parent, const QString &caption, const QString &directory,
                                     const QString &filter)
{
    return QFileDialog::getOpenFileNames(parent, caption, directory, filter);
}

QString QtPrompts::chooseSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                                      const QString &filter)
{
    QFileDialog dialog(parent, caption, directory, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog itself adds the suffix, so that it asks before replacing
    // the file that will really be written.
    dialog.setDefaultSuffix(filterSuffix(filter));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // The list holds the name with the default suffix already added, so saveFileName normally
    // finds nothing to complete.
    return dialog.selectedFiles().value(0);
}

QString QtPrompts::existingDirectory(QWidget *parent, const QString &caption, const QString &directory)
{
    return QFileDialog::getExistingDirectory(parent, caption, directory);
}

std::optional<QString> QtPrompts::text(QWidget *parent, const QString &title, const QString &label,
                                       const QString &initial)
{
    // The flag, not the text, tells a cancel apart: an empty line confirmed with OK is a real
    // answer.
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, title, label, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

std::optional<int> QtPrompts::integer(QWidget *parent, const QString &title, const QString &label, int value,
                                      int minimum, int maximum, int step)
{
    // On cancel getInt returns a number too, so only the flag can tell it from a chosen value.
    bool ok = false;
    const int answer = QInputDialog::getInt(parent, title, label, value, minimum, maximum, step, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

std::optional<double> QtPrompts::real(QWidget *parent, const QString &title, const QString &label,
                                      double value, double minimum, double maximum, int decimals)
{
    bool ok = false;
    const double answer = QInputDialog::getDouble(parent, title, label, value, minimum, maximum, decimals, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

std::optional<QString> QtPrompts::item(QWidget *parent, const QString &title, const QString &label,
                                       const QStringList &items, int current, bool editable)
{
    bool ok = false;
    const QString answer = QInputDialog::getItem(parent, title, label, items, current, editable, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

std::optional<QColor> QtPrompts::color(const QColor &initial, QWidget *parent, const QString &title,
                                       QColorDialog::ColorDialogOptions options)
{
    const QColor answer = QColorDialog::getColor(initial, parent, title, options);
    // getColor has no flag; an invalid colour is its sign of a cancel.
    if (!answer.isValid())
        return std::nullopt;
    return answer;
}

QAction *QtPrompts::execMenu(QMenu &menu, const QPoint &screenPos)
{
    // Returns null when the menu is closed without a choice.
    return menu.exec(screenPos);
}

int QtPrompts::execDialog(QDialog &dialog)
{
    return dialog.exec();
}

int QtPrompts::execPrintDialog(QPrinter &printer, QWidget *parent)
{
    // The dialog works on the caller's printer and stores the accepted settings there, so the
    // caller prints with the same object afterwards.
    QPrintDialog dialog(&printer, parent);
    return dialog.exec();
}

std::unique_ptr<Progress> QtPrompts::progress(QWidget *parent, const QString &label, const QString &cancelText,
                                              int minimum, int maximum)
{
    return std::make_unique<DialogProgress>(parent, label, cancelText, minimum, maximum);
}

void QtPrompts::playSound(const QString &fileName)
{
    // True on the first call, and again if the application has deleted the effect, since QPointer
    // then reads as null. The parent deletes the effect, so no destructor here does.
    if (!_sound)
        _sound = new QSoundEffect(QCoreApplication::instance());
    // One effect serves all calls, so a new sound takes the place of one still playing.
    _sound->setSource(QUrl::fromLocalFile(fileName));
    _sound->play();
}
