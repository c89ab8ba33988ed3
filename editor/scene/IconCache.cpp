/*
 * Looks a path up in the cache that hangs below the application object, and makes the cache or the
 * icon when it is not there yet.
 */
#include "scene/IconCache.h"

#include <QCoreApplication>

IconCache::IconCache(QObject *application)
    : QObject(application)
{
}

QIcon IconCache::icon(const QString &path)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return QIcon(path);
    auto *cache = application->findChild<IconCache *>(QString(), Qt::FindDirectChildrenOnly);
    if (!cache)
        cache = new IconCache(application);
    auto found = cache->_icons.constFind(path);
    if (found == cache->_icons.constEnd())
        found = cache->_icons.insert(path, QIcon(path));
    return *found;
}
