#ifndef VAXLOR_EDITOR_ITEMS_GRAPHIMPORT_H
#define VAXLOR_EDITOR_ITEMS_GRAPHIMPORT_H

#include "model/GraphClasses.h"

#include <QPointF>
#include <QString>

#include <cstddef>
#include <string>

class DiagramScene;
class Progress;

/// Draws a graph that was read whole from a file on a scene, as if the user
/// had drawn it: one node item per node, laid out on a grid from (0, 0), and
/// one place item (relay-station item for LID) per arc, joined to the ports
/// of the node items at the nodes' slot indexes. No model object is made:
/// every item is bound to the object read, and owns it from then on.
///
/// Every graph import ends here (MainWindow::importGraph): the library graph
/// files, and the foreign formats, which are converted to such a file first.
class GraphImport {
public:
    /// Why the editor cannot draw the graph; empty when it can. An LID
    /// graph's transportation nodes are refused: the item that draws an LID
    /// node holds shell nodes only, and would leave one it cannot hold
    /// without an owner.
    template <typename G>
    static std::string undrawable(const G &graph);

    /// The scene's mode object takes the graph (deleting the graphs it held,
    /// and the graph kind becomes G's), then the graph is drawn on top of
    /// what the scene shows; every item is added to the scene and registered.
    /// The graph must be one that GraphCheck and undrawable() accept.
    /// The progress goes through the phases, each with its label and range.
    template <typename G>
    static void install(DiagramScene &scene, G *graph, Progress &progress);

    /// Frees a graph that was read but is not installed, with the nodes and
    /// arcs that it lists (a graph owns only its back arcs).
    template <typename G>
    static void discard(G *graph);

    /// The progress dialog's title while a graph of kind G is imported.
    template <typename G>
    static QString progressTitle();

    /// The top-left corner of the box of the node at the index: eight nodes
    /// to a row, 150 apart, rows 100 apart.
    static QPointF gridPoint(std::size_t index);
};

#define VAXLOR_GRAPH_IMPORT_KIND(G)                                                                    \
    extern template std::string GraphImport::undrawable<G>(const G &);                               \
    extern template void GraphImport::install<G>(DiagramScene &, G *, Progress &);                   \
    extern template void GraphImport::discard<G>(G *);                                               \
    template <>                                                                                        \
    QString GraphImport::progressTitle<G>();

VAXLOR_GRAPH_IMPORT_KIND(GraphMG)
VAXLOR_GRAPH_IMPORT_KIND(GraphMGCapacity)
VAXLOR_GRAPH_IMPORT_KIND(GraphSDF)
VAXLOR_GRAPH_IMPORT_KIND(GraphSDFCapacity)
VAXLOR_GRAPH_IMPORT_KIND(GraphUniformSDF)
VAXLOR_GRAPH_IMPORT_KIND(GraphUniformSDFCapacity)
VAXLOR_GRAPH_IMPORT_KIND(GraphLID)
VAXLOR_GRAPH_IMPORT_KIND(GraphKMEG)
#undef VAXLOR_GRAPH_IMPORT_KIND

#endif
