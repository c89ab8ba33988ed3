#include "common/ReasonList.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// A file written with a wrong prefix names nothing in every reference: a
// few lines tell the user what is wrong as well as a thousand would.
constexpr std::size_t shownLines = 10;

} // namespace

QString reasonList(const QString &heading, const std::vector<std::string> &lines)
{
    QString text = heading;
    const std::size_t shown = std::min(lines.size(), shownLines);
    for (std::size_t i = 0; i < shown; ++i)
        text += QLatin1Char('\n') + QString::fromStdString(lines[i]);
    if (lines.size() > shown)
        text += QLatin1Char('\n')
                + QCoreApplication::translate("ReasonList", "and %1 more").arg(QString::number(lines.size() - shown));
    return text;
}

QString referencesNamingNothing(const std::vector<std::string> &references)
{
    return reasonList(QCoreApplication::translate("ReasonList", "it names what it does not hold:"), references);
}
