#ifndef VAXLOR_EDITOR_SCENE_DIAGRAMSCENEMODE_H
#define VAXLOR_EDITOR_SCENE_DIAGRAMSCENEMODE_H

/// The editing modes by name; 6 has no meaning.
namespace EditingMode {
enum : int {
    Selection = 0,
    Delete = 1,
    Move = 2,
    Scale = 3,
    Rotate = 4,
    ResetAllTransformations = 5,
    Rectangle = 7,
    Circle = 8,
    Triangle = 9,
    Text = 10,
    Line = 11,
    MultiLine = 12,
    Polygon = 13,
    BezierCurve = 14,
    RoundRect = 15,
    Svg = 16,
    Pixmap = 17,
    Link = 18,
    LinkArrow = 19,
    Transition = 20,
    Place = 21,
    Select = 22,
    Merge = 23,
    TransportationNode = 24,
    RelayStation = 25,
};
} // namespace EditingMode

/// The editing mode: the tool chosen in the Tools menu. Any value is
/// accepted; the handlers of the mode object give meaning to 0 to 25 but 6.
class DiagramSceneMode {
public:
    DiagramSceneMode() = default;
    virtual ~DiagramSceneMode();

    virtual void setMode(int mode);
    virtual int mode() const;

protected:
    int _mode = 0;
};

#endif
