#ifndef VAXLOR_TESTS_SUPPORT_CALLBACKCOUNTER_H
#define VAXLOR_TESTS_SUPPORT_CALLBACKCOUNTER_H

namespace vaxlor::test {

// Node callbacks are plain function pointers without arguments, so the calls
// are counted in one variable that each test resets.
inline int callbackCalls = 0;
inline void countCallback() { ++callbackCalls; }

} // namespace vaxlor::test

#endif
