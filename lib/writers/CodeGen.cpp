/*
 * Holds the inputs that concrete writers later read: two texts, borrowed graph pointers and the
 * mode. The setters only assign, so a graph must outlive the text calls that use it.
 */
#include "writers/CodeGen.h"

CodeGen::~CodeGen() = default;

void CodeGen::setHeaderFile(const std::string &text) { _headerFile = text; }

void CodeGen::setFooterFile(const std::string &text) { _footerFile = text; }

void CodeGen::setGraphKMEG(GraphKMEG *graph) { _graphKMEG = graph; }

void CodeGen::setGraphLID(GraphLID *graph) { _graphLID = graph; }

void CodeGen::setGraphMG(GraphMG *graph) { _graphMG = graph; }

void CodeGen::setGraphMGCapacity(GraphMGCapacity *graph) { _graphMGCapacity = graph; }

void CodeGen::setGraphSDF(GraphSDF *graph) { _graphSDF = graph; }

void CodeGen::setGraphSDFCapacity(GraphSDFCapacity *graph) { _graphSDFCapacity = graph; }

void CodeGen::setGraphUniformSDF(GraphUniformSDF *graph) { _graphUniformSDF = graph; }

void CodeGen::setGraphUniformSDFCapacity(GraphUniformSDFCapacity *graph) { _graphUniformSDFCapacity = graph; }

// Relies on KMEG being the highest kind: 8 is kept, 9 becomes 0. CodeGenCPP indexes its line
// tables with the mode.
void CodeGen::setMode(unsigned int kind) { _mode = kind <= GraphKind::KMEG ? kind : 0; }
