#ifndef VAXLOR_TESTS_SUPPORT_INCLUDELAYERING_H
#define VAXLOR_TESTS_SUPPORT_INCLUDELAYERING_H

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace vaxlor::test {

/// The include prefixes ("model/", "scene/") that the sources below one
/// folder (relative to the tree's root, e.g. "editor/scene") may name.
struct LayerRule {
    std::string folder;
    std::vector<std::string> allowed;
};

/// One include line that names a folder its layer may not use.
struct IncludeCrossing {
    std::string file; ///< relative to the tree's root, '/'-separated
    int line = 0;     ///< 1-based
    std::string include;

    bool operator==(const IncludeCrossing &other) const
    {
        return file == other.file && line == other.line && include == other.include;
    }
};

std::ostream &operator<<(std::ostream &out, const IncludeCrossing &crossing);

/// Every quoted include of a folder path ("x/..."; includes without a folder,
/// such as generated forms, are the layer's own) in the .h, .cpp and .tpp
/// files below each rule's folder whose first folder is not allowed, rule by
/// rule in file and line order.
std::vector<IncludeCrossing> findIncludeCrossings(const std::filesystem::path &root,
                                                  const std::vector<LayerRule> &rules);

} // namespace vaxlor::test

#endif
