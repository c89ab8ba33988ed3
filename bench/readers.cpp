#include "model/GraphKMEG.h"
#include "model/GraphSDF.h"
#include "model/NodeKMEG.h"
#include "model/NodeSDF.h"
#include "readers/UMLMARTE_Parser.h"
#include "wizard/UMLMARTEGraphBuilder.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

/// Sends std::cout to /dev/null while it lives: the readers report every
/// record they read, and the terminal is not what is measured.
class SilentStdout {
public:
    SilentStdout() : _null("/dev/null"), _previous(std::cout.rdbuf(_null.rdbuf())) {}
    ~SilentStdout() { std::cout.rdbuf(_previous); }
    SilentStdout(const SilentStdout &) = delete;
    SilentStdout &operator=(const SilentStdout &) = delete;

private:
    std::ofstream _null;
    std::streambuf *_previous;
};

/// An XMI activity as the UML MARTE export writes it: a ring of `size` / 2
/// computations, each feeding the next through a fork node, `size` edges
/// with weights, and one initial token. `size` nodes and edges in all.
class ActivityRingFile {
public:
    explicit ActivityRingFile(std::size_t size)
        : _path(std::filesystem::temp_directory_path()
                / ("vaxlor_bench_activity_" + std::to_string(::getpid()) + "_" + std::to_string(size) + ".xmi"))
    {
        const std::size_t ring = size / 2;
        std::ofstream out(_path);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<xmi:XMI xmi:version=\"2.1\" xmlns:xmi=\"http://schema.omg.org/spec/XMI/2.1\""
               " xmlns:uml=\"http://www.eclipse.org/uml2/3.0.0/UML\">\n<uml:Model xmi:id=\"m\" name=\"ring\">\n"
               "<packagedElement xmi:type=\"uml:Component\" xmi:id=\"c\" name=\"ring\">\n"
               "<ownedBehavior xmi:type=\"uml:Activity\" xmi:id=\"a\" name=\"SDF\">\n";
        for (std::size_t i = 0; i < ring; ++i) {
            const std::string t = std::to_string(i);
            const std::string previous = std::to_string((i + ring - 1) % ring);
            out << "<node xmi:type=\"uml:OpaqueAction\" xmi:id=\"T" << t << "\" name=\"T" << t << "\" incoming=\"c"
                << previous << " \" outgoing=\"p" << t << " \"/>\n"
                << "<node xmi:type=\"uml:ForkNode\" xmi:id=\"F" << t << "\" name=\"F" << t << "\" incoming=\"p" << t
                << (i + 1 == ring ? " i " : " ") << "\" outgoing=\"c" << t << " \"/>\n";
        }
        out << "<node xmi:type=\"uml:InitialNode\" xmi:id=\"I\" name=\"I\" outgoing=\"i \"/>\n";
        for (std::size_t i = 0; i < ring; ++i) {
            const std::string t = std::to_string(i);
            const std::string next = std::to_string((i + 1) % ring);
            out << edge("p" + t, "T" + t, "F" + t) << edge("c" + t, "F" + t, "T" + next);
        }
        out << "<edge xmi:id=\"i\" name=\"i\" source=\"I\" target=\"F" << ring - 1
            << "\"><guard xmi:type=\"uml:LiteralBoolean\" xmi:id=\"gi\" name=\"gi\"/></edge>\n"
               "</ownedBehavior>\n</packagedElement>\n</uml:Model>\n</xmi:XMI>\n";
    }
    ~ActivityRingFile() { std::filesystem::remove(_path); }
    ActivityRingFile(const ActivityRingFile &) = delete;
    ActivityRingFile &operator=(const ActivityRingFile &) = delete;

    std::string path() const { return _path.string(); }

private:
    static std::string edge(const std::string &id, const std::string &source, const std::string &target)
    {
        return "<edge xmi:type=\"uml:ControlFlow\" xmi:id=\"" + id + "\" name=\"" + id + "\" source=\"" + source
            + "\" target=\"" + target + "\"><guard xmi:type=\"uml:LiteralBoolean\" xmi:id=\"g" + id
            + "\" name=\"g" + id + "\"/><weight xmi:type=\"uml:LiteralString\" xmi:id=\"w" + id + "\" name=\"w"
            + id + "\" value=\"1\"/></edge>\n";
    }

    std::filesystem::path _path;
};

template <typename G>
void release(G *graph)
{
    for (auto *node : graph->nodes)
        delete node;
    for (auto *arc : graph->arcs)
        delete arc;
    delete graph;
}

/// Parse, read the activity, build with `build`, free the graph.
template <typename Build>
void readAndBuild(benchmark::State &state, Build &&build)
{
    const ActivityRingFile file(state.range(0));
    const SilentStdout silent;
    for (auto _ : state) {
        UMLMARTE_Parser parser;
        parser.parse({file.path()});
        parser.buildActivityDiagrams(0);
        auto *graph = build(parser);
        benchmark::DoNotOptimize(graph);
        if (graph->nodes.size() != static_cast<std::size_t>(state.range(0) / 2))
            state.SkipWithError("the ring lost nodes");
        release(graph);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void diagramSizes(benchmark::internal::Benchmark *b)
{
    b->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);
}

void BM_UMLMARTEReadAndBuildSDF(benchmark::State &state)
{
    readAndBuild(state, [](const UMLMARTE_Parser &parser) {
        return parser.getGraph(static_cast<GraphSDF *>(nullptr), static_cast<NodeSDF *>(nullptr),
                               static_cast<Place *>(nullptr), 0);
    });
}
BENCHMARK(BM_UMLMARTEReadAndBuildSDF)->Apply(diagramSizes);

void BM_UMLMARTEReadAndBuildKMEG(benchmark::State &state)
{
    readAndBuild(state, [](const UMLMARTE_Parser &parser) { return parser.getKMEG(0); });
}
BENCHMARK(BM_UMLMARTEReadAndBuildKMEG)->Apply(diagramSizes);

} // namespace
