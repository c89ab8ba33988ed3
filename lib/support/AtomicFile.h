#ifndef VAXLOR_SUPPORT_ATOMICFILE_H
#define VAXLOR_SUPPORT_ATOMICFILE_H

#include <string>
#include <string_view>

namespace vaxlor {

/// Replaces the file at path by contents so that a reader of path sees the
/// old file or the whole new one, never a part: the text goes to a fresh
/// file "<path>.tmp-<pid>-<16 hex digits>" in the same directory, is flushed
/// to disk and then renamed over path. On failure path is left as it was,
/// the temporary file is removed, and error says why. Temporary files of
/// path that a process killed while writing left behind are removed first.
bool writeFileAtomically(const std::string &path, std::string_view contents, std::string &error);

} // namespace vaxlor

#endif
