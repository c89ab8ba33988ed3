/*
 * Pins down what parseUnsignedNumber returns and what it writes to std::cerr, through one table of
 * inputs. Each row gives the text, the expected value and whether a complaint is due.
 */
#include "support/ParseUnsignedNumber.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace {

using vaxlor::parseUnsignedNumber;
using vaxlor::test::StreamCapture;

TEST(ParseUnsignedNumber, ReadsCountsAndReportsWhatIsNotOne)
{
    struct Case {
        std::string text;
        unsigned int value;
        bool reported;
    };
    // 4294967295 is the largest 32-bit value: it passes silently, while larger numbers give the
    // same value with a report. Trailing text keeps the leading digits, so "3.5" gives 3, also
    // reported.
    const Case cases[] = {
        {"0", 0, false},
        {"3", 3, false},
        {"007", 7, false},
        {" \t\n 12", 12, false},
        {"12\n", 12, false},
        {"4294967295", 4294967295u, false},
        {"4294967296", 4294967295u, true},
        {"123456789012345678901234567890", 4294967295u, true},
        {"-1", 0, true},
        {"+5", 0, true},
        {" -7", 0, true},
        {"", 0, true},
        {"   ", 0, true},
        {"abc", 0, true},
        {"3.5", 3, true},
        {"2 3", 2, true},
    };
    for (const Case &c : cases) {
        // A new capture per case keeps one case's message out of the next comparison.
        StreamCapture err(std::cerr);
        EXPECT_EQ(parseUnsignedNumber(c.text, "pelta:initial_tokens", "p_0"), c.value) << "'" << c.text << "'";
        const std::string line = "invalid number '" + c.text + "' in pelta:initial_tokens of p_0\n";
        EXPECT_EQ(err.text(), c.reported ? line : "") << "'" << c.text << "'";
    }
}

} // namespace
