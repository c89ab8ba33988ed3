#include "engine/FixPointState.h"

#include <functional>

namespace {

using Part = FixPointState::Part;

bool samePart(const Part &a, const Part &b) { return a == b || FixPointState::values(a) == FixPointState::values(b); }

} // namespace

const FixPointState::Values &FixPointState::values(const Part &part)
{
    static const Values empty;
    return part ? *part : empty;
}

FixPointState::Part FixPointState::shareOrCopy(const Values &values, const Part &other)
{
    if (other && *other == values)
        return other;
    return std::make_shared<const Values>(values);
}

bool FixPointState::operator==(const FixPointState &other) const
{
    return samePart(tokens, other.tokens) && samePart(settings, other.settings);
}

std::size_t FixPointState::hash() const
{
    std::size_t seed = 0;
    auto mix = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); };
    for (const Part *part : {&tokens, &settings}) {
        const Values &entries = values(*part);
        mix(entries.size());
        for (unsigned int value : entries)
            mix(std::hash<unsigned int>()(value));
    }
    return seed;
}

std::size_t FixPointState::byteSize(std::initializer_list<const FixPointState *> counted) const
{
    std::size_t bytes = sizeof(FixPointState);
    auto add = [&bytes, &counted](const Part &part, Part FixPointState::*member) {
        if (!part)
            return;
        for (const FixPointState *state : counted)
            if (state && state->*member == part)
                return;
        bytes += sizeof(Values) + part->capacity() * sizeof(unsigned int);
    };
    add(tokens, &FixPointState::tokens);
    add(settings, &FixPointState::settings);
    return bytes;
}
