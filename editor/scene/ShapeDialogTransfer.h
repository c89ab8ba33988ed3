#ifndef VAXLOR_EDITOR_SCENE_SHAPEDIALOGTRANSFER_H
#define VAXLOR_EDITOR_SCENE_SHAPEDIALOGTRANSFER_H

#include <QBrush>
#include <QColor>
#include <QIcon>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QStringList>

class QComboBox;
class QGraphicsItem;
class QGraphicsSceneContextMenuEvent;
class QLineEdit;
class QPushButton;

/// The widgets of the "Pen" group that every shape form has under the same
/// object names.
struct PenWidgets {
    QLineEdit *width;
    QComboBox *style;
    QComboBox *cap;
    QComboBox *join;
    QPushButton *color;

    template <typename Form>
    static PenWidgets of(Form &ui)
    {
        return {ui.penWidthLineEdit, ui.penStyleComboBox, ui.penCapStyleComboBox, ui.penJoinStyleComboBox,
                ui.penColorButton};
    }
};

/// Four fields of a rectangle: its top-left corner in scene coordinates,
/// then its width and height.
struct RectFields {
    QLineEdit *x;
    QLineEdit *y;
    QLineEdit *width;
    QLineEdit *height;
};

/// A colour chosen with a colour button of an open properties dialog. It is
/// loaded from the item when the dialog opens and applied on OK only when the
/// user picked it, so an untouched button never overrides another choice.
struct ColorChoice {
    QColor color;
    bool picked = false;

    void load(const QColor &itemColor)
    {
        color = itemColor;
        picked = false;
    }
};

/// What the shape items share between them and their properties forms: the
/// pen and brush transfers, colour picking, numbers in fields and tooltips.
///
/// Write-back keeps what the user did not change: a field whose text is still
/// the one shown gives back the exact value it was shown from (no rounding to
/// the six digits of the text), and a text that reads as an infinite or NaN
/// number keeps the previous value. A text that is no number reads as 0.
class ShapeDialogTransfer {
public:
    static constexpr int swatchSize = 18;
    static constexpr int maximumPenWidth = 1000;

    /// The pen every drawing item starts with: Qt's default pen with the
    /// hairline width 0, so bounding rectangles (and tooltips) are exactly the
    /// geometry until a tool sets a pen.
    static QPen initialPen();

    /// An 18 x 18 icon filled with the colour.
    static QIcon swatch(const QColor &color);

    static void penToDialog(const QPen &pen, const PenWidgets &widgets);
    /// Width from its field (an integer; outside 0 to 1000 the old width
    /// stays), style, join and cap from the combos, the colour when picked.
    static QPen dialogToPen(QPen pen, const PenWidgets &widgets, const ColorChoice &color);

    /// A brush's style into its combo and its colour onto its button.
    static void brushToDialog(const QBrush &brush, QComboBox *style, QPushButton *color);
    /// The combo's style and the colour when picked. The gradient and texture
    /// entries cannot make a brush of that kind: they leave the style as it
    /// was (so a gradient or texture brush keeps its own).
    static QBrush dialogToBrush(QBrush brush, const QComboBox *style, const ColorChoice &color);

    /// Opens the colour dialog (with alpha) on the current colour; a cancel
    /// leaves the current colour, not picked. Shows the result on the button.
    static void pickColor(const QColor &current, ColorChoice &choice, QPushButton *button);

    /// A number as fields and tooltips show it: six significant digits.
    static QString numberText(double value);
    /// The value of a field that showed numberText(shown).
    static double editedNumber(const QLineEdit *field, double shown);

    /// The top-left corner of an item's local rectangle, mapped to the scene,
    /// and its size, into the fields.
    static void rectToFields(const QGraphicsItem &item, const QRectF &local, const RectFields &fields);
    /// The local rectangle the fields give back. An edited corner goes back
    /// through the inverse of the mapping that showed it, so a rotated or
    /// scaled item whose fields are left alone stays where it is.
    static QRectF fieldsToRect(const QGraphicsItem &item, const QRectF &local, const RectFields &fields);
    /// A field read as a decimal integer; 0 when it is none.
    static int integerField(const QLineEdit *field);

    /// Runs a menu with the one entry at the event's screen position (the
    /// event is accepted); whether the entry was chosen.
    static bool menuEntryChosen(const QString &entry, QGraphicsSceneContextMenuEvent *event);
    /// The same with several entries: the index of the one chosen, or -1.
    static int menuChoice(const QStringList &entries, QGraphicsSceneContextMenuEvent *event);

    /// prefix, then left ",Y:" top "),(X:" right ",Y:" bottom ")".
    static QString tooltip(const QString &prefix, const QRectF &rect);
};

#endif
