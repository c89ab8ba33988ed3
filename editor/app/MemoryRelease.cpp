#include "app/MemoryRelease.h"

// Any C library header says which library it is.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void MemoryRelease::giveBackFreedMemory()
{
#if defined(__GLIBC__)
    // Not only the top of the heap: every whole free page, wherever it is.
    malloc_trim(0);
#endif
}
