#ifndef VAXLOR_READERS_XERCESPLATFORM_H
#define VAXLOR_READERS_XERCESPLATFORM_H

/// Holds one reference on the Xerces-C platform for as long as it lives.
/// Xerces counts Initialize/Terminate pairs, so every reader can own one of
/// these without pulling the platform from under another reader's documents.
class XercesPlatform {
public:
    /// Reports a failed initialisation on standard error; `ready()` then
    /// stays false and nothing may be parsed.
    XercesPlatform();
    ~XercesPlatform();
    XercesPlatform(const XercesPlatform &) = delete;
    XercesPlatform &operator=(const XercesPlatform &) = delete;

    bool ready() const { return _ready; }

private:
    bool _ready = false;
};

#endif
