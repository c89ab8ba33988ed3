#ifndef VAXLOR_EDITOR_COMMON_REASONLIST_H
#define VAXLOR_EDITOR_COMMON_REASONLIST_H

#include <QString>

#include <string>
#include <vector>

/// A heading and one line per item as the library worded it (a reference
/// that names nothing, an arc whose marking exceeds its capacity), for a
/// message box: only the first items when there are many, so that the box
/// stays readable.
QString reasonList(const QString &heading, const std::vector<std::string> &lines);
/// Why a foreign file is refused: the references in it that name nothing it
/// holds (a channel's actor, an edge's node, an interconnection's instance).
QString referencesNamingNothing(const std::vector<std::string> &references);

#endif
