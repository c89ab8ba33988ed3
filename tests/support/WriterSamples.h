#ifndef VAXLOR_TESTS_SUPPORT_WRITERSAMPLES_H
#define VAXLOR_TESTS_SUPPORT_WRITERSAMPLES_H

#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"

#include "support/GraphFixture.h"

#include <string>

class CodeGen;

namespace vaxlor::test {

/// One graph of every kind with what an export must carry over: names with
/// quotes, backslashes, tabs and line feeds, unconnected ports between
/// connected ones, current tokens apart from the initial ones, capacities,
/// weights, routing words, a place that no node produces into and a node
/// without ports.
struct WriterSamples {
    WriterSamples();

    /// Hands every graph to the writer.
    void attach(CodeGen &writer);
    /// The canonical dump of the graph of a mode (1 to 8).
    std::string dump(unsigned int mode) const;

    GraphFixture<GraphMG> mg;
    GraphFixture<GraphMGCapacity> mgCapacity;
    GraphFixture<GraphSDF> sdf;
    GraphFixture<GraphSDFCapacity> sdfCapacity;
    GraphFixture<GraphUniformSDF> uniformSdf;
    GraphFixture<GraphUniformSDFCapacity> uniformSdfCapacity;
    GraphFixture<GraphLID> lid;
    GraphFixture<GraphKMEG> kmeg;
};

/// Nodes A, null, B and arcs null, then one place from A to B.
void buildWithNullEntries(GraphFixture<GraphMG> &f);

/// A short name per mode 1 to 8, for file and test names.
const char *modeName(unsigned int mode);

} // namespace vaxlor::test

#endif
