#ifndef VAXLOR_WRITERS_CODEGENSDF3_H
#define VAXLOR_WRITERS_CODEGENSDF3_H

#include "readers/SDF3_Records.h"
#include "writers/CodeGen.h"

#include <string>
#include <utility>

class Place;

/// Exports the SDF graph, or when none is set the SDF graph with capacities,
/// as an SDF3 document: node i becomes actor "node_i" with one port per slot
/// of its inputs ("input_j"), then of its outputs ("output_j"); place k
/// becomes channel "channel_k" with its initial tokens and, with capacities,
/// its capacity as size. The mode plays no part.
class CodeGenSDF3 : public CodeGen {
public:
    CodeGenSDF3();
    ~CodeGenSDF3() override;

    std::string generateHeader() override;
    std::string generateFooter() override;
    /// The whole document; no application graph when no graph is set.
    std::string generateTopology(const std::string &name) override;
    std::string generateBody() override;

    /// The position of the first node whose outputs hold the place, and the
    /// place's first position there, in decimal; two empty texts when no
    /// node of the graph written produces into it.
    std::pair<std::string, std::string> getSrc(const Place *place) const;
    /// The same for the node whose inputs hold the place.
    std::pair<std::string, std::string> getDst(const Place *place) const;

    /// The document of the last `generateTopology`.
    SDF3_head head;

private:
    template <typename G>
    SDF3_applicationGraph applicationGraph(const G &graph) const;
};

#endif
