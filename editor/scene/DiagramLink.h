#ifndef VAXLOR_EDITOR_SCENE_DIAGRAMLINK_H
#define VAXLOR_EDITOR_SCENE_DIAGRAMLINK_H

#include "scene/DiagramItemLine.h"

/// An edge of the drawing: a line between two diagram items, its start _from
/// and its end _to, re-laid between their centres whenever either moves.
/// The base of the arrow link and of the place and relay-station items.
///
/// A link stands in the `links` list of each end (twice when both ends are
/// one item). Destroying the link nulls those entries; destroying an end
/// clears that end here (detachItem, which also nulls the end's entries),
/// and the link stays with a null end.
class DiagramLink : public DiagramItemLine {
    Q_OBJECT
    // Project files restore the ends and the graphics-item pointer without
    // laying the link out or joining the ends' lists, and a failed read
    // drops the ends before it frees them.
    friend struct ArchiveAccess;

public:
    /// A bare link for project loading and type tests: no ends, no scene,
    /// no graphics-item pointer, in no list, not laid.
    DiagramLink();
    /// Lays the line between the ends and joins both ends' link lists. A null
    /// end is tolerated: it joins no list and leaves the line unlaid.
    DiagramLink(DiagramItem *from, DiagramItem *to, DiagramScene *scene, QGraphicsItem *parent = nullptr);
    ~DiagramLink() override;

    void detachItem(DiagramItem *item) override;
    DiagramItem *clone(DiagramItemGroup *group) override;
    virtual DiagramItem *from() const;
    virtual DiagramItem *to() const;
    void updateNodes() override;

    /// The debug line written when the link cannot be laid for a missing end.
    static const char *const missingEndMessage;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    QString tooltipText(const QRectF &rect) const override;

    DiagramItem *_from = nullptr;
    DiagramItem *_to = nullptr;

private:
    void layBetweenEnds();
    void forgetInEnd(DiagramItem *end);
};

#endif
