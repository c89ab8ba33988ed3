#ifndef VAXLOR_EDITOR_ARCHIVE_ARCHIVEFAULT_H
#define VAXLOR_EDITOR_ARCHIVE_ARCHIVEFAULT_H

#include <stdexcept>

/// A file that Boost could read but that no writer of this program makes:
/// an object of the wrong class behind a pointer, an object held twice, a
/// link its ends do not know. Thrown while the archive is read, so that the
/// reader frees what it built exactly as for Boost's own errors; what() is
/// the reason shown to the user.
class ArchiveFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

#endif
