/*
 * Decides for each navigation whether it loads in this page, goes to the opener or is dropped.
 * route() decides from its arguments alone; acceptNavigationRequest() applies it to what the
 * engine proposes, followLink() to addresses treated as clicked in the main frame. A link that
 * wants a new window reaches followLink() through the short-lived page from createWindow().
 */
#include "app/WebHelpPage.h"

#include <QDesktopServices>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {

// The leading dot keeps lookalikes out: with "a.b" served, "x.a.b" matches but "xa.b" does not. An
// empty list serves no host.
bool servedHost(const QString &host, const QStringList &hosts)
{
    for (const QString &served : hosts) {
        if (host.compare(served, Qt::CaseInsensitive) == 0
            || host.endsWith(QLatin1Char('.') + served, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

/// Stands for the window a link asked for: it takes the link's address, hands
/// it to the page the link was on and goes.
class NewWindowCatcher : public QWebEnginePage {
public:
    // As a child of the opener it is destroyed with it at the latest, even if no navigation ever
    // arrives.
    NewWindowCatcher(QWebEngineProfile *profile, WebHelpPage *opener)
        : QWebEnginePage(profile, opener)
        , _opener(opener)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        _opener->followLink(url);
        // Deletion waits for the event loop because the engine is still inside a call to this
        // object.
        deleteLater();
        return false;
    }

private:
    WebHelpPage *_opener;
};

} // namespace

WebHelpPage::WebHelpPage(QWebEngineProfile *profile, const QStringList &hosts, QObject *parent)
    : QWebEnginePage(profile, parent)
    , _hosts(hosts)
    , _opener([](const QUrl &url) { QDesktopServices::openUrl(url); })
{
    QWebEngineSettings *pageSettings = settings();
    pageSettings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    pageSettings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    pageSettings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
}

WebHelpPage::Route WebHelpPage::route(const QUrl &url, NavigationType type, bool isMainFrame,
                                      const QStringList &hosts)
{
    // Show is tested before the click, so redirects and frames may load served hosts too. A
    // clicked http link to a served host opens outside, since only https is shown here.
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https") && servedHost(url.host(), hosts))
        return Route::Show;
    // Only what the user clicked leaves for the desktop: a redirect, a script
    // or a frame never starts a browser by itself.
    const bool userLink = isMainFrame && type == NavigationTypeLinkClicked;
    const bool outsideScheme = scheme == QLatin1String("https") || scheme == QLatin1String("http")
                               || scheme == QLatin1String("mailto");
    return userLink && outsideScheme ? Route::OpenOutside : Route::Refuse;
}

void WebHelpPage::followLink(const QUrl &url)
{
    switch (route(url, NavigationTypeLinkClicked, true, _hosts)) {
    case Route::Show:
        // The engine puts this load to acceptNavigationRequest() again; it passes because Show
        // does not depend on the navigation type.
        load(url);
        break;
    case Route::OpenOutside:
        _opener(url);
        break;
    case Route::Refuse:
        break;
    }
}

bool WebHelpPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    const Route where = route(url, type, isMainFrame, _hosts);
    if (where == Route::OpenOutside)
        _opener(url);
    return where == Route::Show;
}

QWebEnginePage *WebHelpPage::createWindow(WebWindowType)
{
    return new NewWindowCatcher(profile(), this);
}
