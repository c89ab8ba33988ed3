// Handlers of the shape-drawing modes (7 to 17): the mode object's dispatchers
// call every one of them for every event; each acts only in its own mode,
// but the key-press handlers return to the selection mode on Escape in every mode.
//
// While a shape is drawn the tool shows plain Qt items in the red drawing
// pen; the finished shape becomes a diagram item with the black item pen,
// added to the scene and registered, and the temporary items go.

#include "scene/DiagramSceneMyMode.h"
#include "scene/IconCache.h"

#include "scene/DiagramItemEllipse.h"
#include "scene/DiagramItemLine.h"
#include "scene/DiagramItemPath.h"
#include "scene/DiagramItemPixmap.h"
#include "scene/DiagramItemPolygon.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramItemRoundRect.h"
#include "scene/DiagramItemSvg.h"
#include "scene/DiagramItemText.h"
#include "scene/DiagramScene.h"
#include "scene/ShapeDialogTransfer.h"

#include <QCoreApplication>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QPainterPath>
#include <QPolygonF>

namespace {

/// The arcs of a rounded rectangle drawn with the tool.
constexpr qreal roundRectArc = 20.0;

/// From the rectangle's origin to the pointer; the size may be negative.
QRectF stretchedTo(const QRectF &from, const QPointF &pos)
{
    // The origin stays where the press put it, so each later move measures from the same corner.
    // With the origin at (10, 10) and the pointer at (4, 30) the width is -6 and the height 20;
    // normalizing the result here would move the origin to the pointer's side and lose that
    // corner.
    return QRectF(from.x(), from.y(), pos.x() - from.x(), pos.y() - from.y());
}

template <typename TempItem>
void stretchTempShape(TempItem *temp, const QPointF &pos, const QPen &pen)
{
    temp->setRect(stretchedTo(temp->rect(), pos));
    temp->setPen(pen);
}

/// The first point of every segment, then where the last one ends.
QPolygonF segmentPolygon(const std::vector<QGraphicsLineItem *> &segments)
{
    QPolygonF polygon;
    for (const QGraphicsLineItem *segment : segments)
        polygon << segment->line().p1();
    // Needs at least one segment, since back() on an empty vector is undefined. Two segments A-B
    // and B-C give the points A, B, C; when the last segment has just been started at C, its two
    // ends coincide and C comes twice.
    polygon << segments.back()->line().p2();
    return polygon;
}

/// A cubic curve through the click points, read in groups of three after the
/// first one (two controls, then the end); an incomplete group is dropped.
QPainterPath bezierPath(const std::vector<QGraphicsLineItem *> &segments)
{
    QPainterPath path;
    path.moveTo(segments.front()->line().p1());
    // The end point of group k is the start of segment 3k, so a group is drawn only when that
    // segment exists. Six segments give one curve, from point 0 to point 3 with 1 and 2 as
    // controls, and points 4 and 5 are dropped; a seventh segment completes the second curve.
    for (std::size_t k = 1; 3 * k < segments.size(); ++k) {
        path.cubicTo(segments[3 * k - 2]->line().p1(), segments[3 * k - 1]->line().p1(),
                     segments[3 * k]->line().p1());
    }
    return path;
}

} // namespace

// Both arguments are one object seen through two types: the callers pass the same pointer twice.
// From addItem on the Qt scene owns it, so a caller must not delete it.
void DiagramSceneMyMode::addCreatedItem(QGraphicsItem *graphicsItem, DiagramItem *item)
{
    _scene->addItem(graphicsItem);
    _scene->addDiagramItem(item);
}

bool DiagramSceneMyMode::plainLeftPressInMode(int mode) const
{
    return mouseInMode(mode) && mouseModifiers() == Qt::NoModifier && _button == Qt::LeftButton;
}

void DiagramSceneMyMode::startTempRect()
{
    storePressPos();
    // The old rectangle goes before the pointer is overwritten; otherwise one whose release never
    // came would stay in the scene with tempRect no longer pointing to it.
    deleteTempRect();
    // The position goes into the rect and not into setPos: the item stays at the scene's origin,
    // so its own coordinates are scene coordinates and later pointer positions can be used with
    // its rect as they are.
    _scene->tempRect = new QGraphicsRectItem(QRectF(pointerPos(), QSizeF(0, 0)));
    _scene->tempRect->setPen(_drawPen);
    _scene->addItem(_scene->tempRect);
}

void DiagramSceneMyMode::stretchTempLine(int mode)
{
    if (!mouseInMode(mode) || !_scene->tempLine)
        return;
    _scene->tempLine->setLine(QLineF(_scene->tempLine->line().p1(), pointerPos()));
    _scene->tempLine->setPen(_drawPen);
}

void DiagramSceneMyMode::startSegment()
{
    storePressPos();
    auto *segment = new QGraphicsLineItem(QLineF(pointerPos(), pointerPos()));
    segment->setPen(_drawPen);
    _scene->addItem(segment);
    _scene->tempSegments.push_back(segment);
    // The same object is now the last entry of the list and the line in progress. Moves stretch
    // only this one, so the segment before it keeps the end it had at the last move.
    _scene->tempLine = segment;
}

bool DiagramSceneMyMode::segmentsInProgress() const
{
    return !_scene->tempSegments.empty() && _scene->tempLine;
}

// Also clears up after a finished shape: the finishing handlers have copied the points into the
// new items by then, so the temporary lines are no longer needed.
void DiagramSceneMyMode::abandonSegments()
{
    deleteTempSegments();
    deleteTempLine();
}

// One press scheme for the tools that collect segments: left adds one, right drops the drawing,
// middle turns it into items through finish. With anyModifiers false a press with a modifier key
// held does nothing at all, not even abandon.
void DiagramSceneMyMode::pressSegmentTool(int mode, bool anyModifiers, void (DiagramSceneMyMode::*finish)())
{
    if (!mouseInMode(mode) || (!anyModifiers && mouseModifiers() != Qt::NoModifier))
        return;
    switch (_button) {
    case Qt::LeftButton:
        startSegment();
        break;
    case Qt::RightButton:
        abandonSegments();
        break;
    case Qt::MiddleButton:
        if (!segmentsInProgress())
            return;
        (this->*finish)();
        // Only after finish, which still reads the segments.
        abandonSegments();
        break;
    default:
        break;
    }
}

// Makes separate line items, not one joined shape. Left presses at A, B and C leave the segments
// A-B, B-C and one from C to the pointer, which become two items; a single press gives none.
void DiagramSceneMyMode::finishMultiLine()
{
    const std::vector<QGraphicsLineItem *> &segments = _scene->tempSegments;
    // The last segment only followed the pointer.
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        auto *line = new DiagramItemLine(segments[i]->line());
        line->setPen(_itemPen);
        addCreatedItem(line, line);
    }
}

// Unlike in the multi-line tool, the end that follows the pointer counts as a corner: presses at
// A, B and C with the pointer moved on to D give A, B, C, D.
void DiagramSceneMyMode::finishPolygon()
{
    auto *polygon = new DiagramItemPolygon(segmentPolygon(_scene->tempSegments));
    polygon->setPen(_itemPen);
    addCreatedItem(polygon, polygon);
}

// Reached with three segments after a third left press, or with two after a middle press. In the
// second case the third corner is the moving end of the second segment, so segmentPolygon gives
// three corners either way.
void DiagramSceneMyMode::finishTriangle()
{
    auto *triangle = new DiagramItemPolygon(segmentPolygon(_scene->tempSegments));
    triangle->setPen(_itemPen);
    triangle->setToolTip(ShapeDialogTransfer::tooltip(
        QCoreApplication::translate("DiagramSceneMyMode", "Triangle in (X:"), triangle->boundingRect()));
    triangle->setIcon(IconCache::icon(QStringLiteral(":/Tools/icons/pmtriangle.png")));
    addCreatedItem(triangle, triangle);
}

// Only the left-press points shape the curve: the pointer's position at the middle press adds
// none, in contrast to the polygon.
void DiagramSceneMyMode::finishBezierCurve()
{
    auto *curve = new DiagramItemPath(bezierPath(_scene->tempSegments));
    curve->setPen(_itemPen);
    addCreatedItem(curve, curve);
}

void DiagramSceneMyMode::pressRectangle()
{
    if (plainLeftPressInMode(EditingMode::Rectangle))
        startTempRect();
}

void DiagramSceneMyMode::moveRectangle()
{
    if (mouseInMode(EditingMode::Rectangle) && _scene->tempRect)
        stretchTempShape(_scene->tempRect, pointerPos(), _drawPen);
}

void DiagramSceneMyMode::releaseRectangle()
{
    if (!mouseInMode(EditingMode::Rectangle) || _button != Qt::LeftButton || !_scene->tempRect)
        return;
    // Measured to the release point, not taken from the last move, so a release without a move
    // still gets the right size: from (10, 10) to (40, 30) it is 30 by 20. The temporary rectangle
    // gives the origin and is therefore deleted last.
    auto *rect = new DiagramItemRect(stretchedTo(_scene->tempRect->rect(), pointerPos()));
    rect->setPen(_itemPen);
    addCreatedItem(rect, rect);
    deleteTempRect();
}

void DiagramSceneMyMode::doubleClickRectangle()
{
}

void DiagramSceneMyMode::keyPressRectangle()
{
    // Escape is acted on in every mode, so this also removes a rectangle begun by the
    // rounded-rectangle tool, which shares tempRect.
    if (escapeToSelection())
        deleteTempRect();
}

void DiagramSceneMyMode::keyReleaseRectangle()
{
}

void DiagramSceneMyMode::pressCircle()
{
    if (!plainLeftPressInMode(EditingMode::Circle))
        return;
    storePressPos();
    deleteTempEllipse();
    _scene->tempEllipse = new QGraphicsEllipseItem(QRectF(pointerPos(), QSizeF(0, 0)));
    _scene->tempEllipse->setPen(_drawPen);
    _scene->addItem(_scene->tempEllipse);
}

void DiagramSceneMyMode::moveCircle()
{
    if (mouseInMode(EditingMode::Circle) && _scene->tempEllipse)
        stretchTempShape(_scene->tempEllipse, pointerPos(), _drawPen);
}

void DiagramSceneMyMode::releaseCircle()
{
    if (!mouseInMode(EditingMode::Circle) || _button != Qt::LeftButton || !_scene->tempEllipse)
        return;
    // Nothing evens the sides: a drag from (0, 0) to (40, 20) gives an ellipse 40 wide and 20
    // high, whatever the mode is called.
    auto *ellipse = new DiagramItemEllipse(stretchedTo(_scene->tempEllipse->rect(), pointerPos()));
    ellipse->setPen(_itemPen);
    addCreatedItem(ellipse, ellipse);
    deleteTempEllipse();
}

void DiagramSceneMyMode::doubleClickCircle()
{
}

void DiagramSceneMyMode::keyPressCircle()
{
    if (escapeToSelection())
        deleteTempEllipse();
}

void DiagramSceneMyMode::keyReleaseCircle()
{
}

void DiagramSceneMyMode::pressLine()
{
    if (!plainLeftPressInMode(EditingMode::Line))
        return;
    storePressPos();
    deleteTempLine();
    _scene->tempLine = new QGraphicsLineItem(QLineF(pointerPos(), pointerPos()));
    _scene->tempLine->setPen(_drawPen);
    _scene->addItem(_scene->tempLine);
}

void DiagramSceneMyMode::moveLine()
{
    stretchTempLine(EditingMode::Line);
}

void DiagramSceneMyMode::releaseLine()
{
    if (!mouseInMode(EditingMode::Line) || (_button != Qt::LeftButton && _button != Qt::RightButton))
        return;
    // From the last stored press: a right click, which stores none, draws
    // from the previous left press.
    auto *line = new DiagramItemLine(QLineF(_scene->pressPos, pointerPos()));
    line->setPen(_itemPen);
    addCreatedItem(line, line);
    deleteTempLine();
}

void DiagramSceneMyMode::doubleClickLine()
{
}

void DiagramSceneMyMode::keyPressLine()
{
    if (escapeToSelection())
        deleteTempLine();
}

void DiagramSceneMyMode::keyReleaseLine()
{
}

void DiagramSceneMyMode::pressMultiLine()
{
    pressSegmentTool(EditingMode::MultiLine, false, &DiagramSceneMyMode::finishMultiLine);
}

void DiagramSceneMyMode::moveMultiLine()
{
    stretchTempLine(EditingMode::MultiLine);
}

void DiagramSceneMyMode::releaseMultiLine()
{
}

void DiagramSceneMyMode::doubleClickMultiLine()
{
}

void DiagramSceneMyMode::keyPressMultiLine()
{
    // Escape abandons the whole drawing, not only the segment in progress:
    // segments left behind would join the next shape of any segment tool.
    if (escapeToSelection() && _scene)
        abandonSegments();
}

void DiagramSceneMyMode::keyReleaseMultiLine()
{
}

void DiagramSceneMyMode::pressPolygon()
{
    pressSegmentTool(EditingMode::Polygon, true, &DiagramSceneMyMode::finishPolygon);
}

void DiagramSceneMyMode::movePolygon()
{
    stretchTempLine(EditingMode::Polygon);
}

void DiagramSceneMyMode::releasePolygon()
{
}

void DiagramSceneMyMode::doubleClickPolygon()
{
}

void DiagramSceneMyMode::keyPressPolygon()
{
    // Removes no segments itself: keyPressMultiLine gets the same key event and abandons those of
    // whichever segment tool was drawing.
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleasePolygon()
{
}

void DiagramSceneMyMode::pressText()
{
    if (!mouseInMode(EditingMode::Text) || _button != Qt::LeftButton)
        return;
    auto *text = new DiagramItemText(QStringLiteral("EDIT ME"));
    text->setDefaultTextColor(Qt::black);
    text->setPos(pointerPos());
    text->setTextInteractionFlags(Qt::TextEditorInteraction);
    // Qt refuses focus to an item without this flag, so it has to be set before setFocusItem.
    text->setFlag(QGraphicsItem::ItemIsFocusable, true);
    addCreatedItem(text, text);
    // Typing edits the new text at once: the scene passes keys on to Qt.
    _scene->setFocusItem(text, Qt::OtherFocusReason);
}

void DiagramSceneMyMode::moveText()
{
}

void DiagramSceneMyMode::releaseText()
{
}

void DiagramSceneMyMode::doubleClickText()
{
}

void DiagramSceneMyMode::keyPressText()
{
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseText()
{
}

void DiagramSceneMyMode::pressTriangle()
{
    if (!mouseInMode(EditingMode::Triangle) || mouseModifiers() != Qt::NoModifier)
        return;
    const std::size_t count = _scene->tempSegments.size();
    if (_button == Qt::LeftButton) {
        if (count > 2)
            return;
        // Started even for the last corner: its zero-length segment brings the third click into
        // the list, which finishTriangle then reads as A, B, C, C.
        startSegment();
        // The third corner closes the triangle at once.
        if (count == 2) {
            finishTriangle();
            abandonSegments();
        }
        return;
    }
    // Two segments hold two corners and the pointer's end as the third; with one there would be
    // only two points, so the press is ignored and the drawing stays.
    if (_button == Qt::MiddleButton && count != 2)
        return;
    pressSegmentTool(EditingMode::Triangle, false, &DiagramSceneMyMode::finishTriangle);
}

void DiagramSceneMyMode::moveTriangle()
{
    stretchTempLine(EditingMode::Triangle);
}

void DiagramSceneMyMode::releaseTriangle()
{
}

void DiagramSceneMyMode::doubleClickTriangle()
{
}

void DiagramSceneMyMode::keyPressTriangle()
{
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseTriangle()
{
}

void DiagramSceneMyMode::pressBezierCurve()
{
    pressSegmentTool(EditingMode::BezierCurve, true, &DiagramSceneMyMode::finishBezierCurve);
}

void DiagramSceneMyMode::moveBezierCurve()
{
    stretchTempLine(EditingMode::BezierCurve);
}

void DiagramSceneMyMode::releaseBezierCurve()
{
}

void DiagramSceneMyMode::doubleClickBezierCurve()
{
}

void DiagramSceneMyMode::keyPressBezierCurve()
{
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseBezierCurve()
{
}

void DiagramSceneMyMode::pressRoundRect()
{
    // Shares tempRect with the rectangle tool; the mode test in each mouse handler keeps the two
    // apart.
    if (plainLeftPressInMode(EditingMode::RoundRect))
        startTempRect();
}

void DiagramSceneMyMode::moveRoundRect()
{
    if (mouseInMode(EditingMode::RoundRect) && _scene->tempRect)
        stretchTempShape(_scene->tempRect, pointerPos(), _drawPen);
}

void DiagramSceneMyMode::releaseRoundRect()
{
    if (!mouseInMode(EditingMode::RoundRect) || _button != Qt::LeftButton || !_scene->tempRect)
        return;
    auto *roundRect = new DiagramItemRoundRect(stretchedTo(_scene->tempRect->rect(), pointerPos()), roundRectArc,
                                               roundRectArc);
    roundRect->setPen(_itemPen);
    addCreatedItem(roundRect, roundRect);
    deleteTempRect();
}

void DiagramSceneMyMode::doubleClickRoundRect()
{
}

void DiagramSceneMyMode::keyPressRoundRect()
{
    // The temporary rectangle goes in keyPressRectangle, which acts on the same Escape.
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseRoundRect()
{
}

// Takes over the new picture: it is either deleted here or handed to the scene, so the caller
// keeps no pointer.
template <typename Picture>
void DiagramSceneMyMode::placePicture(Picture *picture)
{
    // The picture asked for its file while it was built: without one (a
    // cancelled or failed choice) there is nothing to place.
    if (picture->filename().isEmpty()) {
        delete picture;
        return;
    }
    picture->setPos(pointerPos());
    addCreatedItem(picture, picture);
}

// The whole placement happens in the press, so there is no temporary item and Escape has nothing
// to remove.
void DiagramSceneMyMode::pressSvg()
{
    if (!plainLeftPressInMode(EditingMode::Svg))
        return;
    storePressPos();
    placePicture(new DiagramItemSvg);
}

void DiagramSceneMyMode::moveSvg()
{
}

void DiagramSceneMyMode::releaseSvg()
{
}

void DiagramSceneMyMode::doubleClickSvg()
{
}

void DiagramSceneMyMode::keyPressSvg()
{
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseSvg()
{
}

void DiagramSceneMyMode::pressPixmap()
{
    if (!plainLeftPressInMode(EditingMode::Pixmap))
        return;
    storePressPos();
    placePicture(new DiagramItemPixmap(false));
}

void DiagramSceneMyMode::movePixmap()
{
}

void DiagramSceneMyMode::releasePixmap()
{
}

void DiagramSceneMyMode::doubleClickPixmap()
{
}

void DiagramSceneMyMode::keyPressPixmap()
{
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleasePixmap()
{
}
