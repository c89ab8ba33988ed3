#ifndef VAXLOR_EDITOR_APP_REPORTFILES_H
#define VAXLOR_EDITOR_APP_REPORTFILES_H

#include <QByteArray>
#include <QString>

#include <optional>

class QTextDocument;
class QWidget;

/// Saving and printing the rich text of the report and check-graph dialogs.
///
/// Every save asks for a file name (an empty answer writes nothing), makes
/// the whole file in memory and replaces the target in one step, so a failed
/// save leaves the old file as it was. A failure is shown in a warning box
/// titled with the save's caption: "Could not write <file>: <reason>".
class ReportFiles {
public:
    /// Where the boxes and dialogs appear: file dialogs of the text saves
    /// open over the application's active window, the others over the owner.
    explicit ReportFiles(QWidget *owner) : _owner(owner) {}

    void saveText(const QTextDocument &document) const;
    void saveHtml(const QTextDocument &document) const;
    void savePdf(const QTextDocument &document) const;
    void savePostScript(const QTextDocument &document) const;
    /// The print dialog, then the document on the printer chosen.
    void print(const QTextDocument &document) const;

    /// The document laid out on pages at screen resolution, as a PDF file.
    static QByteArray pdf(const QTextDocument &document);
    /// A PDF file converted to PostScript; nothing, with the reason, when
    /// the converter refuses it.
    static std::optional<QByteArray> postScript(const QByteArray &pdf, QString &reason);

private:
    /// Asks for the file name and writes what contents makes of the
    /// document; contents answers nothing (with a reason) when it fails.
    template <typename Contents>
    void save(QWidget *dialogParent, const QString &caption, const QString &proposedName, const QString &filter,
              Contents contents) const;

    QWidget *_owner;
};

#endif
