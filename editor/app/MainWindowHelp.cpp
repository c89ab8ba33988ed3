// Help menu: each command hides its dialog when it is shown, else prepares
// the dialog's content and shows it.

#include "app/MainWindow.h"

#include "app/FortuneFile.h"
#include "app/WebHelpPage.h"
#include "app/WebPages.h"
#include "common/Prompts.h"

#include <QUrl>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cstdlib>

namespace {

const QString fortuneHint = QStringLiteral("<b> Put a file called fortune.pelta </b>");

/// Hides a shown dialog and answers true; a hidden one is left alone.
bool hideIfShown(QDialog *dialog)
{
    if (!dialog || !dialog->isVisible())
        return false;
    dialog->hide();
    return true;
}

void toggle(QDialog *dialog)
{
    if (dialog && !hideIfShown(dialog))
        dialog->show();
}

} // namespace

void MainWindow::onMenuHelpAbout()
{
    log(QStringLiteral("onMenuHelpAbout()\n"));
    toggle(_aboutDialog);
}

void MainWindow::onMenuHelpManual()
{
    log(QStringLiteral("onMenuHelpManual()\n"));
    if (!_manualDialog || hideIfShown(_manualDialog))
        return;
    // Relative to the working directory, as the manual is installed beside
    // the program's data and may be edited there; where it is missing (or
    // unreadable or empty) the copy compiled into the program is shown, so
    // the dialog is never blank.
    const QUrl manual(QStringLiteral("./html/manual.html"));
    if (!manual.isValid())
        log(manual.errorString());
    // The page is read once: later commands show what was read first.
    QTextBrowser &browser = *uiManualDialog.textBrowser;
    if (browser.document()->toPlainText().isEmpty())
        browser.setSource(manual);
    if (browser.document()->toPlainText().isEmpty())
        browser.setSource(QUrl(QStringLiteral("qrc:/Help/html/manual.html")));
    _manualDialog->show();
}

void MainWindow::onMenuHelpDevelLog()
{
    log(QStringLiteral("onMenuHelpDevelLog()\n"));
    toggle(_develLogDialog);
}

void MainWindow::onMenuHelpFortune()
{
    log(QStringLiteral("onMenuHelpFortune()\n"));
    if (!_fortuneDialog)
        return;
    if (!hideIfShown(_fortuneDialog)) {
        _fortuneDialog->show();
        // A missing file or sound device plays nothing and reports nothing.
        Prompts::current().playSound(QStringLiteral("sounds/stupid.wav"));
    }
    nextFortune();
}

void MainWindow::onMenuHelpWeb()
{
    showWebPage(QStringLiteral("onMenuHelpWeb()\n"), QUrl(QString::fromLatin1(WebPages::project)));
}

void MainWindow::onMenuHelpFullWeb()
{
    showWebPage(QStringLiteral("onMenuHelpFullWeb()\n"), QUrl(QString::fromLatin1(WebPages::search)));
}

void MainWindow::nextFortune()
{
    QTextEdit *text = uiFortuneDialog.textEdit;
    if (!text)
        return;
    text->document()->clear();
    QString html = fortuneHint + QLatin1Char('\n');
    const std::optional<QStringList> entries = readFortunes(QStringLiteral("fortune.pelta"));
    // Drawn even without a file: every run of the program draws the same
    // sequence, whatever files it found on the way.
    const int draw = std::rand();
    if (entries && !entries->isEmpty())
        html = QStringLiteral("<b>") + entries->at(draw % entries->size()) + QStringLiteral("</b>\n");
    text->document()->setHtml(html);
}

void MainWindow::showWebPage(const QString &logText, const QUrl &page)
{
    log(logText);
    if (!_webDialog || hideIfShown(_webDialog))
        return;
    if (!webEngineCanStart()) {
        warnWebEngineCannotStart();
        return;
    }
    webDialogForm().webView->load(page);
    _webDialog->show();
}

void MainWindow::setUpWebPage(QWebEngineView &view)
{
    // Off the record: the pages leave no cookies or cache on disk. Made after
    // the view, so the view and its page go first when the dialog does.
    auto *profile = new QWebEngineProfile(_webDialog);
    connect(profile, &QWebEngineProfile::downloadRequested, profile,
            [](QWebEngineDownloadRequest *download) { download->cancel(); });
    const QStringList hosts{QUrl(QString::fromLatin1(WebPages::project)).host(),
                            QUrl(QString::fromLatin1(WebPages::search)).host()};
    view.setPage(new WebHelpPage(profile, hosts, &view));
}

void MainWindow::warnWebEngineCannotStart()
{
    Prompts::current().warning(this, tr("Web"),
                               tr("Web pages cannot be shown while vaxlor runs as root: the web engine "
                                  "would refuse to start and end the program."));
}
