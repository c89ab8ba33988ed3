/*
 * Copies pens, brushes, rectangles and numbers into the widgets of a properties form and reads
 * them back, and also runs the colour and menu prompts. Nothing is kept between calls, so a
 * read-back must be given the same value that filled the widgets. For widths and decimal numbers
 * it formats that value again and compares the texts to tell whether the user edited the field.
 * Prompts go through Prompts::current(), and a dismissed one leaves the choice unpicked or the
 * menu index at -1.
 */
#include "scene/ShapeDialogTransfer.h"

#include "common/Prompts.h"
#include "scene/StyleComboMapping.h"

#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsSceneContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>

#include <cmath>

namespace {

bool needsBrushData(Qt::BrushStyle style)
{
    return style == Qt::LinearGradientPattern || style == Qt::RadialGradientPattern
           || style == Qt::ConicalGradientPattern || style == Qt::TexturePattern;
}

// A value without a combo entry leaves the combo on whatever entry it already shows.
void selectIndex(QComboBox *combo, std::optional<int> index)
{
    if (index)
        combo->setCurrentIndex(*index);
}

} // namespace

QPen ShapeDialogTransfer::initialPen()
{
    // A default QPen is 1 wide; width 0 makes it cosmetic, so it stays one pixel wide at any zoom.
    QPen pen;
    pen.setWidth(0);
    return pen;
}

QIcon ShapeDialogTransfer::swatch(const QColor &color)
{
    QPixmap pixmap(swatchSize, swatchSize);
    pixmap.fill(color);
    return QIcon(pixmap);
}

void ShapeDialogTransfer::penToDialog(const QPen &pen, const PenWidgets &widgets)
{
    widgets.width->setText(QString::number(pen.width()));
    selectIndex(widgets.style, StyleComboMapping::indexOfPenStyle(pen.style()));
    selectIndex(widgets.join, StyleComboMapping::indexOfJoinStyle(pen.joinStyle()));
    selectIndex(widgets.cap, StyleComboMapping::indexOfCapStyle(pen.capStyle()));
    widgets.color->setIcon(swatch(pen.color()));
}

QPen ShapeDialogTransfer::dialogToPen(QPen pen, const PenWidgets &widgets, const ColorChoice &color)
{
    const QString widthText = widgets.width->text();
    // QPen::width() is a whole number, so a pen 2.5 wide must skip setWidth() when its field is
    // untouched, or it would lose the fraction.
    if (widthText != QString::number(pen.width())) {
        bool ok = false;
        int width = widthText.toInt(&ok, 10);
        // Zero passes the range test below, so "abc" gives a hairline, while "1500" or "-3" parses
        // and keeps the old width.
        if (!ok)
            width = 0;
        if (width >= 0 && width <= maximumPenWidth)
            pen.setWidth(width);
    }
    pen.setStyle(StyleComboMapping::penStyleAt(widgets.style->currentIndex()));
    pen.setJoinStyle(StyleComboMapping::joinStyleAt(widgets.join->currentIndex()));
    pen.setCapStyle(StyleComboMapping::capStyleAt(widgets.cap->currentIndex()));
    if (color.picked)
        pen.setColor(color.color);
    return pen;
}

void ShapeDialogTransfer::brushToDialog(const QBrush &brush, QComboBox *style, QPushButton *color)
{
    selectIndex(style, StyleComboMapping::indexOfBrushStyle(brush.style()));
    color->setIcon(swatch(brush.color()));
}

QBrush ShapeDialogTransfer::dialogToBrush(QBrush brush, const QComboBox *style, const ColorChoice &color)
{
    const Qt::BrushStyle chosen = StyleComboMapping::brushStyleAt(style->currentIndex());
    // A brush takes a gradient or a texture only with its data, never through
    // a style change: such an entry chosen for another brush leaves it as it is.
    if (chosen != brush.style() && !needsBrushData(chosen))
        brush.setStyle(chosen);
    if (color.picked)
        brush.setColor(color.color);
    return brush;
}

void ShapeDialogTransfer::pickColor(const QColor &current, ColorChoice &choice, QPushButton *button)
{
    const std::optional<QColor> chosen =
        Prompts::current().color(current, nullptr, QString(), QColorDialog::ShowAlphaChannel);
    choice.color = chosen.value_or(current);
    choice.picked = chosen.has_value();
    // Without a button only the choice is updated.
    if (button)
        button->setIcon(swatch(choice.color));
}

QString ShapeDialogTransfer::numberText(double value)
{
    return QString::number(value, 'g', 6);
}

double ShapeDialogTransfer::editedNumber(const QLineEdit *field, double shown)
{
    const QString text = field->text();
    // 12.3456789 is shown as "12.3457"; left alone, it comes back as 12.3456789.
    if (text == numberText(shown))
        return shown;
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Tested before ok, because an overflowing text such as "1e999" yields infinity with ok false
    // and would otherwise read as 0.
    if (!std::isfinite(value))
        return shown;
    return ok ? value : 0.0;
}

void ShapeDialogTransfer::rectToFields(const QGraphicsItem &item, const QRectF &local, const RectFields &fields)
{
    const QPointF topLeft = item.mapToScene(local.topLeft());
    fields.x->setText(numberText(topLeft.x()));
    fields.y->setText(numberText(topLeft.y()));
    fields.width->setText(numberText(local.width()));
    fields.height->setText(numberText(local.height()));
}

QRectF ShapeDialogTransfer::fieldsToRect(const QGraphicsItem &item, const QRectF &local, const RectFields &fields)
{
    // Repeats the mapping of rectToFields(), so the item must not move or turn between the two
    // calls.
    const QPointF shownTopLeft = item.mapToScene(local.topLeft());
    const QPointF editedTopLeft(editedNumber(fields.x, shownTopLeft.x()), editedNumber(fields.y, shownTopLeft.y()));
    // For an unrotated item at (10, 0), local corner (5, 5) shows as (15, 5); editing x to 20
    // gives local (10, 5). An untouched corner skips the inverse and its rounding.
    const QPointF topLeft = editedTopLeft == shownTopLeft ? local.topLeft() : item.mapFromScene(editedTopLeft);
    // Sizes stay in local units: an item scaled by 2 with local width 50 shows 50.
    const QSizeF size(editedNumber(fields.width, local.width()), editedNumber(fields.height, local.height()));
    return QRectF(topLeft, size);
}

int ShapeDialogTransfer::integerField(const QLineEdit *field)
{
    bool ok = false;
    const int value = field->text().toInt(&ok, 10);
    return ok ? value : 0;
}

bool ShapeDialogTransfer::menuEntryChosen(const QString &entry, QGraphicsSceneContextMenuEvent *event)
{
    return menuChoice({entry}, event) == 0;
}

int ShapeDialogTransfer::menuChoice(const QStringList &entries, QGraphicsSceneContextMenuEvent *event)
{
    QMenu menu;
    // Kept in the order of the entries, so an action's position is its entry's index even when two
    // texts are equal.
    QList<QAction *> actions;
    for (const QString &entry : entries)
        actions.append(menu.addAction(entry));
    event->accept();
    QAction *chosen = Prompts::current().execMenu(menu, event->screenPos());
    return chosen ? static_cast<int>(actions.indexOf(chosen)) : -1;
}

// The prefix has to open the first bracket: "(X:" with a 30 x 40 rectangle at (10, 20) gives
// "(X:10,Y:20),(X:40,Y:60)".
QString ShapeDialogTransfer::tooltip(const QString &prefix, const QRectF &rect)
{
    return prefix + numberText(rect.x()) + QLatin1String(",Y:") + numberText(rect.y())
           + QLatin1String("),(X:") + numberText(rect.x() + rect.width()) + QLatin1String(",Y:")
           + numberText(rect.y() + rect.height()) + QLatin1String(")");
}
