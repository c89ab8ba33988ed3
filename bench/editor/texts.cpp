// Text items at the limits that TextLimits sets: for the worst text each
// limit lets through, the check alone, and the check with the text set and
// laid out at the narrowest width that still wraps (about one character a
// line, where long words cost most); and the check refusing texts past the
// limits (a 0.9 MB file of nested bold elements, a word of a megabyte).
// Run offscreen: build/bench/editor/bench_editor_texts

#include "scene/DiagramItemText.h"
#include "scene/TextLimits.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

struct Text {
    std::string name;
    QString html;
};

/// The text repeated as often as the length limit allows.
QString filling(const QString &text)
{
    return text.repeated(TextLimits::maxLength / text.size());
}

QString nestedBold(int depth)
{
    return QString("<b>").repeated(depth) + "x" + QString("</b>").repeated(depth);
}

/// Spans in as many different fonts as a text may have.
QString fonts()
{
    QString html;
    for (int font = 1; font < TextLimits::maxFonts; ++font)
        html += QStringLiteral("<span style=\"font-family:f%1\">x</span> ").arg(font);
    return html;
}

/// Rules that each walk up the deepest nesting, as many as the elements
/// there let through.
QString styledNesting()
{
    const int depth = TextLimits::maxNesting - 8;
    const int elements = 2000;
    QString sheet;
    const qint64 rules = TextLimits::maxStyleWork / (qint64(depth + 1) * elements + qint64(depth) * (depth + 1) / 2 + 1);
    for (qint64 rule = 0; rule < rules; ++rule)
        sheet += QStringLiteral("b b b b b b b b .c%1{color:red}").arg(rule);
    return "<style>" + sheet + "</style>" + QString("<b>").repeated(depth)
           + QString("<span class=c1>x</span> ").repeated(elements);
}

const std::vector<Text> &texts()
{
    static const std::vector<Text> all = {
        {"words filling the length", filling("abcdefghi ")},
        {"nesting at the limit, repeated", filling(nestedBold(TextLimits::maxNesting))},
        {"the longest word", QString(5792, u'w')},
        {"words at the word budget", (QString(260, u'w') + ' ').repeated(496)},
        {"tables nested 13 deep", QString("<table><tr><td>").repeated(13) + "x"},
        {"8192 table cells", "<table>" + QString("<tr>" + QString("<td>x").repeated(128)).repeated(64) + "</table>"},
        {"the most floating tables", QString("<table style=\"float:left\"><tr><td>x</td></tr></table>")
                                         .repeated(TextLimits::maxFloats)
                                         + filling("x ").left(TextLimits::maxLength / 2)},
        {"the most fonts", fonts() + filling("x ").left(TextLimits::maxLength / 2)},
        {"a full style sheet over the deepest nesting", styledNesting()},
        {"the most pictures", QString("<img src=\"p.png\">").repeated(TextLimits::maxPictures)
                                  + filling("<span>x</span> ").left(TextLimits::maxLength - 8192)},
        {"paragraphs filling the length", filling("<p>abcdefghi</p>")},
    };
    return all;
}

void registerCases(const char *name, void (*run)(benchmark::State &, const Text &), const std::vector<Text> &cases)
{
    for (const Text &text : cases)
        benchmark::RegisterBenchmark((std::string(name) + "/" + text.name).c_str(),
                                     [run, &text](benchmark::State &state) { run(state, text); })
            ->Unit(benchmark::kMillisecond);
}

void checkText(benchmark::State &state, const Text &text)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(TextLimits::htmlFault(text.html));
    state.counters["characters"] = static_cast<double>(text.html.size());
}

void showText(benchmark::State &state, const Text &text)
{
    for (auto _ : state) {
        DiagramItemText item;
        item.setTextWidth(20);
        QString fault;
        if (!item.setHtmlWithinLimits(text.html, fault))
            state.SkipWithError(fault.toStdString().c_str());
        benchmark::DoNotOptimize(item.boundingRect());
    }
}

const std::vector<Text> &refused()
{
    static const std::vector<Text> all = {
        {"100 000 nested bold elements", QString("<b>").repeated(100000) + "x"},
        {"a word of a megabyte", QString(1 << 20, u'w')},
        {"nesting one too deep, repeated", filling(QString("<b>").repeated(TextLimits::maxNesting + 1) + "x")},
        {"a word one too long", QString(5793, u'w')},
    };
    return all;
}

const bool registered = [] {
    registerCases("checkText", &checkText, texts());
    registerCases("showText", &showText, texts());
    registerCases("refuseText", &checkText, refused());
    return true;
}();

} // namespace
