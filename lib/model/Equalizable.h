#ifndef VAXLOR_MODEL_EQUALIZABLE_H
#define VAXLOR_MODEL_EQUALIZABLE_H

#include "analysis/CircuitSearch.h"

class Equalization;

/// A graph that can run the latency-equalization analysis on itself and keeps
/// the record of its last run, which it owns.
class Equalizable {
public:
    Equalizable() = default;
    Equalizable(const Equalizable &) = delete;
    Equalizable &operator=(const Equalizable &) = delete;
    /// Deletes the kept record.
    virtual ~Equalizable();

    virtual void equalization(bool weighted) = 0;

    Equalization *lastEqualization = nullptr;
    /// The memory limit and progress that the circuit searches of the runs
    /// (equalization, pre-simulation) give their records.
    CircuitSearch circuitSearch;
};

#endif
