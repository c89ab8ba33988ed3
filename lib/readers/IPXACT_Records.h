#ifndef VAXLOR_READERS_IPXACT_RECORDS_H
#define VAXLOR_READERS_IPXACT_RECORDS_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What the IP-XACT reader fills from SPIRIT 1.4 documents and what the
// design checks and graph builders walk. Plain values: every text stays as
// the document wrote it (no trimming, case folding or number conversion);
// interpreting it is the checks' and builders' business.

/// Vendor, library, name and version of a document or of a reference.
struct IPXACT_IDENTIFIER {
    std::string vendor;
    std::string library;
    std::string name;
    std::string version;

    /// Byte-for-byte on all four parts.
    bool operator==(const IPXACT_IDENTIFIER &other) const;
    /// Marks every part "unknown", so a part the document lacks says so.
    void error();
    std::string toString() const;
};

/// One "spirit:port" of a component.
struct IPXACT_PORT {
    enum direction_t : std::int32_t { in = 0, out = 1, inout = 2, phantom = 3, unknown = 4 };

    std::string name;
    /// Set for every port without a "spirit:wire" element.
    bool transactional = false;
    direction_t direction = unknown;

    bool isWire() const { return !transactional; }
    bool isTransactional() const { return transactional; }
    direction_t wireDirection() const { return direction; }
    std::string toString() const;
};

/// One "spirit:busInterface" of a component.
struct IPXACT_BUSINTERFACE {
    enum mode_t : std::int32_t {
        master = 0,
        slave = 1,
        system = 2,
        mirroredSlave = 3,
        mirroredMaster = 4,
        mirroredSystem = 5,
        monitor = 6,
        unknown = 7
    };

    std::string name;
    /// The bus definition referred to; empty parts (not "unknown") when the
    /// document names none.
    IPXACT_IDENTIFIER busType;
    mode_t mode = unknown;

    mode_t interfaceMode() const { return mode; }
    std::string toString() const;
};

/// One "spirit:busDefinition" document.
struct IPXACT_BUSDEFINITION {
    IPXACT_IDENTIFIER id;
    bool directConnection = false;
    bool isAddressable = false;

    /// The flags only; the identifier is not part of it.
    std::string toString() const;
};

/// The dataflow attributes that vaxlor's IP-XACT writer keeps in a
/// component's "spirit:vendorExtensions" ("pelta:" elements). An empty
/// string stands for an absent element.
struct IPXACT_VAXLOR_VENDOREXTENSIONS {
    std::string schedule;
    std::string routing_schedule;
    /// "computation", "select", "merge", "place", "place_capacity" or "rs".
    std::string type;
    std::string capacity;
    std::string initial_tokens;
    /// The one weight of a uniform SDF node.
    std::string weight;
    /// SDF weights, one per input and output port in port order.
    std::vector<std::string> inputWeights;
    std::vector<std::string> outputWeights;
    /// Whether "pelta:inputWeights" / "pelta:outputWeights" are there at
    /// all: an SDF source has no input weights yet is an SDF node.
    bool hasInputWeights = false;
    bool hasOutputWeights = false;

    /// The elements that are set, written back as "pelta:" XML.
    std::string toString() const;
};

/// One "spirit:component" document.
struct IPXACT_COMPONENT {
    IPXACT_IDENTIFIER id;
    std::vector<IPXACT_PORT> ports;
    std::vector<IPXACT_BUSINTERFACE> busInterfaces;
    IPXACT_VAXLOR_VENDOREXTENSIONS vendorExtensions;

    std::string toString() const;
};

/// One "spirit:componentInstance" of a design.
struct IPXACT_COMPONENTINSTANCE {
    /// The name by which interconnections refer to the instance.
    std::string instanceName;
    IPXACT_IDENTIFIER componentRef;

    std::string toString() const;
};

/// One end of an interconnection.
struct IPXACT_ACTIVEINTERFACE {
    /// The `instanceName` of an instance of the same design.
    std::string componentRef;
    /// The `name` of a bus interface of that instance's component.
    std::string busRef;

    std::string toString() const;
};

/// One "spirit:interconnection" of a design.
struct IPXACT_INTERCONNECT {
    std::string name;
    std::pair<IPXACT_ACTIVEINTERFACE, IPXACT_ACTIVEINTERFACE> activeInterfaces;

    std::string toString() const;
};

/// One "spirit:design" document.
struct IPXACT_DESIGN {
    IPXACT_IDENTIFIER id;
    std::vector<IPXACT_COMPONENTINSTANCE> componentInstances;
    std::vector<IPXACT_INTERCONNECT> interconnections;

    std::string toString() const;
};

#endif
