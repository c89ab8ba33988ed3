#ifndef VAXLOR_READERS_IPXACT_GRAPHKINDS_H
#define VAXLOR_READERS_IPXACT_GRAPHKINDS_H

#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "model/NodeMG.h"
#include "model/NodeMGCapacity.h"
#include "model/NodeSDF.h"
#include "model/NodeSDFCapacity.h"
#include "model/NodeUniformSDF.h"
#include "model/NodeUniformSDFCapacity.h"
#include "model/Place.h"
#include "model/PlaceCapacity.h"
#include "model/RelayStation.h"
#include "model/ShellNode.h"
#include "readers/IPXACT_Parser.h"

// What each vendor-extension graph builder but the KMEG one puts into the
// shared frame (IPXACT_GraphBuilder): the classes it makes, which components
// become its nodes and arcs, and the lines it reports.

/// The report lines of one builder, each followed by an index.
struct IPXACT_ReportTexts {
    const char *firstNode;
    const char *firstPlace;
    const char *secondNode;
    const char *secondPlace;
};

inline constexpr IPXACT_ReportTexts ipxactCaseTexts{"first case: node@", "first case: place@", "second case: node@",
                                                    "second case: place@"};

/// The node role of an interconnection is any computation in every kind,
/// even where the instance pass makes nodes of fewer components.
struct IPXACT_ComputationKind {
    static constexpr IPXACT_ReportTexts texts = ipxactCaseTexts;
    static bool isNode(const IPXACT_Parser &parser, unsigned int c) { return parser.isVaxlorNode(c); }
    static bool takesNodeRole(const IPXACT_Parser &parser, unsigned int c) { return parser.isVaxlorNode(c); }
};

struct IPXACT_PlaceKind : IPXACT_ComputationKind {
    static bool isArc(const IPXACT_Parser &parser, unsigned int c) { return parser.isVaxlorPlace(c); }
};

struct IPXACT_PlaceCapacityKind : IPXACT_ComputationKind {
    static bool isArc(const IPXACT_Parser &parser, unsigned int c) { return parser.isVaxlorPlaceCapacity(c); }
};

struct IPXACT_MGKind : IPXACT_PlaceKind {
    using GraphType = GraphMG;
    using NodeType = NodeMG;
    using ArcType = Place;
    static constexpr const char *signature = " GraphMG *IPXACT_Parser::getMG_NEW(unsigned int designIndex) const { ";
};

struct IPXACT_MGCapacityKind : IPXACT_PlaceCapacityKind {
    using GraphType = GraphMGCapacity;
    using NodeType = NodeMGCapacity;
    using ArcType = PlaceCapacity;
    static constexpr const char *signature =
        " GraphMGCapacity *IPXACT_Parser::getMGCapacity_NEW(unsigned int designIndex) const { ";
};

struct IPXACT_LIDKind : IPXACT_ComputationKind {
    using GraphType = GraphLID;
    using NodeType = ShellNode;
    using ArcType = RelayStation;
    static constexpr const char *signature = " GraphLID *IPXACT_Parser::getLID_NEW(unsigned int designIndex) const { ";
    static bool isArc(const IPXACT_Parser &parser, unsigned int c) { return parser.isVaxlorRS(c); }
};

struct IPXACT_SDFKind : IPXACT_PlaceKind {
    using GraphType = GraphSDF;
    using NodeType = NodeSDF;
    using ArcType = Place;
    static constexpr const char *signature = " GraphSDF *IPXACT_Parser::getSDF_NEW(unsigned int designIndex) const { ";
    static bool isNode(const IPXACT_Parser &parser, unsigned int c) { return parser.isVaxlorSDFNode(c); }
};

struct IPXACT_SDFCapacityKind : IPXACT_PlaceCapacityKind {
    using GraphType = GraphSDFCapacity;
    using NodeType = NodeSDFCapacity;
    using ArcType = PlaceCapacity;
    static constexpr const char *signature =
        " GraphSDFCapacity *IPXACT_Parser::getSDFCapacity_NEW(unsigned int designIndex) const { ";
    static bool isNode(const IPXACT_Parser &parser, unsigned int c) { return parser.isVaxlorSDFNode(c); }
};

struct IPXACT_UniformSDFKind : IPXACT_PlaceKind {
    using GraphType = GraphUniformSDF;
    using NodeType = NodeUniformSDF;
    using ArcType = Place;
    static constexpr const char *signature =
        " GraphUniformSDF *IPXACT_Parser::getUniformSDF_NEW(unsigned int designIndex) const { ";
    static bool isNode(const IPXACT_Parser &parser, unsigned int c) { return parser.isVaxlorUniformSDFNode(c); }
};

struct IPXACT_UniformSDFCapacityKind : IPXACT_PlaceCapacityKind {
    using GraphType = GraphUniformSDFCapacity;
    using NodeType = NodeUniformSDFCapacity;
    using ArcType = PlaceCapacity;
    static constexpr const char *signature =
        " GraphUniformSDFCapacity *IPXACT_Parser::getUniformSDFCapacity_NEW(unsigned int designIndex) const { ";
    // Worded apart from the other builders on purpose: the console trace is
    // part of the reader's interface, and this is how this builder reports.
    static constexpr IPXACT_ReportTexts texts{"first node@", "first place@", "second case : node@",
                                              "second case : place@"};
    static bool isNode(const IPXACT_Parser &parser, unsigned int c) { return parser.isVaxlorUniformSDFNode(c); }
};

#endif
