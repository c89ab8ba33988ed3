#ifndef VAXLOR_MODEL_NOTBUILTYET_H
#define VAXLOR_MODEL_NOTBUILTYET_H

#include <iostream>

namespace vaxlor {

/// Stands in for an analysis that does not exist yet: says so, changes nothing.
inline void reportNotBuiltYet() { std::cerr << "not built yet" << std::endl; }

} // namespace vaxlor

#endif
