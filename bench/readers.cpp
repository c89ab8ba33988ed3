/*
 * Measures how long it takes to turn UML MARTE, IP-XACT and SDF3 descriptions into dataflow
 * graphs, with a bare Xerces parse as a yardstick. Generated inputs are written to the temporary
 * directory by objects that delete them when destroyed, so a benchmark makes its file before the
 * timed loop and keeps the object alive as long as the file is read. The loop bodies parse, build
 * the records, ask for a graph, compare its size with what the generator wrote, and free it. The
 * IP-XACT builder benchmarks instead share records cached per size and arc kind, so that their
 * loops time the builder alone. Fixed seeds keep the random inputs the same from run to run.
 */
#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "model/NodeKMEG.h"
#include "model/NodeSDF.h"
#include "readers/AttributeLimit.h"
#include "readers/CommonXML_Parser.h"
#include "readers/IPXACT_Parser.h"
#include "readers/SDF3Parser.h"
#include "readers/UMLMARTE_Parser.h"
#include "wizard/UMLMARTEGraphBuilder.h"

#include <benchmark/benchmark.h>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

/// Sends std::cout to /dev/null while it lives: the readers report every
/// record they read, and the terminal is not what is measured.
class SilentStdout {
public:
    // The stream must be open before its buffer is handed to std::cout. Members are initialised in
    // declaration order, so `_null` has to stay declared before `_previous`.
    SilentStdout() : _null("/dev/null"), _previous(std::cout.rdbuf(_null.rdbuf())) {}
    // The destructor body runs before the members are destroyed, so std::cout has its old buffer
    // back by the time `_null` and its buffer go away.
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
    // The process id and the size in the file name keep concurrent runs and different sizes from
    // overwriting each other's file. `size` must be at least 2, because `ring - 1` is computed on
    // an unsigned value further down.
    explicit ActivityRingFile(std::size_t size)
        : _path(std::filesystem::temp_directory_path()
                / ("vaxlor_bench_activity_" + std::to_string(::getpid()) + "_" + std::to_string(size) + ".xmi"))
    {
        // A size of 1000 gives a ring of 500: 500 actions T0 to T499 and 500 forks F0 to F499,
        // joined by 1000 weighted edges. The initial node and its edge come on top of that. An odd
        // size is rounded down.
        const std::size_t ring = size / 2;
        // The stream is local to the constructor, so it is flushed and closed before anyone can
        // ask for the path.
        std::ofstream out(_path);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<xmi:XMI xmi:version=\"2.1\" xmlns:xmi=\"http://schema.omg.org/spec/XMI/2.1\""
               " xmlns:uml=\"http://www.eclipse.org/uml2/3.0.0/UML\">\n<uml:Model xmi:id=\"m\" name=\"ring\">\n"
               "<packagedElement xmi:type=\"uml:Component\" xmi:id=\"c\" name=\"ring\">\n"
               "<ownedBehavior xmi:type=\"uml:Activity\" xmi:id=\"a\" name=\"SDF\">\n";
        for (std::size_t i = 0; i < ring; ++i) {
            const std::string t = std::to_string(i);
            // Adding `ring` before subtracting keeps the unsigned arithmetic from wrapping at i =
            // 0: with a ring of 500, (0 + 499) % 500 is 499, so T0 is fed by edge c499.
            const std::string previous = std::to_string((i + ring - 1) % ring);
            // The ids in `incoming` and `outgoing` must agree with the edges written below: p<t>
            // runs from T<t> to F<t>, and c<t> from F<t> to T<t+1>. The last fork lists a second
            // incoming edge, i, which comes from the initial node.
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
        // The edge from the initial node enters the last fork, F499 in a ring of 500, matching the
        // extra id in that fork's `incoming` list. Unlike the ring edges it carries a guard but no
        // weight.
        out << "<edge xmi:id=\"i\" name=\"i\" source=\"I\" target=\"F" << ring - 1
            << "\"><guard xmi:type=\"uml:LiteralBoolean\" xmi:id=\"gi\" name=\"gi\"/></edge>\n"
               "</ownedBehavior>\n</packagedElement>\n</uml:Model>\n</xmi:XMI>\n";
    }
    ~ActivityRingFile() { std::filesystem::remove(_path); }
    ActivityRingFile(const ActivityRingFile &) = delete;
    ActivityRingFile &operator=(const ActivityRingFile &) = delete;

    std::string path() const { return _path.string(); }

private:
    // The ids of the guard and the weight are derived from the edge id, for example gp3 and wp3
    // for p3, so they stay unique in the document as long as the edge ids are. The weight is
    // always 1.
    static std::string edge(const std::string &id, const std::string &source, const std::string &target)
    {
        return "<edge xmi:type=\"uml:ControlFlow\" xmi:id=\"" + id + "\" name=\"" + id + "\" source=\"" + source
            + "\" target=\"" + target + "\"><guard xmi:type=\"uml:LiteralBoolean\" xmi:id=\"g" + id
            + "\" name=\"g" + id + "\"/><weight xmi:type=\"uml:LiteralString\" xmi:id=\"w" + id + "\" name=\"w"
            + id + "\" value=\"1\"/></edge>\n";
    }

    std::filesystem::path _path;
};

// Deletes the nodes and arcs first, because the graph's own lists are needed to find them, and the
// graph last. The pointer must not be null and dangles afterwards, so callers do their size checks
// before calling this.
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
    // Writing the file happens outside the timed loop. Everything inside the loop counts,
    // including the construction of the parser and the freeing of the graph.
    const ActivityRingFile file(state.range(0));
    const SilentStdout silent;
    for (auto _ : state) {
        UMLMARTE_Parser parser;
        parser.parse({file.path()});
        parser.buildActivityDiagrams(0);
        auto *graph = build(parser);
        benchmark::DoNotOptimize(graph);
        // One graph node is expected per action, so 1000 must give 500; the forks and the initial
        // node are not expected to appear as nodes. Reporting the error does not leave the loop
        // body, so the graph is still released.
        if (graph->nodes.size() != static_cast<std::size_t>(state.range(0) / 2))
            state.SkipWithError("the ring lost nodes");
        release(graph);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The tenfold step between the two sizes shows how the cost grows with the input. The SDF3 ring
// benchmark uses the same sizes, there as a number of actors.
void diagramSizes(benchmark::internal::Benchmark *b)
{
    b->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);
}

void BM_UMLMARTEReadAndBuildSDF(benchmark::State &state)
{
    // The null pointers hold no objects; only their static types matter to the call, and they ask
    // for a GraphSDF with NodeSDF nodes and Place arcs.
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

// ---- IP-XACT graph builders -------------------------------------------------

/// What the arcs of a generated IP-XACT design are: places of one vendor
/// extension type, or plain wires between the nodes' ports.
enum class IpxactArcs { place, placeCapacity, relayStation, wires };

/// A generated IP-XACT design of `size` node instances and twice as many
/// interconnections, in files as vaxlor's IP-XACT writer lays them out: one
/// component per instance, instances and interconnections shuffled with a
/// fixed seed. With places, node i feeds node perm(i) through place i (so
/// `size` places as well), and every node carries the attributes of every
/// node kind; with wires, node i's two outputs feed two other nodes.
class IpxactDesignFiles {
public:
    // The arc kind is part of the directory name as a number, so designs of the same size but
    // different kinds do not share files.
    IpxactDesignFiles(std::size_t size, IpxactArcs arcs)
        : _dir(std::filesystem::temp_directory_path()
               / ("vaxlor_bench_ipxact_" + std::to_string(::getpid()) + "_" + std::to_string(size) + "_"
                  + std::to_string(static_cast<int>(arcs))))
    {
        // The directory must exist before the first `write`, since an output stream does not
        // create missing directories.
        std::filesystem::create_directories(_dir);
        // One generator serves the permutations and then both shuffles, so the result depends on
        // the order of these calls. Moving one of them changes the design being measured.
        std::mt19937 random(21);
        std::vector<std::string> instances;
        std::vector<std::string> interconnections;
        if (arcs == IpxactArcs::wires) {
            // With wires all instances refer to the same component, so the whole design is two
            // files whatever the size: the design and cell.xml.
            write("cell", component("cell", portsXml({"i0", "i1"}, {"o0", "o1"}), ""));
            for (std::size_t i = 0; i < size; ++i)
                instances.push_back(instance("n" + std::to_string(i), "cell"));
            // Each port number gets a permutation of its own, so every output drives one wire and
            // every input receives one, which makes 2 * size wires. Wire w0_12 runs from o0 of n12
            // to i0 of node next[12].
            for (const char *port : {"0", "1"}) {
                const std::vector<std::size_t> next = permutation(size, random);
                for (std::size_t i = 0; i < size; ++i)
                    interconnections.push_back(interconnection("w" + std::string(port) + "_" + std::to_string(i),
                                                               "n" + std::to_string(i), std::string("o") + port,
                                                               "n" + std::to_string(next[i]), std::string("i") + port));
            }
        } else {
            // Because `next` is a permutation, each node fills one place and drains one. With size
            // 3 and next = {2, 0, 1}, place p0 is filled by n0 and drained by n2, p1 goes from n1
            // to n0, and p2 from n2 to n1.
            const std::vector<std::size_t> next = permutation(size, random);
            for (std::size_t i = 0; i < size; ++i) {
                const std::string node = "n" + std::to_string(i);
                const std::string place = "p" + std::to_string(i);
                write(node, component(node, portsXml({"input_0"}, {"output_0"}), nodeExtensions));
                write(place, component(place, portsXml({"input_0"}, {"output_0"}), placeExtensions(arcs)));
                instances.push_back(instance(node, node));
                instances.push_back(instance(place, place));
                interconnections.push_back(interconnection(node + "_" + place, node, "output_0", place, "input_0"));
                // The node is named first here too, although the token flows from the place to the
                // node: the direction has to be read from the ports, not from the order of the two
                // interfaces.
                interconnections.push_back(interconnection("n" + std::to_string(next[i]) + "_" + place,
                                                           "n" + std::to_string(next[i]), "input_0", place,
                                                           "output_0"));
            }
        }
        // Shuffling separates related entries, so a builder cannot profit from finding an instance
        // next to its wires. The component files themselves keep the order in which they were
        // written.
        std::shuffle(instances.begin(), instances.end(), random);
        std::shuffle(interconnections.begin(), interconnections.end(), random);
        writeDesign(instances, interconnections);
    }
    // Removes the directory with everything in it, so whoever parses the files must be done
    // reading them by then.
    ~IpxactDesignFiles() { std::filesystem::remove_all(_dir); }
    IpxactDesignFiles(const IpxactDesignFiles &) = delete;
    IpxactDesignFiles &operator=(const IpxactDesignFiles &) = delete;

    /// The design first, then the components.
    const std::vector<std::string> &files() const { return _files; }

private:
    // Each weight list holds a single entry, matching the single input and output port that a node
    // is given in a design with places.
    static constexpr const char *nodeExtensions =
        "<pelta:type>computation</pelta:type><pelta:schedule>(1)</pelta:schedule><pelta:weight>1</pelta:weight>"
        "<pelta:inputWeights><pelta:inputWeight>1</pelta:inputWeight></pelta:inputWeights>"
        "<pelta:outputWeights><pelta:outputWeight>1</pelta:outputWeight></pelta:outputWeights>";

    // The capacity of 2 leaves room beyond the one initial token. Wires never get here, because
    // the constructor writes no places for them, so the default stands for plain places.
    static std::string placeExtensions(IpxactArcs arcs)
    {
        switch (arcs) {
        case IpxactArcs::placeCapacity:
            return "<pelta:type>place_capacity</pelta:type><pelta:initial_tokens>1</pelta:initial_tokens>"
                   "<pelta:capacity>2</pelta:capacity>";
        case IpxactArcs::relayStation:
            return "<pelta:type>rs</pelta:type><pelta:initial_tokens>1</pelta:initial_tokens>";
        default:
            return "<pelta:type>place</pelta:type><pelta:initial_tokens>1</pelta:initial_tokens>";
        }
    }

    // Starts from 0 to size - 1 and shuffles, so every index occurs exactly once. An index may
    // stay in its own position, in which case a node feeds itself.
    static std::vector<std::size_t> permutation(std::size_t size, std::mt19937 &random)
    {
        std::vector<std::size_t> order(size);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);
        return order;
    }

    // Leaves the root element open: the caller must append the content and the matching closing
    // tag, as `component` and `writeDesign` do.
    static std::string head(const std::string &root, const std::string &name)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root
            + " xmlns:spirit=\"http://www.spiritconsortium.org/XMLSchema/SPIRIT/1.4\""
              " xmlns:pelta=\"http://www.pelta.org/dataflow\">\n<spirit:vendor>vaxlor.org</spirit:vendor>"
              "<spirit:library>dataflow</spirit:library><spirit:name>"
            + name + "</spirit:name><spirit:version>1.0</spirit:version>\n";
    }

    // Every port is written twice under one name, as a bus interface and as a wire port.
    // Interconnections refer to the bus interface name, so the two must stay equal. Inputs become
    // slaves with direction in, outputs masters with direction out.
    static std::string portsXml(const std::vector<std::string> &inputs, const std::vector<std::string> &outputs)
    {
        std::string interfaces;
        std::string ports;
        // The tuples hold pointers to the vectors, so the lists are not copied into the braced
        // list.
        for (const auto &[names, direction, mode] :
             {std::tuple{&inputs, "in", "spirit:slave"}, std::tuple{&outputs, "out", "spirit:master"}}) {
            for (const std::string &name : *names) {
                interfaces += "<spirit:busInterface><spirit:name>" + name + "</spirit:name><" + mode
                    + "/></spirit:busInterface>\n";
                ports += "<spirit:port><spirit:name>" + name + "</spirit:name><spirit:wire><spirit:direction>"
                    + direction + "</spirit:direction></spirit:wire></spirit:port>\n";
            }
        }
        return "<spirit:busInterfaces>\n" + interfaces + "</spirit:busInterfaces>\n<spirit:model><spirit:ports>\n"
            + ports + "</spirit:ports></spirit:model>\n";
    }

    static std::string component(const std::string &name, const std::string &ports, const std::string &extensions)
    {
        return head("spirit:component", name) + ports + "<spirit:vendorExtensions>" + extensions
            + "</spirit:vendorExtensions>\n</spirit:component>\n";
    }

    static std::string instance(const std::string &name, const std::string &component)
    {
        return "<spirit:componentInstance><spirit:instanceName>" + name
            + "</spirit:instanceName><spirit:componentRef spirit:vendor=\"vaxlor.org\" spirit:library=\"dataflow\""
              " spirit:name=\""
            + component + "\" spirit:version=\"1.0\"/></spirit:componentInstance>\n";
    }

    static std::string interconnection(const std::string &name, const std::string &from, const std::string &fromBus,
                                       const std::string &to, const std::string &toBus)
    {
        return "<spirit:interconnection><spirit:name>" + name + "</spirit:name><spirit:activeInterface"
               " spirit:componentRef=\""
            + from + "\" spirit:busRef=\"" + fromBus + "\"/><spirit:activeInterface spirit:componentRef=\"" + to
            + "\" spirit:busRef=\"" + toBus + "\"/></spirit:interconnection>\n";
    }

    void write(const std::string &name, const std::string &text)
    {
        const std::filesystem::path file = _dir / (name + ".xml");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is recorded.
        std::ofstream(file) << text;
        _components.push_back(file.string());
    }

    // Must be the last step of the constructor: it copies the component paths gathered so far
    // behind the design's, and a component written later would be missing from `files()`.
    void writeDesign(const std::vector<std::string> &instances, const std::vector<std::string> &interconnections)
    {
        std::string text = head("spirit:design", "generated") + "<spirit:componentInstances>\n";
        for (const std::string &instance : instances)
            text += instance;
        text += "</spirit:componentInstances>\n<spirit:interconnections>\n";
        for (const std::string &interconnection : interconnections)
            text += interconnection;
        text += "</spirit:interconnections>\n</spirit:design>\n";
        const std::filesystem::path file = _dir / "design.xml";
        std::ofstream(file) << text;
        _files.push_back(file.string());
        _files.insert(_files.end(), _components.begin(), _components.end());
    }

    std::filesystem::path _dir;
    std::vector<std::string> _components;
    std::vector<std::string> _files;
};

/// The records of a generated design, read once per size and kind of arc
/// and kept for every builder that needs them.
const IPXACT_Parser &ipxactRecords(std::size_t size, IpxactArcs arcs)
{
    // Lives until the process ends, so references returned earlier stay valid: a std::map does not
    // move its entries when others are added.
    static std::map<std::pair<std::size_t, IpxactArcs>, std::unique_ptr<IPXACT_Parser>> read;
    // Looking up a new key inserts an empty pointer, and the reference is bound to that entry, so
    // the assignment below fills the cache itself.
    std::unique_ptr<IPXACT_Parser> &parser = read[{size, arcs}];
    if (!parser) {
        // The files exist only within this block and are deleted before the function returns;
        // later callers work from the parser's records alone.
        const IpxactDesignFiles files(size, arcs);
        parser = std::make_unique<IPXACT_Parser>();
        parser->parse(files.files());
        parser->buildIPXACT();
    }
    return *parser;
}

// With places, 5000 nodes already mean 10000 component files and one design file to write and
// read.
void designSizes(benchmark::internal::Benchmark *b)
{
    b->Arg(1'000)->Arg(5'000)->Unit(benchmark::kMillisecond);
}

void BM_IPXACTParseAndBuildRecords(benchmark::State &state)
{
    const IpxactDesignFiles files(state.range(0), IpxactArcs::place);
    for (auto _ : state) {
        IPXACT_Parser parser;
        parser.parse(files.files());
        parser.buildIPXACT();
        benchmark::DoNotOptimize(parser.components.data());
        // Each node and each place has its own component, so 1000 must give 2000; the design file
        // is not counted among them.
        if (parser.components.size() != 2 * static_cast<std::size_t>(state.range(0)))
            state.SkipWithError("components were lost");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IPXACTParseAndBuildRecords)->Apply(designSizes);

/// One builder on records already read; its report lines go to /dev/null.
template <typename G>
void buildFromRecords(benchmark::State &state, IpxactArcs arcs, G *(IPXACT_Parser::*builder)(unsigned int) const)
{
    // On the first request for this size and arc kind the design is generated and parsed here,
    // before the timed loop. The builders are const members, so one can follow another on the same
    // records.
    const IPXACT_Parser &parser = ipxactRecords(state.range(0), arcs);
    // In a wired design the arcs are the wires, two per node; otherwise they are the places, one
    // per node. For 1000 nodes that is 2000 or 1000.
    const std::size_t arcCount = arcs == IpxactArcs::wires ? 2 * state.range(0) : state.range(0);
    const SilentStdout silent;
    for (auto _ : state) {
        G *graph = (parser.*builder)(0);
        benchmark::DoNotOptimize(graph);
        // Checking and freeing the graph are kept out of the measured time, unlike in the
        // benchmarks that time the whole read.
        state.PauseTiming();
        if (graph->nodes.size() != static_cast<std::size_t>(state.range(0)) || graph->arcs.size() != arcCount)
            state.SkipWithError("the design lost nodes or arcs");
        release(graph);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Defines a benchmark function named after the builder and registers it. The graph type is deduced
// from the builder's return type, and the closing semicolon is left to the place of use.
#define VAXLOR_IPXACT_BUILDER_BENCHMARK(builder, arcs)                                                                \
    void BM_IPXACT_##builder(benchmark::State &state) { buildFromRecords(state, arcs, &IPXACT_Parser::builder); }     \
    BENCHMARK(BM_IPXACT_##builder)->Apply(designSizes)

// The arc kind must suit the builder, as it decides which design is generated and how many arcs
// are expected. Four builders share the plain place records and three the capacity records, so
// each of those designs is read once per size.
VAXLOR_IPXACT_BUILDER_BENCHMARK(getMG, IpxactArcs::wires);
VAXLOR_IPXACT_BUILDER_BENCHMARK(getMG_NEW, IpxactArcs::place);
VAXLOR_IPXACT_BUILDER_BENCHMARK(getMGCapacity_NEW, IpxactArcs::placeCapacity);
VAXLOR_IPXACT_BUILDER_BENCHMARK(getSDF_NEW, IpxactArcs::place);
VAXLOR_IPXACT_BUILDER_BENCHMARK(getSDFCapacity_NEW, IpxactArcs::placeCapacity);
VAXLOR_IPXACT_BUILDER_BENCHMARK(getUniformSDF_NEW, IpxactArcs::place);
VAXLOR_IPXACT_BUILDER_BENCHMARK(getUniformSDFCapacity_NEW, IpxactArcs::placeCapacity);
VAXLOR_IPXACT_BUILDER_BENCHMARK(getLID_NEW, IpxactArcs::relayStation);
VAXLOR_IPXACT_BUILDER_BENCHMARK(getKMEG_NEW, IpxactArcs::place);

// ---- SDF3 reader ------------------------------------------------------------

/// A file in the temporary directory with the text that `write` gives it,
/// removed with the object.
class BenchFile {
public:
    // `write` is called once, inside the constructor, and is not kept, so a lambda may capture
    // locals by reference. The stream closes when the constructor ends, which leaves a complete
    // file.
    BenchFile(const std::string &name, const std::function<void(std::ostream &)> &write)
        : _path(std::filesystem::temp_directory_path()
                / ("vaxlor_bench_" + name + "_" + std::to_string(::getpid()) + ".xml"))
    {
        std::ofstream out(_path);
        write(out);
    }
    ~BenchFile() { std::filesystem::remove(_path); }
    BenchFile(const BenchFile &) = delete;
    BenchFile &operator=(const BenchFile &) = delete;

    std::string path() const { return _path.string(); }

private:
    std::filesystem::path _path;
};

/// An SDF3 document of `size` actors in a ring and `size` channels: actor i
/// produces into channel i, which actor i + 1 consumes, at rates drawn with
/// a fixed seed; one channel holds tokens.
void writeSDF3Ring(std::ostream &out, std::size_t size)
{
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> rate(1, 4);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sdf3 type=\"sdf\" version=\"1.0\">\n"
           "<applicationGraph name=\"ring\">\n<sdf name=\"ring\" type=\"Ring\">\n";
    // The operands of << are evaluated from left to right, so the input rate of an actor is drawn
    // before its output rate. Both lie between 1 and 4.
    for (std::size_t i = 0; i < size; ++i)
        out << "<actor name=\"actor" << i << "\" type=\"A\">\n<port name=\"in\" type=\"in\" rate=\"" << rate(random)
            << "\"/>\n<port name=\"out\" type=\"out\" rate=\"" << rate(random) << "\"/>\n</actor>\n";
    // The modulo closes the ring: with 1000 actors, ch999 leads from actor999 back to actor0. That
    // last channel holds the 64 tokens, without which no actor in the cycle could ever fire.
    for (std::size_t i = 0; i < size; ++i)
        out << "<channel name=\"ch" << i << "\" srcActor=\"actor" << i << "\" srcPort=\"out\" dstActor=\"actor"
            << (i + 1) % size << "\" dstPort=\"in\"" << (i + 1 == size ? " initialTokens=\"64\"" : "") << "/>\n";
    out << "</sdf>\n</applicationGraph>\n</sdf3>\n";
}

/// Parse, read the records, build the SDF graph, free it; no dump file.
void BM_SDF3ReadAndBuildSDF(benchmark::State &state)
{
    const BenchFile file("sdf3_" + std::to_string(state.range(0)),
                         [&state](std::ostream &out) { writeSDF3Ring(out, state.range(0)); });
    const SilentStdout silent;
    for (auto _ : state) {
        SDF3Parser parser;
        parser.setDumpFile("");
        parser.parse({file.path()});
        parser.buildSDF3();
        GraphSDF *graph = parser.getSDF();
        benchmark::DoNotOptimize(graph);
        // Beyond the node count this checks the wiring: the first actor must be fed by the last
        // channel, which also relies on nodes and arcs keeping the order of the file. The null
        // test comes first so that the rest is not evaluated without a graph.
        if (!graph || graph->nodes.size() != static_cast<std::size_t>(state.range(0))
            || graph->nodes[0]->inputs[0] != graph->arcs.back())
            state.SkipWithError("the ring was not read whole");
        if (graph)
            release(graph);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SDF3ReadAndBuildSDF)->Apply(diagramSizes);

/// One element with `count` attributes, as a hostile file holds it.
void writeWideElement(std::ostream &out, std::int64_t count)
{
    out << "<?xml version=\"1.0\"?>\n<e";
    // Numbering the attributes keeps their names distinct, as XML does not allow a name to be
    // repeated within one element.
    for (std::int64_t i = 0; i < count; ++i)
        out << " a" << i << "=\"1\"";
    out << "/>\n";
}

/// Parsing one element of many attributes: up to the limit Xerces parses it
/// (in time growing with the square of the count), beyond it the file is
/// refused before Xerces sees it.
void BM_ParseWideElement(benchmark::State &state)
{
    const BenchFile file("wide", [&state](std::ostream &out) { writeWideElement(out, state.range(0)); });
    for (auto _ : state) {
        CommonXML_Parser parser;
        parser.parse({file.path()});
        const bool parsed = !parser.documents.empty();
        // Works in both directions: it reports an error if a file within the limit yields no
        // document, and also if one beyond it does. An empty `documents` list is taken as the sign
        // of a refusal.
        if (parsed != (state.range(0) <= static_cast<std::int64_t>(AttributeLimit::maximum)))
            state.SkipWithError("the attribute limit did not hold");
    }
}
BENCHMARK(BM_ParseWideElement)->Arg(1000)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond);

// ---- One small document: the reader beside plain Xerces ---------------------

const std::string h263decoder = std::string(VAXLOR_TEST_DATA_DIR) + "/sdf3/h263decoder.xml";

/// What any Xerces program pays for the document: a DOM parse with the
/// platform initialised once for the process.
void BM_XercesDOMParseH263Decoder(benchmark::State &state)
{
    // Xerces counts these calls, so this one needs its matching Terminate at the end. The parser
    // and the document are both gone by then, as they must be, because they live within one
    // iteration.
    xercesc::XMLPlatformUtils::Initialize();
    for (auto _ : state) {
        xercesc::XercesDOMParser parser;
        // With external DTDs and default entity resolution off, the time covers this one file and
        // no others that it might refer to.
        parser.setLoadExternalDTD(false);
        parser.setDisableDefaultEntityResolution(true);
        parser.parse(h263decoder.c_str());
        // Adopting passes ownership from the parser to the caller, so the document has to be freed
        // here, with release() rather than delete.
        xercesc::DOMDocument *document = parser.adoptDocument();
        if (!document || !document->getDocumentElement())
            state.SkipWithError("h263decoder.xml was not parsed");
        if (document)
            document->release();
    }
    xercesc::XMLPlatformUtils::Terminate();
}
BENCHMARK(BM_XercesDOMParseH263Decoder)->Unit(benchmark::kMicrosecond);

/// The SDF3 reader's whole read of the same document: parse, records, graph.
void BM_SDF3ReadH263Decoder(benchmark::State &state)
{
    const SilentStdout silent;
    for (auto _ : state) {
        SDF3Parser parser;
        parser.setDumpFile("");
        parser.parse({h263decoder});
        parser.buildSDF3();
        GraphSDF *graph = parser.getSDF();
        // The expected count of 4 belongs to this particular test document and has to change if
        // the file does.
        if (!graph || graph->nodes.size() != 4)
            state.SkipWithError("h263decoder.xml was not read whole");
        if (graph)
            release(graph);
    }
}
BENCHMARK(BM_SDF3ReadH263Decoder)->Unit(benchmark::kMicrosecond);

} // namespace
