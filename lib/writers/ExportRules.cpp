/*
 * Writes the stderr line that names the writer, the vector and the position of a skipped null
 * entry.
 */
#include "writers/ExportRules.h"

#include <iostream>
#include <string>

namespace vaxlor::writers {

void reportNullEntry(std::string_view writer, std::string_view vectorName, std::size_t position)
{
    std::cerr << writer << ": skipped the null entry at position " << std::to_string(position) << " of " << vectorName
              << '\n';
}

} // namespace vaxlor::writers
