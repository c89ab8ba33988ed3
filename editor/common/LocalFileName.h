#ifndef VAXLOR_EDITOR_COMMON_LOCALFILENAME_H
#define VAXLOR_EDITOR_COMMON_LOCALFILENAME_H

#include <QString>

#include <string>

/// The name by which the system knows a file, for the library and the
/// standard streams: encoded as the system encodes file names, so names
/// beyond ASCII open the file the user chose.
std::string localFileName(const QString &fileName);

#endif
