#ifndef VAXLOR_EDITOR_APP_MEMORYRELEASE_H
#define VAXLOR_EDITOR_APP_MEMORYRELEASE_H

/// Gives the memory that the program has freed back to the system.
///
/// A circuit search can fill a gigabyte with millions of small lists. Once
/// they are freed, glibc keeps the pages for later allocations, scattered
/// between the blocks still in use, and the editor would stay that large
/// for the rest of its life; after a command drops such a list, and after a
/// drawing is closed, the free pages go back. Elsewhere it does nothing.
class MemoryRelease {
public:
    static void giveBackFreedMemory();
};

#endif
