/*
 * Creates, reuses and destroys the text items beside an owner; giving a reused label a parent
 * again lets it move to another owner, and Qt then deletes it with that owner.
 */
#include "items/ItemLabel.h"

#include "scene/DiagramItemText.h"
#include "scene/DiagramScene.h"

DiagramItemText *ItemLabel::show(DiagramItemText *label, const QString &text, QGraphicsItem &owner,
                                 const QPointF &pos)
{
    if (!label) {
        label = new DiagramItemText(&owner);
        label->setZValue(-1);
    } else {
        label->setParentItem(&owner);
    }
    label->setPlainText(text);
    label->setPos(pos);
    return label;
}

void ItemLabel::remove(DiagramItemText *&label, DiagramScene *scene)
{
    DiagramItemText *doomed = label;
    // Cleared before the deletion, so code that runs during it finds no label.
    label = nullptr;
    if (!doomed)
        return;
    if (scene)
        scene->deleteItem(static_cast<DiagramItem *>(doomed));
    else
        delete doomed;
}
