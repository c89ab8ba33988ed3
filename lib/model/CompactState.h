#ifndef VAXLOR_MODEL_COMPACTSTATE_H
#define VAXLOR_MODEL_COMPACTSTATE_H

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

/// The state of a graph after one step of a fix-point run, in compact form:
/// the current tokens of its places and the other counters that decide how
/// the graph goes on, each kind of counter in one flat vector (a part). Two
/// states are equal exactly when every part holds the same values.
///
/// A run keeps thousands of states of thousands of places, and most parts
/// never change (initial tokens, capacities, budgets under ASAP) or come back
/// (markings). So each part is an immutable vector that states holding the
/// same values share instead of copying; a null part reads as empty.
///
/// S derives from CompactState<S> and names its parts, tokens among them, in
/// `static constexpr std::array<Part S::*, N> parts()`, in the order in which
/// they are hashed.
template <typename S>
class CompactState {
public:
    using Values = std::vector<unsigned int>;
    using Part = std::shared_ptr<const Values>;

    static const Values &values(const Part &part);
    /// The other part when it holds these values, else a new one (none for
    /// no values).
    static Part shareOrCopy(const Values &values, const Part &other);

    std::size_t hash() const;
    /// The memory this state adds to a run in which the given states (null
    /// entries allowed) are already counted: its own object and the parts it
    /// does not share with them.
    std::size_t byteSize(std::initializer_list<const S *> counted) const;
    /// Takes over the parts of an equal state, so that values that come back
    /// are stored once.
    void shareParts(const S &equal);

    /// Current tokens, place by place.
    Part tokens;

protected:
    bool sameParts(const S &other) const;

private:
    const S &self() const { return static_cast<const S &>(*this); }
};

template <typename S>
const typename CompactState<S>::Values &CompactState<S>::values(const Part &part)
{
    static const Values empty;
    return part ? *part : empty;
}

template <typename S>
typename CompactState<S>::Part CompactState<S>::shareOrCopy(const Values &values, const Part &other)
{
    if (values.empty())
        return nullptr;
    if (other && *other == values)
        return other;
    return std::make_shared<const Values>(values);
}

template <typename S>
bool CompactState<S>::sameParts(const S &other) const
{
    for (Part S::*member : S::parts()) {
        const Part &mine = self().*member;
        const Part &theirs = other.*member;
        if (mine != theirs && values(mine) != values(theirs))
            return false;
    }
    return true;
}

template <typename S>
std::size_t CompactState<S>::hash() const
{
    std::size_t seed = 0;
    auto mix = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); };
    for (Part S::*member : S::parts()) {
        const Values &entries = values(self().*member);
        mix(entries.size());
        for (unsigned int value : entries)
            mix(std::hash<unsigned int>()(value));
    }
    return seed;
}

template <typename S>
std::size_t CompactState<S>::byteSize(std::initializer_list<const S *> counted) const
{
    std::size_t bytes = sizeof(S);
    for (Part S::*member : S::parts()) {
        const Part &part = self().*member;
        if (!part)
            continue;
        bool shared = false;
        for (const S *state : counted)
            shared = shared || (state && state->*member == part);
        if (!shared)
            bytes += sizeof(Values) + part->capacity() * sizeof(unsigned int);
    }
    return bytes;
}

template <typename S>
void CompactState<S>::shareParts(const S &equal)
{
    for (Part S::*member : S::parts())
        static_cast<S &>(*this).*member = equal.*member;
}

#endif
