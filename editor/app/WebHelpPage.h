#ifndef VAXLOR_EDITOR_APP_WEBHELPPAGE_H
#define VAXLOR_EDITOR_APP_WEBHELPPAGE_H

#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>

#include <functional>
#include <utility>

class QWebEngineProfile;

/// The page of the Help menu's web dialog. It shows only https pages of the
/// hosts it serves (and their subdomains); a link the user clicks to any other
/// web or mail address opens in the desktop browser, and every other
/// navigation is refused. Plug-ins are off and local content reaches neither
/// files nor remote addresses.
class WebHelpPage : public QWebEnginePage {
public:
    /// Where a navigation goes.
    enum class Route { Show, OpenOutside, Refuse };
    /// Receives the addresses meant for the desktop browser.
    using Opener = std::function<void(const QUrl &)>;

    WebHelpPage(QWebEngineProfile *profile, const QStringList &hosts, QObject *parent = nullptr);

    static Route route(const QUrl &url, NavigationType type, bool isMainFrame, const QStringList &hosts);

    /// Replaces the desktop browser (QDesktopServices) as the receiver of
    /// outside addresses.
    void setOpener(Opener opener) { _opener = std::move(opener); }
    const QStringList &hosts() const { return _hosts; }

    /// Sends an address the user chose to where it belongs: this page, the
    /// desktop browser or nowhere.
    void followLink(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    /// Links that ask for a new window: the window is never made, the link is
    /// followed as if it opened here.
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    QStringList _hosts;
    Opener _opener;
};

#endif
