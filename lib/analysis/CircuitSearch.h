#ifndef VAXLOR_ANALYSIS_CIRCUITSEARCH_H
#define VAXLOR_ANALYSIS_CIRCUITSEARCH_H

#include <cstddef>
#include <cstdint>
#include <functional>

/// Why a circuit enumeration ended before it had gone through every circuit.
enum class CircuitSearchStop { None, MemoryLimit, Cancelled };

/// How far an enumeration that stores circuits may go, and who may stop it
/// and the program solved over its circuits.
///
/// A graph of a few hundred nodes can have more elementary circuits than any
/// memory holds, so a search that would store more than memoryLimit bytes of
/// circuits stops there and marks its list incomplete rather than exhausting
/// the memory; the analyses that need every circuit then refuse to answer
/// from that list.
struct CircuitSearch {
    static constexpr std::size_t defaultMemoryLimit = std::size_t{1} << 30;
    /// Circuits found between two calls of progress: enough that the calls
    /// cost nothing next to the search, few enough that a window stays live.
    static constexpr std::uint64_t progressInterval = 4096;

    /// Bytes that the stored circuits may take: the list a search hands out
    /// (each circuit's entries and vector) and, while it runs, the flat
    /// arrays that list is built from, so that this is the search's peak.
    /// The copy that a getElementaryCycles... call on an object that stays
    /// returns is the caller's, and not counted.
    std::size_t memoryLimit = defaultMemoryLimit;
    /// Called with the number of circuits found so far every progressInterval
    /// circuits; returning false cancels the search. May be empty.
    std::function<bool(std::uint64_t)> progress;
    /// Called after every progressInterval circuits put in the list that the
    /// search hands out, which takes seconds for a million circuits;
    /// returning false cancels the search, whose list then ends with the
    /// circuits listed so far. May be empty.
    std::function<bool()> listProgress;
    /// Called again and again while a program made of the circuits is built
    /// and solved (between rounds, and by lp_solve as it works); returning
    /// false abandons it, with lp_solve's user-abort result. May be empty.
    std::function<bool()> solveProgress;
};

#endif
