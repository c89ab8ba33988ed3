#ifndef VAXLOR_EDITOR_ITEMS_DIAGRAMITEMROUTINGNODE_H
#define VAXLOR_EDITOR_ITEMS_DIAGRAMITEMROUTINGNODE_H

#include "items/DiagramItemVaxlorSimu.h"
#include "scene/DiagramItemPath.h"

#include <QPointF>
#include <QRectF>

#include <array>
#include <string>
#include <utility>

class DiagramItemRect;
class DiagramItemText;
class NodeKMEGSchedule;
class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QTextEdit;

/// What the select and merge items share: a triangle with three square ports
/// (children of the item) and, in a KMEG scene, the routing node of the
/// library that the item owns. The two classes differ only in their
/// geometry, their node class, their form and the side that their
/// connectivity verdict looks at.
///
/// Every operation tolerates a missing scene, mode object, KMEG graph, node or
/// port: an item without its node (a clone, an item drawn outside kind 8)
/// shows empty counts and writes nothing into the model.
class DiagramItemRoutingNode : public DiagramItemPath, public DiagramItemVaxlorSimu {
    Q_OBJECT

public:
    /// Takes the ports and labels out of the scene registry, the node (with
    /// the places at its ports, unless closing) out of the KMEG graph (when
    /// the scene still has one) and deletes the node.
    ~DiagramItemRoutingNode() override;

    /// Makes the three ports (new objects; existing ones are kept).
    virtual void createPorts();
    /// In a KMEG scene: a new routing node appended to the graph's nodes.
    /// Without a scene: two debug lines and nothing made.
    virtual void createNodeVaxlorSimu();
    /// The node out of the KMEG graph; the places at the ports leave through
    /// GraphMembership.
    void leaveGraphs() override;
    /// The node back into the KMEG graph that it left, while the item is drawn.
    void joinGraphs() override;

    void highlight(bool on) override;
    /// Fills the triangle red (2), blue (4) or not at all.
    void setStatus(int code) override;
    /// Appends the connectivity verdict of the node's place counts (0 and 0
    /// without a node of a KMEG scene).
    bool check(QString &report) override;

    /// A non-empty text shows as a label at the item's origin; an empty one
    /// removes it.
    virtual void setNameLabel(const std::string &text);
    virtual void updateNameLabel();
    /// Shows the text 50 units left of the origin while the user asked to
    /// see the routing word; removes the label otherwise.
    virtual void setRoutingLabel(const std::string &text);
    virtual void updateRoutingLabel();

    /// Fills the KMEG tab of the open dialog.
    virtual void dialogFromVaxlorSimu();
    /// Writes the name and the routing word typed in the open dialog into the
    /// node (kind 8 only) and renews the labels.
    virtual void dialogToVaxlorSimu();

    void connectDialog() override;
    void penToDialog() override;
    void dialogToPen() override;
    void penBrushToDialog() override;
    void dialogToPenBrush() override;
    void showDialog() override;
    DiagramItem *clone(DiagramItemGroup *group) override;

    /// The initial part (before the first "(") and the periodic part (up to
    /// the first ")" after it, or to the end) of a typed routing word. A text
    /// without "(" is both parts: it repeats for ever.
    static std::pair<std::string, std::string> splitRoutingText(const std::string &text);

    DiagramItemText *nameLabel() const { return _nameLabel; }
    DiagramItemText *routingLabel() const { return _routingLabel; }

    bool _optRoutingShown = false;

public slots:
    void showBrushColorDialog() override;
    void showPenColorDialog() override;

protected:
    /// One port: its slot in the item's port fields and its rectangle.
    struct PortPlace {
        int field;
        QRectF rect;
    };
    using PortPlaces = std::array<PortPlace, 3>;

    /// The widgets of the properties form that both forms name alike, plus
    /// the one check box that differs (partial output or partial input).
    struct Form {
        PenWidgets pen;
        QComboBox *brushStyle;
        QPushButton *brushColor;
        QTextEdit *routingSchedule;
        QCheckBox *executable;
        QCheckBox *pureInput;
        QCheckBox *pureOutput;
        QCheckBox *partial;
        QLineEdit *graphInputPlaces;
        QLineEdit *graphOutputPlaces;
        QLineEdit *connectivity;
        QLineEdit *inputPlaces;
        QLineEdit *outputPlaces;
        QLineEdit *inputPlacesReady;
        QLineEdit *outputPlacesReady;
        QLineEdit *name;
        QTextEdit *schedule;
        QLineEdit *safeMinFiring;

        template <typename Ui>
        static Form of(Ui &ui, QCheckBox *partial)
        {
            return {PenWidgets::of(ui),   ui.brushStyleComboBox, ui.brushColorButton, ui.routingSchedule,
                    ui.executable,        ui.pureInput,          ui.pureOutput,       partial,
                    ui.graphInputPlaces,  ui.graphOutputPlaces,  ui.connectivity,     ui.inputPlaces,
                    ui.outputPlaces,      ui.inputPlacesReady,   ui.outputPlacesReady, ui.name,
                    ui.schedule,          ui.safeMinFiring};
        }
    };

    explicit DiagramItemRoutingNode(QGraphicsItem *parent);

    /// The construction steps after the bases, run by each class's
    /// constructor so that its own geometry and node class are used.
    void setUpRoutingNode(DiagramScene *scene, bool withoutPorts);

    /// The triangle, closed, in item coordinates.
    virtual QPolygonF triangle() const = 0;
    /// The ports in the order in which they are made.
    virtual PortPlaces portPlaces() const = 0;
    virtual NodeKMEGSchedule *newNode() const = 0;
    /// An empty item of the same class: no scene, no ports, no node.
    virtual DiagramItemRoutingNode *blankCopy() const = 0;
    /// The connectivity text of n input and m output places.
    virtual QString connectivityText(int inputCount, int outputCount) const = 0;
    /// Builds the form on the dialog and returns its widgets.
    virtual Form setUpForm(QDialog &dialog) = 0;
    /// Forgets the widgets of a destroyed dialog.
    virtual void resetForm() = 0;

    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;

    /// The item's texts are translated in the context of its own class.
    QString translated(const char *text) const;
    /// The scene's graph kind; 0 without a scene or mode object.
    int graphKind() const;
    /// The node, when the scene is of kind 8; null otherwise.
    NodeKMEGSchedule *kmegNode() const;
    void setPortField(int field, DiagramItemRect *port);

    /// In field order: select input, output0, output1; merge input0, input1, output.
    std::array<DiagramItemRect *, 3> _ports{};
    NodeKMEGSchedule *_node = nullptr;
    DiagramItemText *_nameLabel = nullptr;
    DiagramItemText *_routingLabel = nullptr;

private:
    static QPen outlinePen();
    /// The widgets of the open dialog; null pointers at any other time.
    Form _form{};
};

#endif
