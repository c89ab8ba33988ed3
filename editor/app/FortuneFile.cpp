/*
 * Reads a fortune file line by line and returns its entries, or nothing if it cannot be opened.
 */
#include "app/FortuneFile.h"

#include <QFile>

std::optional<QStringList> readFortunes(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QStringList entries;
    QString entry;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        const qsizetype nul = line.indexOf('\0');
        if (nul >= 0)
            line.truncate(nul);
        // Two "%" lines in a row give an empty entry.
        if (line.startsWith('%')) {
            entries.append(entry);
            entry.clear();
            continue;
        }
        entry += QString::fromLatin1(line);
    }
    return entries;
}
