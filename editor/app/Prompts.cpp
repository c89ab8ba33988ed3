/*
 * Gives callers the one object that asks the user things: a replacement if one is installed,
 * otherwise a Qt-backed default. The four severity helpers differ just in the icon they pass to
 * message(), so what message() does decides them all. The slot only borrows a replacement, which
 * must stay alive for as long as it is installed.
 */
#include "app/Prompts.h"

#include "app/QtPrompts.h"

namespace {

// The editor runs on one GUI thread, so one slot for the installed prompts
// serves every caller; items and windows reach it without being handed it.
Prompts *installedPrompts = nullptr;

} // namespace

Progress::~Progress() = default;

Prompts::~Prompts() = default;

Prompts &Prompts::current()
{
    if (installedPrompts)
        return *installedPrompts;
    // Built at the first call that finds nothing installed; later calls that find the slot empty
    // get the same object.
    static QtPrompts qtPrompts;
    return qtPrompts;
}

Prompts *Prompts::install(Prompts *prompts)
{
    // The caller can put the earlier pointer back to undo the change: with A installed, install(B)
    // returns A. Null stands for the default, both as argument and as result.
    Prompts *previous = installedPrompts;
    installedPrompts = prompts;
    return previous;
}

QMessageBox::StandardButton Prompts::warning(QWidget *parent, const QString &title, const QString &text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton)
{
    return message(QMessageBox::Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton Prompts::information(QWidget *parent, const QString &title, const QString &text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton)
{
    return message(QMessageBox::Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton Prompts::critical(QWidget *parent, const QString &title, const QString &text,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton)
{
    return message(QMessageBox::Critical, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton Prompts::question(QWidget *parent, const QString &title, const QString &text,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton)
{
    return message(QMessageBox::Question, parent, title, text, buttons, defaultButton);
}
