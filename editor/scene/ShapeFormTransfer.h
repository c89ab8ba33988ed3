#ifndef VAXLOR_EDITOR_SCENE_SHAPEFORMTRANSFER_H
#define VAXLOR_EDITOR_SCENE_SHAPEFORMTRANSFER_H

#include "scene/PropertiesDialog.h"
#include "scene/ShapeDialogTransfer.h"

#include <QObject>
#include <QPen>
#include <QPushButton>

#include <type_traits>

/// The colour groups of a properties form, moved to and from the item they
/// edit: the pen, the brush of the pen and, for filled shapes, the fill.
/// For every item that keeps its colour choices in _penColor, _brushColor
/// (and _fillColor), has the slots showPenColorDialog, showBrushColorDialog
/// (and showFillColorDialog), and whose form names its widgets as the shape
/// forms do.
namespace ShapeFormTransfer {

/// Whether the item has a fill of its own (a filled shape), beside its pen.
template <typename Item, typename = void>
struct HasFill : std::false_type {};
template <typename Item>
struct HasFill<Item, std::void_t<decltype(&Item::fillToDialog)>> : std::true_type {};

/// The pen and pen-brush colour buttons, and the fill button of a filled shape.
template <typename Item, typename Form>
void connectColorButtons(Item &item, const Form &ui)
{
    QObject::connect(ui.brushColorButton, &QPushButton::clicked, &item, &Item::showBrushColorDialog);
    QObject::connect(ui.penColorButton, &QPushButton::clicked, &item, &Item::showPenColorDialog);
    if constexpr (HasFill<Item>::value)
        QObject::connect(ui.fillBrushColorButton, &QPushButton::clicked, &item, &Item::showFillColorDialog);
}

template <typename Item, typename Form>
void penToDialog(Item &item, Form &ui)
{
    ShapeDialogTransfer::penToDialog(item.pen(), PenWidgets::of(ui));
    item._penColor.load(item.pen().color());
}

template <typename Item, typename Form>
void dialogToPen(Item &item, Form &ui)
{
    item.setPen(ShapeDialogTransfer::dialogToPen(item.pen(), PenWidgets::of(ui), item._penColor));
}

template <typename Item, typename Form>
void penBrushToDialog(Item &item, const Form &ui)
{
    ShapeDialogTransfer::brushToDialog(item.pen().brush(), ui.brushStyleComboBox, ui.brushColorButton);
    item._brushColor.load(item.pen().brush().color());
}

template <typename Item, typename Form>
void dialogToPenBrush(Item &item, const Form &ui)
{
    QPen pen = item.pen();
    pen.setBrush(ShapeDialogTransfer::dialogToBrush(pen.brush(), ui.brushStyleComboBox, item._brushColor));
    item.setPen(pen);
}

template <typename Item, typename Form>
void fillToDialog(Item &item, const Form &ui)
{
    ShapeDialogTransfer::brushToDialog(item.brush(), ui.fillBrushStyleComboBox, ui.fillBrushColorButton);
    item._fillColor.load(item.brush().color());
}

template <typename Item, typename Form>
void dialogToFill(Item &item, const Form &ui)
{
    item.setBrush(ShapeDialogTransfer::dialogToBrush(item.brush(), ui.fillBrushStyleComboBox, item._fillColor));
}

/// The properties dialog of a shape item kept in its _ui form: geometry,
/// pen, brush of the pen and, for a filled shape, the fill, all read back on OK.
template <typename Item>
void runDialog(Item &item)
{
    PropertiesDialog::run(
        item, item._ui,
        [&item] {
            item.connectDialog();
            item.geometryToDialog();
            item.penToDialog();
            item.penBrushToDialog();
            if constexpr (HasFill<Item>::value)
                item.fillToDialog();
        },
        [&item] {
            item.dialogToGeometry();
            item.dialogToPen();
            item.dialogToPenBrush();
            if constexpr (HasFill<Item>::value)
                item.dialogToFill();
            item.update();
        });
}

} // namespace ShapeFormTransfer

#endif
