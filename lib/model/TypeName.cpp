/*
 * Turns a type's runtime name into its source spelling through the C++ ABI demangler, falling back
 * to the raw name.
 */
#include "model/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace vaxlor {

std::string typeName(const std::type_info &type)
{
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer must be given back with free,
    // not delete.
    const std::unique_ptr<char, void (*)(void *)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

} // namespace vaxlor
