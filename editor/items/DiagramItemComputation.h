#ifndef VAXLOR_EDITOR_ITEMS_DIAGRAMITEMCOMPUTATION_H
#define VAXLOR_EDITOR_ITEMS_DIAGRAMITEMCOMPUTATION_H

#include "items/DiagramItemVaxlorSimu.h"
#include "model/GraphTraits.h"
#include "scene/DiagramItemRect.h"

#include <QList>

#include <string>
#include <tuple>

class DiagramItemText;
class DiagramSceneMyMode;
class NodeMG;
class NodeMGCapacity;
class NodeSDF;
class NodeSDFCapacity;
class NodeTransitionKMEG;
class NodeUniformSDF;
class NodeUniformSDFCapacity;
class ShellNode;
class Ui_diagramItemComputationDialog;

/// A computation node (the Tools menu's "transition"): a rectangle with input
/// ports on its upper edge and output ports below its lower edge. It holds at
/// most one library node per graph kind and owns them all; the one of the
/// scene's current kind is the node it stands for.
///
/// A port is a 10 x 10 rectangle item, child of the node; its position in
/// inputs() or outputs() is the index at which places joining it stand in the
/// node's inputs and outputs vectors.
///
/// Every operation reads the graph kind from the scene's mode object when it
/// runs and tolerates a missing scene, mode object, graph or node: an item
/// without the node of the current kind (a pasted copy, an item drawn before
/// the kind changed) shows like one in a scene of kind 0 and writes nothing.
class DiagramItemComputation : public DiagramItemRect, public DiagramItemVaxlorSimu {
    Q_OBJECT

public:
    /// Rectangle rect with one input and one output port; with a scene, also
    /// the node of its kind (createNodeVaxlorSimu).
    DiagramItemComputation(const QRectF &rect, DiagramScene *scene, QGraphicsItem *parent = nullptr);
    DiagramItemComputation(qreal x, qreal y, qreal w, qreal h, DiagramScene *scene,
                           QGraphicsItem *parent = nullptr);
    /// Empty rectangle and no ports: for project loading and type tests.
    explicit DiagramItemComputation(DiagramScene *scene = nullptr, QGraphicsItem *parent = nullptr);
    /// Unless the closing flag is set, takes the ports and the name label out
    /// of the scene registry, and each held node, with the arcs that end at
    /// its ports, out of the graphs (GraphMembership::leave). Deletes every
    /// held node in any case.
    ~DiagramItemComputation() override;

    void connectDialog() override;
    void penToDialog() override;
    void dialogToPen() override;
    void penBrushToDialog() override;
    void dialogToPenBrush() override;
    void fillToDialog() override;
    void dialogToFill() override;
    /// A copy with as many ports, the pen, the brush and the icon, in the same
    /// scene but bound to no node. Its ports are registered when this item
    /// has a scene; the copy itself is the caller's to add and register.
    DiagramItem *clone(DiagramItemGroup *group) override;
    void geometryToDialog() override;
    void dialogToGeometry() override;
    void highlight(bool on) override;

    virtual QList<DiagramItemRect *> inputs() const;
    virtual QList<DiagramItemRect *> outputs() const;
    /// Replace the lists; the ports are neither created, reparented nor destroyed.
    virtual void setInputs(const QList<DiagramItemRect *> &ports);
    virtual void setOutputs(const QList<DiagramItemRect *> &ports);
    /// Appends a port after the last one and widens the box; in the SDF kinds
    /// the node gets weight 1 for the new port when it has fewer weights.
    virtual DiagramItemRect *addInput();
    virtual DiagramItemRect *addOutput();
    /// Takes the port (null: the last one) out of the list and the node's
    /// vector and weights out of its slot; the port is returned, not destroyed.
    /// Null, with nothing changed, for the only port of a side, for a port
    /// that a link still joins, and for a port of another item (which still
    /// re-sizes the box).
    virtual DiagramItemRect *removeInput(DiagramItemRect *port = nullptr);
    virtual DiagramItemRect *removeOutput(DiagramItemRect *port = nullptr);
    /// The port's index, or -1 when it is not a port of that side.
    virtual int inputIndex(DiagramItemRect *port) const;
    virtual int outputIndex(DiagramItemRect *port) const;

    // Setters store the pointer only: a node held before is neither taken
    // out of its graph nor deleted.
    virtual void setNodeKMEG(NodeTransitionKMEG *node);
    virtual NodeTransitionKMEG *nodeKMEG() const;
    virtual void setNodeMG(NodeMG *node);
    virtual NodeMG *nodeMG() const;
    virtual void setNodeMGCapacity(NodeMGCapacity *node);
    virtual NodeMGCapacity *nodeMGCapacity() const;
    virtual void setNodeSDF(NodeSDF *node);
    virtual NodeSDF *nodeSDF() const;
    virtual void setNodeSDFCapacity(NodeSDFCapacity *node);
    virtual NodeSDFCapacity *nodeSDFCapacity() const;
    virtual void setNodeUniformSDF(NodeUniformSDF *node);
    virtual NodeUniformSDF *nodeUniformSDF() const;
    virtual void setNodeUniformSDFCapacity(NodeUniformSDFCapacity *node);
    virtual NodeUniformSDFCapacity *nodeUniformSDFCapacity() const;
    virtual void setNodeShell(ShellNode *node);
    virtual ShellNode *nodeShell() const;
    /// The node held for the graph class G, as its own getter answers it
    /// (an LID graph's node is the shell node).
    template <typename G>
    auto *nodeOf() const
    {
        // In kind order, so that the kind number picks the getter.
        return std::get<GraphTraits<G>::kind - GraphKind::MG>(
            std::make_tuple(nodeMG(), nodeMGCapacity(), nodeSDF(), nodeSDFCapacity(), nodeUniformSDF(),
                            nodeUniformSDFCapacity(), nodeShell(), nodeKMEG()));
    }

    /// Creates the node of the scene's graph kind with its default weights,
    /// holds it and appends it to that kind's graph. Nothing without a scene
    /// (two debug lines), in kind 0, without the graph of the kind, or when
    /// the item already holds a node of that kind.
    virtual void createNodeVaxlorSimu();

    /// Forgets all eight nodes without deleting them.
    virtual void clearNodes();
    /// Each held node out of the graph of its kind; the places and relay
    /// stations at the ports leave through GraphMembership.
    void leaveGraphs() override;
    /// Each node back into the graph of its kind that it left, while the
    /// item is drawn.
    void joinGraphs() override;
    /// Fills the Computation and MoCC tabs of the open dialog.
    virtual void nodeToDialog();
    /// Writes the name typed in the open dialog into the node (not in the
    /// MG-with-capacity and LID kinds) and shows it as the label.
    virtual void dialogToNode();
    virtual void connectTokenSlots();

    /// "One or more unconnected inputs\n" when some of two or more input ports
    /// have no slot in the node's inputs; the same for outputs.
    bool check(QString &report) override;
    /// Fills the rectangle red (2), blue (4) or not at all.
    void setStatus(int code) override;

    /// A non-empty name shows as a label at the box's corner; an empty one
    /// removes the label.
    virtual void setNameLabel(const std::string &name);
    /// The label from the node's name, in the kinds whose dialog writes names.
    virtual void updateNameLabel();
    /// With true, appends one input and one output port; with false, nothing.
    virtual void updatePorts(bool create);

    DiagramItemText *nameLabel() const { return _nameLabel; }

    /// Texts of the user's warnings and of the debug lines.
    static const char *const noSceneMessage;
    static const char *const noSceneAdvice;
    static const char *const portStillJoinedMessage;

    /// The form of the open properties dialog; null at any other time.
    Ui_diagramItemComputationDialog *_uiComputation = nullptr;

public slots:
    void showBrushColorDialog() override;
    void showPenColorDialog() override;
    void showFillColorDialog() override;
    virtual void onSetInputToken();
    virtual void onSetOutputToken();
    virtual void onInputTokens(const QString &text);
    virtual void onOutputTokens(const QString &text);
    void showDialog() override;

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    QString tooltipText(const QRectF &rect) const override;

    /// The scene's mode object, or null.
    DiagramSceneMyMode *modeObject() const;
    /// The scene's graph kind; 0 without a scene or mode object.
    int graphKind() const;
    /// The scene's graph kind when the item holds the node of that kind, else 0.
    int boundKind() const;
    /// Registers the port in the item's scene, when it has one.
    void registerPort(DiagramItemRect *port);
    /// Unregisters and destroys a port taken out of a list.
    void destroyPort(DiagramItemRect *port);

    QList<DiagramItemRect *> _inputs;
    QList<DiagramItemRect *> _outputs;
    DiagramItemText *_nameLabel = nullptr;
    NodeTransitionKMEG *_nodeKMEG = nullptr;
    NodeMG *_nodeMG = nullptr;
    NodeMGCapacity *_nodeMGCapacity = nullptr;
    NodeSDF *_nodeSDF = nullptr;
    NodeSDFCapacity *_nodeSDFCapacity = nullptr;
    NodeUniformSDF *_nodeUniformSDF = nullptr;
    NodeUniformSDFCapacity *_nodeUniformSDFCapacity = nullptr;
    ShellNode *_nodeShell = nullptr;

private:
    enum class Side { Input, Output };

    void setUpComputation(bool withPorts, DiagramScene *scene);
    DiagramItemRect *makePort(qreal x, qreal y);
    DiagramItemRect *addPort(Side side);
    DiagramItemRect *removePort(Side side, DiagramItemRect *port);
    /// (x, y, 15 m + 60, 15), m the larger port count.
    void fitBoxToPorts();
    /// Runs visit(field, graph) with the item's node field of the kind (its
    /// pointer may be null; assignable when self is not const) and the
    /// scene's graph of that kind (may be null).
    template <typename Self, typename Visitor>
    static void visitNodeOfKind(Self &self, int kind, Visitor &&visit);
    /// Runs visit(node, graph) when the item holds the node of the current kind.
    template <typename Visitor>
    void visitBoundNode(Visitor &&visit) const;
    /// The sizes of the bound node's inputs and outputs; 0 and 0 without one.
    std::pair<int, int> placeCounts() const;
    void showTokenWeight(Side side, const QString &text);
    void setTokenWeight(Side side);
    /// The warnings' parent: the scene's parent widget, if any.
    QWidget *warningParent() const;
};

#endif
