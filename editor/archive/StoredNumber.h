#ifndef VAXLOR_EDITOR_ARCHIVE_STOREDNUMBER_H
#define VAXLOR_EDITOR_ARCHIVE_STOREDNUMBER_H

#include <string>

/// Which floating-point numbers a project holds: the same rule for reading
/// and for writing, so that no save writes a number that Open refuses.
///
/// Boost writes an infinite or undefined number as text that it cannot read
/// back. A finite number may still be too large to lay out: an item's scene
/// position is its transform times its own coordinates, and a port's is its
/// owner's transform times its own, so a drawing's arithmetic must not run
/// past the largest double (about 1.8e308) even when three such numbers
/// multiply and the result is squared for a distance. Numbers of at most
/// 1e50 in magnitude leave that room, and no drawing comes near them.
class StoredNumber {
public:
    static constexpr double largest = 1e50;
    /// largest as the reasons write it.
    static constexpr const char *largestText = "1e50";

    static bool isStorable(double value);
    /// Why the value of the element cannot be stored.
    static std::string fault(const char *element);
};

#endif
