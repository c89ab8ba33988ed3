#ifndef VAXLOR_EDITOR_ITEMS_ARCITEMPARTS_H
#define VAXLOR_EDITOR_ITEMS_ARCITEMPARTS_H

#include "scene/PropertiesDialog.h"

#include <QPen>
#include <QPointF>

#include <initializer_list>
#include <optional>

class DiagramItem;
class DiagramItemLine;
class DiagramLink;
class DiagramScene;

/// What places and relay stations share beside their link: the arrow head
/// at the consumer's end, two strokes with their lengths and angles, the
/// registration of their parts (strokes and marks) in the scene registry, the
/// second entry in each end's link list and the highlight of their line.
/// The strokes are child items of the arc item: it deletes them.
class ArcItemParts {
public:
    virtual ~ArcItemParts();

    /// Also makes the stroke a child of the arc item.
    virtual void setToArrowUP(DiagramItemLine *stroke);
    virtual void setToArrowDOWN(DiagramItemLine *stroke);
    virtual double angleToArrowUP() const;
    virtual double angleToArrowDOWN() const;
    virtual void setAngleToArrowUP(double angle);
    virtual void setAngleToArrowDOWN(double angle);
    virtual DiagramItemLine *toArrowUP() const;
    virtual DiagramItemLine *toArrowDOWN() const;
    virtual double lengthToArrowUP() const;
    virtual double lengthToArrowDOWN() const;
    virtual void setLengthToArrowUP(double length);
    virtual void setLengthToArrowDOWN(double length);

protected:
    /// The arc item whose children the strokes are.
    explicit ArcItemParts(DiagramLink &arcItem);
    ArcItemParts(const ArcItemParts &) = delete;
    ArcItemParts &operator=(const ArcItemParts &) = delete;

    /// Enters the arc item into each end's link list a second time; the link
    /// base entered it once and its destructor clears both entries.
    void joinEndsAgain();
    /// Magenta line while highlighted, black otherwise.
    void highlightLine(bool on);
    /// Whether the arc item and both its ends are drawn on the arc item's
    /// scene: only then does it stand for an arc of the graph.
    bool drawnWithEnds() const;

    /// Makes both strokes, 15 long and turned by 15 and -15 degrees.
    void createStrokes();
    /// Lays each stroke from the head back towards the tail and turns it
    /// about the head; gives it the pen first when one is given.
    void layStrokes(const QPointF &head, const QPointF &tail, const std::optional<QPen> &pen = std::nullopt);
    /// Drops the stroke pointers; the arc item deletes the strokes.
    void forgetStrokes();

    /// The properties dialog of the arc item, built on its form: the pen,
    /// the brush of the pen and the library object, read back on OK.
    template <typename Arc, typename Form>
    static void runDialog(Arc &arc, Form &form)
    {
        PropertiesDialog::run(
            arc, form,
            [&arc] {
                arc.connectDialog();
                arc.penToDialog();
                arc.penBrushToDialog();
                arc.dialogFromVaxlorSimu();
            },
            [&arc] {
                arc.dialogToPen();
                arc.dialogToPenBrush();
                arc.dialogToVaxlorSimu();
                arc.update();
            });
    }

    /// Takes every entry of each part out of the scene registry.
    static void unregisterParts(DiagramScene &scene, std::initializer_list<DiagramItem *> parts);
    /// Registers each part that exists.
    static void registerParts(DiagramScene &scene, std::initializer_list<DiagramItem *> parts);

    DiagramItemLine *_toArrowUP = nullptr;
    DiagramItemLine *_toArrowDOWN = nullptr;
    double _lengthToArrowUP = 15;
    double _lengthToArrowDOWN = 15;
    double _angleToArrowUP = 15;
    double _angleToArrowDOWN = -15;

private:
    DiagramLink &_arcItem;
};

#endif
