/*
 * Declares the Prompts implementation that opens real Qt windows, and which Prompts::current()
 * falls back on when nothing is installed. Callers work through the Prompts interface, whose
 * non-virtual helpers lead to the overrides here. The sound effect is the only state kept between
 * calls; the other methods start afresh each time.
 */
#ifndef VAXLOR_EDITOR_COMMON_QTPROMPTS_H
#define VAXLOR_EDITOR_COMMON_QTPROMPTS_H

#include "common/Prompts.h"

#include <QPointer>
#include <QSoundEffect>

/// The prompts of the running program: Qt's own dialogs and menus.
class QtPrompts : public Prompts {
public:
    QtPrompts();
    ~QtPrompts() override;
    // Prompts are passed around by reference and pointer, so a copy would be a second object that
    // current() does not know.
    QtPrompts(const QtPrompts &) = delete;
    QtPrompts &operator=(const QtPrompts &) = delete;

    QMessageBox::StandardButton message(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &directory,
                         const QString &filter) override;
    QStringList openFileNames(QWidget *parent, const QString &caption, const QString &directory,
                              const QString &filter) override;
    QString existingDirectory(QWidget *parent, const QString &caption, const QString &directory) override;
    // Nothing means cancelled, while an empty string is an answer; callers must test the optional
    // before the text.
    std::optional<QString> text(QWidget *parent, const QString &title, const QString &label,
                                const QString &initial) override;
    std::optional<int> integer(QWidget *parent, const QString &title, const QString &label, int value,
                               int minimum, int maximum, int step) override;
    std::optional<double> real(QWidget *parent, const QString &title, const QString &label, double value,
                               double minimum, double maximum, int decimals) override;
    std::optional<QString> item(QWidget *parent, const QString &title, const QString &label,
                                const QStringList &items, int current, bool editable) override;
    std::optional<QColor> color(const QColor &initial, QWidget *parent, const QString &title,
                                QColorDialog::ColorDialogOptions options) override;
    // The menu and its actions stay the caller's, so the returned action is valid only as long as
    // they are.
    QAction *execMenu(QMenu &menu, const QPoint &screenPos) override;
    int execDialog(QDialog &dialog) override;
    int execPrintDialog(QPrinter &printer, QWidget *parent) override;
    // The caller owns the result and ends the display by destroying it.
    std::unique_ptr<Progress> progress(QWidget *parent, const QString &label, const QString &cancelText,
                                       int minimum, int maximum) override;
    // Must run on the GUI thread while the application object exists, since that object becomes
    // the parent of the effect.
    void playSound(const QString &fileName) override;

protected:
    // Reached through saveFileName, which adds a missing suffix. The override gives the dialog
    // that suffix as well, so that the question about replacing a file concerns the final name.
    QString chooseSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                               const QString &filter) override;

private:
    // Kept so that a sound plays to its end after playSound returns; owned by
    // the application, which may go before these prompts do.
    QPointer<QSoundEffect> _sound;
};

#endif
