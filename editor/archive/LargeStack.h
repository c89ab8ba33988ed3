#ifndef VAXLOR_EDITOR_ARCHIVE_LARGESTACK_H
#define VAXLOR_EDITOR_ARCHIVE_LARGESTACK_H

#include <cstddef>
#include <functional>

/// Runs work on a separately allocated large stack, on the calling thread.
///
/// Boost writes an object in full at the first pointer to it, so a chain of
/// items joined by links is written (and read) by one recursion as deep as
/// the chain: a drawing of ten thousand chained items would overflow the
/// thread's stack. Qt's items must be made on the GUI thread, so the archive
/// runs on this stack there instead. Its pages are only taken from the system
/// as the recursion reaches them. An exception thrown by work is passed on to
/// the caller.
class LargeStack {
public:
    static constexpr std::size_t defaultSize = std::size_t(1) << 30;

    static void run(const std::function<void()> &work, std::size_t size = defaultSize);
};

#endif
