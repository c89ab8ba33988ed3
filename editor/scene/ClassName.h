#ifndef VAXLOR_EDITOR_SCENE_CLASSNAME_H
#define VAXLOR_EDITOR_SCENE_CLASSNAME_H

#include <QString>

#include <typeinfo>

/// The name of a class as its source spells it ("DiagramItemRect"), for the
/// lists that show the user what an item is. The compiler's run-time type
/// information spells it mangled ("15DiagramItemRect").
class ClassName {
public:
    /// The demangled name; the name as the type information gives it when
    /// it cannot be demangled.
    static QString of(const std::type_info &type);
};

#endif
