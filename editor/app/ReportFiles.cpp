/*
 * Turns a rich text document into the bytes of a file, or prints it. Each save method hands save()
 * its caption, proposed name, filter and a lambda that makes the bytes. save() asks for the name
 * first, runs the lambda only after an answer and writes last, so a cancelled dialog costs no
 * rendering and a failed conversion never reaches the target. PostScript is made from the PDF
 * bytes, so it shares their layout.
 */
#include "app/ReportFiles.h"

#include "common/AtomicSave.h"
#include "common/Prompts.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextDocument>

#include <poppler-qt6.h>

#include <memory>

namespace {

// These texts are looked up under the context "MainWindow"; a translation filed under another
// context is not found.
QString tr(const char *text) { return QCoreApplication::translate("MainWindow", text); }

/// The resolution of a printer in screen-resolution mode, so the saved pages
/// look like the dialog.
int screenResolution()
{
    // Without a screen, 96 dots per inch stand in. The value is rounded because the writer takes a
    // whole number: 95.6 becomes 96.
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

} // namespace

// Defined here and not in the header, so only code in this file can instantiate it, as the save
// methods below do.
template <typename Contents>
void ReportFiles::save(QWidget *dialogParent, const QString &caption, const QString &proposedName,
                       const QString &filter, Contents contents) const
{
    const QString fileName = Prompts::current().saveFileName(dialogParent, caption, proposedName, filter);
    if (fileName.isEmpty())
        return;
    QString reason;
    // An empty document still gives a value, which counts as success. Only the PostScript lambda
    // can answer nothing, and it then sets the reason shown in the warning.
    const std::optional<QByteArray> bytes = contents(reason);
    if (!bytes) {
        Prompts::current().warning(_owner, caption, AtomicSave::failureText(fileName, reason));
        return;
    }
    AtomicSave::writeOrWarn(_owner, caption, fileName, *bytes);
}

void ReportFiles::saveText(const QTextDocument &document) const
{
    // The proposed name and the filter's pattern are the ones users know.
    save(QApplication::activeWindow(), tr("Save as TXT"), QStringLiteral("untitled.html"), tr("TXT (*.txtls)"),
         [&document](QString &) -> std::optional<QByteArray> { return document.toPlainText().toUtf8(); });
}

void ReportFiles::saveHtml(const QTextDocument &document) const
{
    save(QApplication::activeWindow(), tr("Save as HTML"), QStringLiteral("untitled.html"),
         tr("HTML (*.html *.htm)"),
         [&document](QString &) -> std::optional<QByteArray> { return document.toHtml().toUtf8(); });
}

void ReportFiles::savePdf(const QTextDocument &document) const
{
    save(_owner, tr("Save as PDF"), QStringLiteral("untitled.pdf"), tr("PDF (*.pdf)"),
         [&document](QString &) -> std::optional<QByteArray> { return pdf(document); });
}

void ReportFiles::savePostScript(const QTextDocument &document) const
{
    save(_owner, tr("Save as PostScript"), QStringLiteral("untitled.ps"), tr("PostScript (*.ps)"),
         [&document](QString &reason) { return postScript(pdf(document), reason); });
}

void ReportFiles::print(const QTextDocument &document) const
{
    QPrinter printer(QPrinter::ScreenResolution);
    if (Prompts::current().execPrintDialog(printer, nullptr) == QDialog::Accepted)
        document.print(&printer);
}

QByteArray ReportFiles::pdf(const QTextDocument &document)
{
    QByteArray bytes;
    {
        // The block destroys the writer and then the buffer, so neither refers to the array any
        // more when it is returned.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // Resolution and page size must be set before print(), which lays out the pages from them.
        writer.setResolution(screenResolution());
        writer.setPageSize(QPageSize(QPageSize::A4));
        // print() lays out a copy, so the dialog's document stays as it is.
        document.print(&writer);
    }
    return bytes;
}

std::optional<QByteArray> ReportFiles::postScript(const QByteArray &pdf, QString &reason)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    if (!document || document->isLocked()) {
        reason = tr("the PDF rendering could not be read back");
        return std::nullopt;
    }
    // The converter counts pages from 1, so a document of three pages gives the list 1, 2, 3.
    QList<int> pages;
    for (int page = 1; page <= document->numPages(); ++page)
        pages.append(page);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const std::unique_ptr<Poppler::PSConverter> converter = document->psConverter();
    converter->setOutputDevice(&buffer);
    converter->setPageList(pages);
    if (!converter->convert()) {
        reason = tr("the PostScript conversion failed");
        return std::nullopt;
    }
    return bytes;
}
