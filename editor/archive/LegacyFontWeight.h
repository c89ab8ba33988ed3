#ifndef VAXLOR_EDITOR_ARCHIVE_LEGACYFONTWEIGHT_H
#define VAXLOR_EDITOR_ARCHIVE_LEGACYFONTWEIGHT_H

#include <array>
#include <utility>

/// Font weights between the 0-99 scale that project files store (50
/// normal, 63 demi-bold, 75 bold) and the 100-1000 scale of Qt 6. The named
/// weights of both scales match; weights between them are interpolated, so
/// every stored weight converts back to itself.
class LegacyFontWeight {
public:
    static int toQt(int legacy) { return convert(legacy, 0, 1); }
    static int fromQt(int weight) { return convert(weight, 1, 0); }

private:
    static int convert(int value, int from, int to)
    {
        static constexpr std::array<std::array<int, 2>, 10> anchors{
            {{0, 100}, {12, 200}, {25, 300}, {50, 400}, {57, 500}, {63, 600}, {75, 700}, {81, 800}, {87, 900},
             {99, 1000}}};
        if (value <= anchors.front()[from])
            return anchors.front()[to];
        for (std::size_t i = 1; i < anchors.size(); ++i) {
            const auto &low = anchors[i - 1];
            const auto &high = anchors[i];
            if (value <= high[from]) {
                const int span = high[from] - low[from];
                const int offset = value - low[from];
                return low[to] + ((high[to] - low[to]) * offset + span / 2) / span;
            }
        }
        return anchors.back()[to];
    }
};

#endif
