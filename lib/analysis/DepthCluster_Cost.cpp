#include "analysis/DepthCluster_Cost.h"

#include <iostream>

namespace {

// Whether the left rotation of `from` by r letters spells `to`, read in place
// instead of building each rotated word.
bool rotatesInto(const BinaryWord &from, const BinaryWord &to, std::size_t r)
{
    const std::size_t length = from.size();
    for (std::size_t i = 0; i < length; ++i)
        if (from[(r + i) % length] != to[i])
            return false;
    return true;
}

} // namespace

bool DepthCluster_Cost::computeCost()
{
    const BinaryWord &from = source.periodic;
    const BinaryWord &to = target.periodic;
    if (from.empty() || from.size() != to.size())
        return false;
    // The least rotation that fits: turning one letter at a time stops at the
    // first match, and the letters turned out are the ones the source must
    // now spell out after its init.
    for (std::size_t r = 0; r < from.size(); ++r) {
        if (!rotatesInto(from, to, r))
            continue;
        transform.assign(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(r));
        cost = static_cast<unsigned int>(r);
        return true;
    }
    return false;
}

void DepthCluster_Cost::dump() const
{
    std::cout << "DepthCluster_Cost: " << source.toString() << " -> " << target.toString() << " = "
              << source.init.toString() << "." << transform.toString() << ".(" << target.periodic.toString()
              << ")" << " COST : " << cost << std::endl;
}
