#ifndef VAXLOR_READERS_UMLGUARD_H
#define VAXLOR_READERS_UMLGUARD_H

#include "readers/XMIBase.h"

#include <string>

/// The guard of an activity edge. Only its type, id and name are kept: no
/// builder interprets a guard.
class UMLGuard : public XMIBase {
public:
    UMLGuard() = default;
    UMLGuard(const UMLGuard &) = default;
    UMLGuard &operator=(const UMLGuard &) = default;
    ~UMLGuard() override;

    std::string toString() const override;
};

#endif
