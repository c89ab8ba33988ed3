/*
 * Routes requests to the user through one process-wide slot: current() hands out the installed
 * object, or a Qt one built on first need. The four kinds of message box differ only in the icon
 * they pass to the virtual message(), so an implementation overrides that one method. In the same
 * way saveFileName wraps the virtual chooseSaveFileName and completes its answer with
 * filterSuffix, whichever implementation is installed.
 */
#include "common/Prompts.h"

#include "common/QtPrompts.h"

#include <QFileInfo>
#include <QRegularExpression>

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
    // Built at the first call that finds the slot empty, then kept until the program ends.
    static QtPrompts qtPrompts;
    return qtPrompts;
}

// Ownership stays with the caller: the object must live as long as it is in the slot. Installing
// the returned pointer again restores the earlier state, also when it is null.
Prompts *Prompts::install(Prompts *prompts)
{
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

QString Prompts::saveFileName(QWidget *parent, const QString &caption, const QString &directory,
                              const QString &filter)
{
    const QString name = chooseSaveFileName(parent, caption, directory, filter);
    const QString suffix = filterSuffix(filter);
    // With the filter "*.vaxlor", "plan" and "plan." both become "plan.vaxlor"; "plan.v2" already
    // has the suffix "v2" and stays as it is, as does the empty name of a cancelled dialog.
    if (name.isEmpty() || suffix.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return name;
    return name.endsWith(QLatin1Char('.')) ? name + suffix : name + QLatin1Char('.') + suffix;
}

QString Prompts::filterSuffix(const QString &filter)
{
    if (filter.contains(QLatin1String(";;")))
        return {};
    // "Name (*.a *.b)" or a bare "*.a *.b", as Qt's file dialogs read filters.
    static const QRegularExpression parenthesised(QStringLiteral("\\(([^()]*)\\)"));
    const QRegularExpressionMatch match = parenthesised.match(filter);
    const QStringList patterns =
        (match.hasMatch() ? match.captured(1) : filter).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    static const QRegularExpression anyName(QStringLiteral("^\\*(\\.\\*)?$"));
    // All patterns are checked, not just the first: "*.txt *" also lists names without a suffix,
    // so none is imposed.
    for (const QString &pattern : patterns) {
        if (anyName.match(pattern).hasMatch())
            return {};
    }
    // Only letters, digits and underscores may follow the dot: "*.vaxlor" gives "vaxlor",
    // "*.tar.gz" gives nothing. An empty filter leaves no patterns, and value(0) is then an empty
    // string that does not match.
    static const QRegularExpression oneSuffix(QStringLiteral("^\\*\\.(\\w+)$"));
    const QRegularExpressionMatch first = oneSuffix.match(patterns.value(0));
    return first.hasMatch() ? first.captured(1) : QString();
}
