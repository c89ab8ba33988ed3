#ifndef VAXLOR_EDITOR_COMMON_PROMPTS_H
#define VAXLOR_EDITOR_COMMON_PROMPTS_H

#include <QColor>
#include <QColorDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QAction;
class QDialog;
class QMenu;
class QPoint;
class QPrinter;
class QWidget;

/// A running progress indication, as a long command reports it.
class Progress {
public:
    virtual ~Progress();
    virtual void setValue(int value) = 0;
    virtual void setLabelText(const QString &text) = 0;
    /// A command in phases gives each phase its own range, from 0.
    virtual void setMaximum(int maximum) = 0;
    virtual void setWindowTitle(const QString &title) = 0;
    virtual bool wasCanceled() const = 0;
};

/// Everything in the editor that waits for the user goes through here:
/// message boxes, file, input and colour dialogs, context menus, the modal
/// run of any dialog (item properties, wizards), progress dialogs, the print
/// dialog and sounds. The program uses the Qt implementation; tests install a
/// scripted one, so every command runs headless with answers given in advance.
class Prompts {
public:
    virtual ~Prompts();

    /// The installed prompts, or the Qt ones when none is installed.
    static Prompts &current();
    /// Makes prompts current (null: the Qt ones again); returns the one it replaces.
    static Prompts *install(Prompts *prompts);

    virtual QMessageBox::StandardButton message(QMessageBox::Icon icon, QWidget *parent,
                                                const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton) = 0;

    QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    QMessageBox::StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                         QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                         QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                         QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    /// File choices answer an empty name (or list) when the user cancels.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &directory,
                                 const QString &filter) = 0;
    virtual QStringList openFileNames(QWidget *parent, const QString &caption, const QString &directory,
                                      const QString &filter) = 0;
    /// A name without a suffix, chosen in a dialog with one filter for one
    /// kind of file, takes that filter's suffix: the file must be one that
    /// the matching open dialog lists.
    QString saveFileName(QWidget *parent, const QString &caption, const QString &directory, const QString &filter);
    virtual QString existingDirectory(QWidget *parent, const QString &caption, const QString &directory) = 0;

    /// Input dialogs answer nothing when the user cancels.
    virtual std::optional<QString> text(QWidget *parent, const QString &title, const QString &label,
                                        const QString &initial) = 0;
    virtual std::optional<int> integer(QWidget *parent, const QString &title, const QString &label,
                                       int value, int minimum, int maximum, int step) = 0;
    virtual std::optional<double> real(QWidget *parent, const QString &title, const QString &label,
                                       double value, double minimum, double maximum, int decimals) = 0;
    virtual std::optional<QString> item(QWidget *parent, const QString &title, const QString &label,
                                        const QStringList &items, int current, bool editable) = 0;

    /// The colour chosen, or nothing when the user cancels.
    virtual std::optional<QColor> color(const QColor &initial, QWidget *parent, const QString &title,
                                        QColorDialog::ColorDialogOptions options) = 0;

    /// Runs a context menu at a screen position; the action chosen, or null.
    virtual QAction *execMenu(QMenu &menu, const QPoint &screenPos) = 0;
    /// Runs a dialog modally (item properties, wizards, result views); its result code.
    virtual int execDialog(QDialog &dialog) = 0;
    /// Runs the print dialog on a printer; its result code.
    virtual int execPrintDialog(QPrinter &printer, QWidget *parent) = 0;
    /// Opens a modal progress indication that lasts as long as the object.
    virtual std::unique_ptr<Progress> progress(QWidget *parent, const QString &label,
                                               const QString &cancelText, int minimum, int maximum) = 0;
    /// Plays a sound file without waiting for it to end.
    virtual void playSound(const QString &fileName) = 0;

    /// The suffix ("vaxlor") of a filter that lists one kind of file
    /// ("Vaxlor file (*.vaxlor)": its first pattern); empty for several
    /// filters, or one that also lists any name.
    static QString filterSuffix(const QString &filter);

protected:
    /// The save dialog itself: the name as the user gave it, or empty.
    virtual QString chooseSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                                       const QString &filter) = 0;
};

#endif
