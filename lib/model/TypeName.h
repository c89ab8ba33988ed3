#ifndef VAXLOR_MODEL_TYPENAME_H
#define VAXLOR_MODEL_TYPENAME_H

#include <string>
#include <typeinfo>

namespace vaxlor {

/// The readable class name of a type ("NodeSelect"), not the compiler's
/// mangled one.
std::string typeName(const std::type_info &type);

} // namespace vaxlor

#endif
