#ifndef VAXLOR_EDITOR_ARCHIVE_CLASSVERSION_H
#define VAXLOR_EDITOR_ARCHIVE_CLASSVERSION_H

#include <boost/archive/archive_exception.hpp>

/// Refuses an object stored by a newer program. Boost stopped checking class
/// versions itself, and reading elements of a format it does not know would
/// fail later with a less telling error, or not at all.
inline void requireClassVersion(unsigned int stored, unsigned int supported = 0)
{
    if (stored > supported)
        throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_class_version);
}

#endif
