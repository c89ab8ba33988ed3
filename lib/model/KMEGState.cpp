#include "model/KMEGState.h"

#include <functional>

namespace {

using Part = KMEGState::Part;

bool samePart(const Part &a, const Part &b) { return a == b || KMEGState::values(a) == KMEGState::values(b); }

} // namespace

KMEGState::~KMEGState() = default;

const KMEGState::Values &KMEGState::values(const Part &part)
{
    static const Values empty;
    return part ? *part : empty;
}

bool KMEGState::operator==(const KMEGState &s) const
{
    return samePart(tokens, s.tokens) && samePart(initialTokens, s.initialTokens) &&
           samePart(scheduleIndexes, s.scheduleIndexes) && samePart(remainingFirings, s.remainingFirings);
}

std::size_t KMEGState::hash() const
{
    std::size_t seed = 0;
    auto mix = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); };
    for (const Part *part : {&tokens, &initialTokens, &scheduleIndexes, &remainingFirings}) {
        const Values &entries = values(*part);
        mix(entries.size());
        for (unsigned int value : entries)
            mix(std::hash<unsigned int>()(value));
    }
    return seed;
}

std::size_t KMEGState::byteSize(const KMEGState *previous) const
{
    std::size_t bytes = sizeof(KMEGState);
    auto add = [&bytes](const Part &part, const Part *before) {
        if (part && !(before && *before == part))
            bytes += sizeof(Values) + part->capacity() * sizeof(unsigned int);
    };
    add(tokens, previous ? &previous->tokens : nullptr);
    add(initialTokens, previous ? &previous->initialTokens : nullptr);
    add(scheduleIndexes, previous ? &previous->scheduleIndexes : nullptr);
    add(remainingFirings, previous ? &previous->remainingFirings : nullptr);
    return bytes;
}
