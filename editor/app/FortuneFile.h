#ifndef VAXLOR_EDITOR_APP_FORTUNEFILE_H
#define VAXLOR_EDITOR_APP_FORTUNEFILE_H

#include <QString>
#include <QStringList>

#include <optional>

/// The entries of a fortune file: text lines (Latin-1, each up to its line
/// end or a NUL byte) gathered with their line feeds, each entry closed by a
/// line that starts with "%". Text after the last "%" line is no entry.
/// Nothing when the file cannot be opened.
std::optional<QStringList> readFortunes(const QString &fileName);

#endif
