#ifndef VAXLOR_READERS_XERCESPLATFORM_H
#define VAXLOR_READERS_XERCESPLATFORM_H

#include <memory>

/// A reference on the Xerces-C platform, which the whole process shares.
///
/// Initialising and terminating Xerces costs several times more than parsing
/// a small document, so the platform is initialised once, by the first
/// reference, and terminated when the process exits and no reference is left
/// (a reader that outlives the exit handlers still holds the platform up for
/// its documents). This is the library's only process-wide state: a
/// function-local holder, safe to reach from several threads at once.
class XercesPlatform {
public:
    /// Reports a failed initialisation on standard error; `ready()` then
    /// stays false and nothing may be parsed. The next reference tries again.
    XercesPlatform();
    ~XercesPlatform();
    XercesPlatform(const XercesPlatform &) = delete;
    XercesPlatform &operator=(const XercesPlatform &) = delete;

    bool ready() const { return _platform != nullptr; }

private:
    /// Shares the process's initialisation; null when it failed.
    std::shared_ptr<const void> _platform;
};

#endif
