#ifndef VAXLOR_MODEL_GRAPHTRAITS_H
#define VAXLOR_MODEL_GRAPHTRAITS_H

#include "model/GraphClasses.h"
#include "model/GraphKind.h"

#include <type_traits>
#include <utility>

class NodeKMEG;
class NodeLI;
class NodeMG;
class NodeMGCapacity;
class NodeSDF;
class NodeSDFCapacity;
class NodeUniformSDF;
class NodeUniformSDFCapacity;
class Place;
class PlaceCapacity;
class RelayStation;

/// The graph-kind table: per graph class its kind number, its node and arc
/// classes, its name (the suffix of "_graph" roots) and the intermediate file
/// that the foreign-format imports write it to. The IP-XACT wizard spells the
/// two uniform SDF files with a capital SDF, so it has a name of its own.
template <typename G>
struct GraphTraits;

template <>
struct GraphTraits<GraphMG> {
    static constexpr int kind = GraphKind::MG;
    using Node = NodeMG;
    using Arc = Place;
    static constexpr const char *name = "MG";
    static constexpr const char *importFile = "import_mg.xml";
    static constexpr const char *wizardFile = "import_mg.xml";
};

template <>
struct GraphTraits<GraphMGCapacity> {
    static constexpr int kind = GraphKind::MGCapacity;
    using Node = NodeMGCapacity;
    using Arc = PlaceCapacity;
    static constexpr const char *name = "MGCapacity";
    static constexpr const char *importFile = "import_mgCapacity.xml";
    static constexpr const char *wizardFile = "import_mgCapacity.xml";
};

template <>
struct GraphTraits<GraphSDF> {
    static constexpr int kind = GraphKind::SDF;
    using Node = NodeSDF;
    using Arc = Place;
    static constexpr const char *name = "SDF";
    static constexpr const char *importFile = "import_sdf.xml";
    static constexpr const char *wizardFile = "import_sdf.xml";
};

template <>
struct GraphTraits<GraphSDFCapacity> {
    static constexpr int kind = GraphKind::SDFCapacity;
    using Node = NodeSDFCapacity;
    using Arc = PlaceCapacity;
    static constexpr const char *name = "SDFCapacity";
    static constexpr const char *importFile = "import_sdfCapacity.xml";
    static constexpr const char *wizardFile = "import_sdfCapacity.xml";
};

template <>
struct GraphTraits<GraphUniformSDF> {
    static constexpr int kind = GraphKind::UniformSDF;
    using Node = NodeUniformSDF;
    using Arc = Place;
    static constexpr const char *name = "UniformSDF";
    static constexpr const char *importFile = "import_uniformSdf.xml";
    static constexpr const char *wizardFile = "import_uniformSDF.xml";
};

template <>
struct GraphTraits<GraphUniformSDFCapacity> {
    static constexpr int kind = GraphKind::UniformSDFCapacity;
    using Node = NodeUniformSDFCapacity;
    using Arc = PlaceCapacity;
    static constexpr const char *name = "UniformSDFCapacity";
    static constexpr const char *importFile = "import_uniformSdfCapacity.xml";
    static constexpr const char *wizardFile = "import_uniformSDFCapacity.xml";
};

template <>
struct GraphTraits<GraphLID> {
    static constexpr int kind = GraphKind::LID;
    using Node = NodeLI;
    using Arc = RelayStation;
    static constexpr const char *name = "LID";
    static constexpr const char *importFile = "import_lid.xml";
    static constexpr const char *wizardFile = "import_lid.xml";
};

template <>
struct GraphTraits<GraphKMEG> {
    static constexpr int kind = GraphKind::KMEG;
    using Node = NodeKMEG;
    using Arc = Place;
    static constexpr const char *name = "KMEG";
    static constexpr const char *importFile = "import_kmeg.xml";
    static constexpr const char *wizardFile = "import_kmeg.xml";
};

/// Stands for a graph class in a visitor's call: `f(GraphTag<G>{})`, with G
/// as `typename decltype(tag)::Graph`. The class may be incomplete.
template <typename G>
struct GraphTag {
    using Graph = G;
    using Traits = GraphTraits<G>;
};

/// The graph classes in kind order.
template <typename... Gs>
struct GraphClassList {
    template <typename F>
    static void forEach(F &&f)
    {
        (f(GraphTag<Gs>{}), ...);
    }

    template <typename F>
    static bool visit(int kind, F &&f)
    {
        return ((kind == GraphTraits<Gs>::kind && (static_cast<void>(f(GraphTag<Gs>{})), true)) || ...);
    }
};

using AllGraphClasses = GraphClassList<GraphMG, GraphMGCapacity, GraphSDF, GraphSDFCapacity, GraphUniformSDF,
                                       GraphUniformSDFCapacity, GraphLID, GraphKMEG>;

/// Calls f once with the GraphTag of the kind's graph class. An unknown kind
/// (0, a plain drawing, included) calls nothing and answers false, which the
/// callers treat as they always treated it: nothing to do.
template <typename F>
bool visitGraph(int kind, F &&f)
{
    return AllGraphClasses::visit(kind, std::forward<F>(f));
}

/// Calls f with the GraphTag of every graph class, in kind order.
template <typename F>
void forEachGraphClass(F &&f)
{
    AllGraphClasses::forEach(std::forward<F>(f));
}

/// Whether the kind's graph joins its nodes with arcs of exactly class Arc
/// (a place with capacity is not a place here); false for an unknown kind.
template <typename Arc>
bool kindUsesArc(int kind)
{
    bool uses = false;
    visitGraph(kind, [&uses](auto tag) { uses = std::is_same_v<typename decltype(tag)::Traits::Arc, Arc>; });
    return uses;
}

#endif
