#ifndef VAXLOR_WRITERS_CODEGENCPP_H
#define VAXLOR_WRITERS_CODEGENCPP_H

#include "writers/CodeGen.h"

#include <string>
#include <vector>

class NodeMerge;
class NodeSelect;
class NodeTransitionKMEG;
class Place;
class PlaceCapacity;
class ShellNode;
class TransportationNode;

/// Exports the graph of the current mode as C++ source that rebuilds it
/// through the library's public members: generateHeader declares a class
/// myClass with one member object per node, place and relay station, and
/// generateBody defines its constructor, destructor and setTopology(). Both
/// texts name an object by a prefix and its position in the vector it comes
/// from, so they agree when generated from the same graphs.
class CodeGenCPP : public CodeGen {
public:
    CodeGenCPP();
    ~CodeGenCPP() override;

    /// generateClassHeader() followed by generateClassFooter().
    std::string generateHeader() override;
    std::string generateFooter() override;
    /// The statements of setTopology() for the current mode.
    std::string generateTopology(const std::string &name) override;
    /// Includes, constructor, destructor and setTopology().
    std::string generateBody() override;

    std::string generateClassHeader();
    std::string generateClassFooter() const;

    // The graph member of their mode (when it is the current one) and, when
    // that graph is set, one member object per node and arc.
    std::string generateDeclMG();
    std::string generateDeclMGCapacity();
    std::string generateDeclSDF();
    std::string generateDeclSDFCapacity();
    std::string generateDeclUniformSDF();
    std::string generateDeclUniformSDFCapacity();
    std::string generateDeclLID();
    std::string generateDeclKMEG();

    // The setTopology() statements of one graph kind; empty unless it is the
    // current mode and its graph is set.
    std::string generateBodyMG();
    std::string generateBodyMGCapacity();
    std::string generateBodySDF();
    std::string generateBodySDFCapacity();
    std::string generateBodyUniformSDF();
    std::string generateBodyUniformSDFCapacity();
    std::string generateBodyLID();
    std::string generateBodyKMEG();

    /// Marking statements of each place, named by its position in places, and
    /// its append to the graph member named graph.
    std::string generatePlaceBody(const std::vector<Place *> &places, const std::string &graph) const;
    std::string generatePlaceCapacityBody(const std::vector<PlaceCapacity *> &places, const std::string &graph) const;

    /// One statement declaring an object of the type per element, named by
    /// the prefix and its position; empty for no element.
    template <typename T>
    std::string generateDecl(const std::vector<T *> &objects, const std::string &type, const std::string &prefix) const;
    /// The prefix and the first position of object in objects; empty when it
    /// is not there.
    template <typename T>
    std::string getName(const std::vector<T *> &objects, T *const &object, const std::string &prefix) const;

    /// The body includes the generated header under this name, so that it
    /// compiles on its own. Empty (the default) includes nothing. A name that
    /// could leave the include's quotes or name another directory (quote,
    /// backslash, angle bracket, control character, '/') is refused with a
    /// line on stderr, and nothing is included.
    void setClassHeaderInclude(const std::string &name);

    // The LID and KMEG nodes grouped by exact class, in graph order: the
    // header declares them, and the body names them, by their position in
    // their group. Both texts regroup them afresh from the graph.
    std::vector<ShellNode *> shellNodes;
    std::vector<TransportationNode *> transportationNodes;
    std::vector<NodeMerge *> mergeNodes;
    std::vector<NodeSelect *> selectNodes;
    std::vector<NodeTransitionKMEG *> transitionKMEGNodes;

private:
    void groupLIDNodes();
    void groupKMEGNodes();

    std::string _classHeaderInclude;
};

#include "writers/CodeGenCPP.tpp"

#endif
