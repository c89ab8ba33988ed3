#ifndef VAXLOR_MODEL_TRACEFLUSH_H
#define VAXLOR_MODEL_TRACEFLUSH_H

#include <ostream>

namespace vaxlor {

/// Flushes a trace stream once, when the public call that holds it returns,
/// however it returns. Trace lines end with a plain '\n': a flush per line
/// cost a system call each and made a traced run several times slower than
/// a silent one. std::cerr stays unbuffered and is tied to std::cout, so an
/// error line still follows every trace line written before it.
class TraceFlush {
public:
    explicit TraceFlush(std::ostream &out) : _out(out) {}
    ~TraceFlush() { _out.flush(); }
    TraceFlush(const TraceFlush &) = delete;
    TraceFlush &operator=(const TraceFlush &) = delete;

private:
    std::ostream &_out;
};

} // namespace vaxlor

#endif
