#ifndef VAXLOR_EDITOR_SCENE_DIAGRAMITEMSHAPE_H
#define VAXLOR_EDITOR_SCENE_DIAGRAMITEMSHAPE_H

/// An item drawn with a pen: moves the pen and the brush of the pen between
/// the item and the "Pen" and "Brush" groups of its properties form.
class DiagramItemShape {
public:
    virtual ~DiagramItemShape();

    virtual void penToDialog() = 0;
    virtual void dialogToPen() = 0;
    virtual void penBrushToDialog() = 0;
    virtual void dialogToPenBrush() = 0;
    /// Connects the form's colour buttons to the item's colour slots.
    virtual void connectDialog() = 0;
};

#endif
