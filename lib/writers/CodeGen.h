#ifndef VAXLOR_WRITERS_CODEGEN_H
#define VAXLOR_WRITERS_CODEGEN_H

#include "model/GraphClasses.h"
#include "model/GraphKind.h"

#include <string>
#include <tuple>

/// The base of every text writer: one borrowed graph per graph kind, the kind
/// to write (the mode: 0 none, 1 MG, 2 MG with capacities, 3 SDF, 4 SDF with
/// capacities, 5 uniform SDF, 6 uniform SDF with capacities, 7 LID, 8 KMEG),
/// and a header and a footer text. Writers return texts and write no file;
/// they never change or free a graph, and read it only during a text call.
class CodeGen {
public:
    CodeGen() = default;
    virtual ~CodeGen();

    /// Stored for the export commands; no text that a writer returns holds them.
    virtual void setHeaderFile(const std::string &text);
    virtual void setFooterFile(const std::string &text);

    virtual std::string generateHeader() = 0;
    virtual std::string generateFooter() = 0;
    /// The graph of the current mode; no writer reads the name.
    virtual std::string generateTopology(const std::string &name) = 0;
    virtual std::string generateBody() = 0;

    virtual void setGraphKMEG(GraphKMEG *graph);
    virtual void setGraphLID(GraphLID *graph);
    virtual void setGraphMG(GraphMG *graph);
    virtual void setGraphMGCapacity(GraphMGCapacity *graph);
    virtual void setGraphSDF(GraphSDF *graph);
    virtual void setGraphSDFCapacity(GraphSDFCapacity *graph);
    virtual void setGraphUniformSDF(GraphUniformSDF *graph);
    virtual void setGraphUniformSDFCapacity(GraphUniformSDFCapacity *graph);
    /// Kinds above 8 are no graph kind and select none (0).
    virtual void setMode(unsigned int kind);

    unsigned int mode() const { return _mode; }

protected:
    std::string _headerFile;
    std::string _footerFile;
    GraphKMEG *_graphKMEG = nullptr;
    GraphLID *_graphLID = nullptr;
    GraphMG *_graphMG = nullptr;
    GraphMGCapacity *_graphMGCapacity = nullptr;
    GraphSDF *_graphSDF = nullptr;
    GraphSDFCapacity *_graphSDFCapacity = nullptr;
    GraphUniformSDF *_graphUniformSDF = nullptr;
    GraphUniformSDFCapacity *_graphUniformSDFCapacity = nullptr;
    unsigned int _mode = 0;

    /// The borrowed graph of class G; the graph-kind table hands G to a visitor.
    template <typename G>
    G *graphOf() const
    {
        return std::get<G *>(std::make_tuple(_graphMG, _graphMGCapacity, _graphSDF, _graphSDFCapacity,
                                              _graphUniformSDF, _graphUniformSDFCapacity, _graphLID, _graphKMEG));
    }
};

#endif
