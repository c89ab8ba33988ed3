#include "common/LocalFileName.h"

#include <QFile>

std::string localFileName(const QString &fileName)
{
    return QFile::encodeName(fileName).toStdString();
}
