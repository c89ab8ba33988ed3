#ifndef VAXLOR_EDITOR_SCENE_ICONCACHE_H
#define VAXLOR_EDITOR_SCENE_ICONCACHE_H

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QString>

/// The icons of the drawing items, each decoded once per file path and then
/// shared by every item that shows it (QIcon is implicitly shared). A drawing
/// holds thousands of items but a dozen icons: decoding the file in every
/// item's constructor cost more than building the rest of the item, and kept
/// one decoded picture per item in memory.
///
/// One cache is kept per application object, as its child: it is made on
/// first use and deleted with the application, so no icon outlives the GUI
/// it was made for, and another application starts with a cache of its own.
class IconCache : public QObject {
    Q_OBJECT
public:
    /// The icon of the file, as QIcon(path) makes it. Without an application
    /// object nothing is kept and every call decodes the file.
    static QIcon icon(const QString &path);

private:
    explicit IconCache(QObject *application);

    QHash<QString, QIcon> _icons;
};

#endif
