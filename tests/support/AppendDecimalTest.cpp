#include "support/AppendDecimal.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <locale>
#include <string>

namespace {

using vaxlor::appendDecimal;

// A locale that groups thousands, as many users' locales do: a number written
// through it would read back as something else in a file.
struct GroupingPunct : std::numpunct<char> {
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

class GlobalLocale {
public:
    explicit GlobalLocale(const std::locale &locale) : _previous(std::locale::global(locale)) {}
    ~GlobalLocale() { std::locale::global(_previous); }
    GlobalLocale(const GlobalLocale &) = delete;
    GlobalLocale &operator=(const GlobalLocale &) = delete;

private:
    std::locale _previous;
};

TEST(AppendDecimal, AppendsPlainDigitsWhateverTheLocale)
{
    const GlobalLocale grouping(std::locale(std::locale::classic(), new GroupingPunct));
    const std::size_t values[] = {0, 7, 1234567, std::numeric_limits<std::size_t>::max()};
    for (const std::size_t n : values) {
        std::string text = "p_";
        appendDecimal(text, n);
        EXPECT_EQ(text, "p_" + std::to_string(n));
    }
}

} // namespace
