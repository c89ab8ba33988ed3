#ifndef VAXLOR_READERS_XMIBASE_H
#define VAXLOR_READERS_XMIBASE_H

#include <string>

/// What every XMI element record keeps: its "xmi:type", "xmi:id" and "name"
/// attributes, exactly as the file gives them (empty when absent). Records
/// are plain values; the editor copies and destroys them too, so the field
/// order and the virtual functions are part of the library's interface.
class XMIBase {
public:
    XMIBase() = default;
    XMIBase(const XMIBase &) = default;
    XMIBase &operator=(const XMIBase &) = default;
    virtual ~XMIBase();

    virtual std::string toString() const;

    std::string type;
    std::string id;
    std::string name;
};

#endif
