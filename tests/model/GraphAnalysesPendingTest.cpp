/*
 * Calls the equalization and pre-simulation entry points of three graph kinds and requires the
 * same single line on stderr from each. The graphs are shared by all calls and inspected once at
 * the end, so a change made by any call shows up there.
 */
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

namespace {

using vaxlor::test::StreamCapture;

// Until the solvers behind them exist, these operations say so on stderr and
// leave the graph as it was.
TEST(GraphAnalysesNotBuiltYet, SayOneLineAndChangeNothing)
{
    GraphMG mg;
    GraphMGCapacity mgCapacity;
    GraphLID lid;
    const std::pair<const char *, std::function<void()>> calls[] = {
        {"MG equalization", [&] { mg.equalization(true); }},
        {"MG pre-simulation", [&] { mg.preSimulation(); }},
        {"MG capacity equalization", [&] { static_cast<Equalizable &>(mgCapacity).equalization(false); }},
        {"LID equalization", [&] { lid.equalization(false); }},
    };
    for (const auto &[what, call] : calls) {
        SCOPED_TRACE(what);
        // A new capture per call keeps the lines of earlier calls out of the comparison.
        StreamCapture err(std::cerr);
        call();
        EXPECT_EQ(err.text(), "not built yet\n");
    }
    EXPECT_EQ(mg.lastEqualization, nullptr);
    EXPECT_EQ(mg.firingMode, 0);
    EXPECT_EQ(mgCapacity.lastEqualization, nullptr);
    EXPECT_FALSE(mgCapacity.backpressure_initialized);
    EXPECT_EQ(lid.lastEqualization, nullptr);
}

} // namespace
