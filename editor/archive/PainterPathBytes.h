#ifndef VAXLOR_EDITOR_ARCHIVE_PAINTERPATHBYTES_H
#define VAXLOR_EDITOR_ARCHIVE_PAINTERPATHBYTES_H

#include <QPainterPath>

#include <optional>
#include <vector>

/// A painter path as the bytes of Qt's own stream format, which is how path
/// items keep their path in a project. The stream version is fixed, so that
/// files keep the same bytes whatever Qt writes them.
///
/// Qt's stream reader trusts the element count it finds first: it appends
/// that many elements whatever the bytes hold, and takes element types and
/// the subpath start as they come. So the bytes are checked against the form
/// Qt writes before Qt reads them: a count that the bytes actually present
/// hold, element types in the order a path keeps them (a move first, each
/// curve followed by its two control points), coordinates that a path
/// accepts, a subpath start inside the path and a known fill rule.
class PainterPathBytes {
public:
    static std::vector<char> write(const QPainterPath &path);

    /// The path that the bytes hold; no bytes at all hold the empty path
    /// (a writer that could not stream the path wrote none). Nothing when
    /// the bytes are not a path as Qt writes one.
    static std::optional<QPainterPath> read(const std::vector<char> &bytes);
};

#endif
