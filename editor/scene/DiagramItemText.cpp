/*
 * Implements a text item whose document can be edited in place, through a properties dialog, or by
 * importing a file. When the dialog opens, itemToDialog copies the document's default font into
 * _font, fills the widgets and has rememberShown record what they show. On acceptance,
 * dialogToItem compares the widgets with that record in _shown and puts the differences on a fresh
 * copy of the document's font, so values the dialog cannot express survive. Imported bytes go
 * through decodeImported and then one of the setters that check TextLimits, which replace the text
 * only when it passes.
 */
#include "scene/DiagramItemText.h"

#include "common/AtomicSave.h"
#include "common/Prompts.h"
#include "common/RegularFile.h"
#include "scene/DiagramItemGroup.h"
#include "scene/IconCache.h"
#include "scene/PropertiesDialog.h"
#include "scene/ShapeDialogTransfer.h"
#include "scene/TextItemDocument.h"
#include "scene/TextLimits.h"

#include <QApplication>
#include <QStringConverter>
#include <QStringDecoder>
#include <QTextDocument>
#include <QTextOption>

#include <array>
#include <cmath>
#include <optional>

namespace {

// The dialog's lists by index; each selects an entry only for a font value
// it holds, and changing an entry sets that value.
constexpr std::array<int, 9> stretches = {50, 62, 75, 87, 100, 112, 125, 150, 200};
// The position in each of these tables is the row of its combo box, so the order here and in the
// form must agree.
constexpr std::array<QFont::Style, 3> styles = {QFont::StyleNormal, QFont::StyleItalic, QFont::StyleOblique};
constexpr std::array<QFont::StyleHint, 10> styleHints = {
    QFont::AnyStyle,   QFont::SansSerif,  QFont::Helvetica,  QFont::Serif,      QFont::Times,
    QFont::TypeWriter, QFont::Courier,    QFont::OldEnglish, QFont::Decorative, QFont::System};
// 512 is the OpenGL-compatible strategy of older fonts, kept so that its
// entry still means what it says in stored drawings.
constexpr std::array<int, 9> styleStrategies = {QFont::PreferDefault, QFont::PreferBitmap,  QFont::PreferDevice,
                                                QFont::PreferOutline, QFont::ForceOutline,  QFont::NoAntialias,
                                                QFont::PreferAntialias, 512,               QFont::NoFontMerging};
constexpr std::array<QFont::Weight, 5> weights = {QFont::Light, QFont::Normal, QFont::DemiBold, QFont::Bold,
                                                  QFont::Black};

// Finds the first equal entry: a stretch of 100 gives 4, while 110 or 0 gives nothing because the
// table does not hold it.
template <typename Value, std::size_t size>
std::optional<int> indexOf(const std::array<Value, size> &table, Value value)
{
    for (std::size_t i = 0; i < size; ++i) {
        if (table[i] == value)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

// Gives a value only when the list stands on another row than the one recorded as shown. With
// stretches, shown 4 and current row 6 give 125. A font stretch of 110 selects no row of its own,
// so as long as the user leaves the list alone this returns nothing and the 110 is kept. Row -1,
// an empty selection, also gives nothing.
template <typename Value, std::size_t size>
std::optional<Value> changedEntry(const std::array<Value, size> &table, const QComboBox *combo, int shown)
{
    const int index = combo->currentIndex();
    if (index == shown || index < 0 || index >= static_cast<int>(size))
        return std::nullopt;
    return table[static_cast<std::size_t>(index)];
}

// Without an index the list stays on the row it already had, which then says nothing about the
// font; rememberShown records that row so that it does not count as a change.
void select(QComboBox *combo, std::optional<int> index)
{
    if (index)
        combo->setCurrentIndex(*index);
}

} // namespace

DiagramItemText::DiagramItemText(QGraphicsItem *parent)
    : QGraphicsTextItem(parent)
{
    setUp(QString());
}

DiagramItemText::DiagramItemText(const QString &text, QGraphicsItem *parent)
    : QGraphicsTextItem(parent)
{
    setUp(text);
}

DiagramItemText::~DiagramItemText() = default;

void DiagramItemText::setUp(const QString &text)
{
    // Before any text: the document Qt makes would read what HTML names.
    setDocument(new TextItemDocument(this));
    if (!text.isEmpty())
        setPlainText(text);
    // From here on the DiagramItem side knows which graphics item it stands for.
    _item = this;
    setDrawingItemFlags(*this);
    setTextInteractionFlags(Qt::TextEditorInteraction);
    // Comes after the text, which gives the rectangle its size; the item still stands at its
    // initial position.
    setToolTip(tooltipText(boundingRect()));
    setIcon(IconCache::icon(QStringLiteral(":/Tools/icons/text.png")));
}

QString DiagramItemText::tooltipText(const QRectF &rect) const
{
    return ShapeDialogTransfer::tooltip(tr("Text in (X:"), rect);
}

// Runs for each dialog that opens, since the button is a new widget each time and the connection
// ends with it.
void DiagramItemText::connectDialog()
{
    connect(_ui.colorButton, &QPushButton::clicked, this, &DiagramItemText::showDefaultTextColorDialog);
}

void DiagramItemText::setPointSize(int size)
{
    _font.setPointSize(size);
}

// Reads the working font, not the document's. Qt answers -1 for a font sized in pixels.
int DiagramItemText::pointSize() const
{
    return _font.pointSize();
}

void DiagramItemText::showDialog()
{
    // The dialog's editor works on the item's own document, so typing there
    // edits the item at once; the editor lays the document out for its own
    // width, which the item gets back when the dialog closes.
    const qreal textWidth = document()->textWidth();
    // Width and option are both read before the editor gets the document, and the closing step
    // holds them by value.
    const QTextOption textOption = document()->defaultTextOption();
    PropertiesDialog::run(
        *this, _ui,
        [this] {
            connectDialog();
            itemToDialog();
        },
        [this, textWidth, textOption] {
            // The editor has to let go first: while it holds the document it may lay it out for
            // its own width again and undo the two restores that follow. Given null, it goes on
            // with an empty document of its own.
            _ui.textEdit->setDocument(nullptr);
            document()->setDefaultTextOption(textOption);
            setTextWidth(textWidth);
        },
        [this] {
            dialogToItem();
            update();
        });
}

QRectF DiagramItemText::sceneRect() const
{
    return boundingRect().translated(pos());
}

void DiagramItemText::detachItem(DiagramItem *item)
{
    detachFromLinks(item);
}

DiagramItem *DiagramItemText::clone(DiagramItemGroup *group)
{
    // A null argument picks the constructor that takes a parent, so the copy starts with an empty
    // TextItemDocument of its own, ready to be filled.
    auto *copy = new DiagramItemText(nullptr);
    copy->setGroup(group);
    copy->setIcon(icon());
    TextItemDocument::copy(*document(), *copy->document());
    copy->setDefaultTextColor(defaultTextColor());
    // Set after the document is copied, so that when itemChange refreshes the tooltip for the new
    // position it measures the copied text.
    copy->setPos(pos());
    return copy;
}

void DiagramItemText::showDefaultTextColorDialog()
{
    // An empty result leaves the pending colour as it is. A chosen one may be partly transparent,
    // as the alpha channel is offered.
    const std::optional<QColor> chosen =
        Prompts::current().color(defaultTextColor(), nullptr, QString(), QColorDialog::ShowAlphaChannel);
    if (chosen)
        _defaultTextColor = *chosen;
    _ui.colorButton->setIcon(ShapeDialogTransfer::swatch(chosen.value_or(defaultTextColor())));
}

// Fills the form from the item. Nothing here changes the font or position of the text, but from
// the moment the editor takes the document, typing acts on the item itself.
void DiagramItemText::itemToDialog()
{
    // The corner is mapped through all transformations and parents, unlike sceneRect, so the
    // fields show where the text really appears in the scene.
    const QPointF topLeft = mapToScene(boundingRect().topLeft());
    _ui.textXLineEdit->setText(ShapeDialogTransfer::numberText(topLeft.x()));
    _ui.textYLineEdit->setText(ShapeDialogTransfer::numberText(topLeft.y()));
    // Has to be read before the editor takes the document below and lays it out. Qt uses -1 for a
    // text without a fixed width.
    _ui.textWLineEdit->setText(ShapeDialogTransfer::numberText(document()->textWidth()));
    _font = document()->defaultFont();
    _ui.textSLineEdit->setText(QString::number(_font.pointSize()));
    _ui.textEdit->setDocument(document());
    _ui.fontComboBox->setFont(_font);
    _ui.fontComboBox->setCurrentFont(_font);
    // An oblique font ticks this box too, and any weight above Normal ticks the next one, so the
    // boxes alone cannot tell the exact style or weight.
    _ui.italicCheckBox->setChecked(_font.style() != QFont::StyleNormal);
    _ui.boldCheckBox->setChecked(_font.weight() > QFont::Normal);
    _ui.strikeCheckBox->setChecked(_font.strikeOut());
    _ui.underlineCheckBox->setChecked(_font.underline());
    _ui.overlineCheckBox->setChecked(_font.overline());
    stretchToDialog();
    styleToDialog();
    styleHintToDialog();
    styleStrategyToDialog();
    weightToDialog();
    // Must stay last, as it reads the widgets that the steps above have filled.
    rememberShown();
}

// Records the state of the widgets rather than of the font, because the two can differ: a list may
// have no row for the font's value, and a box may stand for several values. Comparing with the
// font later would take such a difference for an edit.
void DiagramItemText::rememberShown()
{
    _shown.position = mapToScene(boundingRect().topLeft());
    _shown.width = document()->textWidth();
    _shown.pointSize = _font.pointSize();
    // Asked of the box, so that a family it shows under another name than _font's is not mistaken
    // for a new choice.
    _shown.family = _ui.fontComboBox->currentFont().family();
    _shown.stretch = _ui.stretchComboBox->currentIndex();
    _shown.style = _ui.styleComboBox->currentIndex();
    _shown.styleHint = _ui.styleHintComboBox->currentIndex();
    _shown.styleStrategy = _ui.styleStrategyComboBox->currentIndex();
    _shown.weight = _ui.weightComboBox->currentIndex();
    _shown.italic = _ui.italicCheckBox->isChecked();
    _shown.bold = _ui.boldCheckBox->isChecked();
    _shown.strike = _ui.strikeCheckBox->isChecked();
    _shown.underline = _ui.underlineCheckBox->isChecked();
    _shown.overline = _ui.overlineCheckBox->isChecked();
}

// Applies an accepted dialog. The font is built up in _font first and handed to the document once,
// after which width, tooltip and links follow in that order because each depends on the one
// before.
void DiagramItemText::dialogToItem()
{
    dialogToPosition();
    if (_defaultTextColor.isValid())
        setDefaultTextColor(_defaultTextColor);
    // Starts again from the document's font, so whatever the dialog does not change keeps its
    // present value.
    _font = document()->defaultFont();
    const QString family = _ui.fontComboBox->currentFont().family();
    if (family != _shown.family)
        _font.setFamily(family);
    dialogToPointSize();
    dialogToStretch();
    dialogToStyle();
    dialogToStyleHint();
    dialogToStyleStrategy();
    dialogToWeight();
    // Runs after the style and weight lists, so a changed box wins over a changed list: choosing
    // oblique and also ticking italic gives italic.
    dialogToCheckBoxes();
    document()->setDefaultFont(_font);
    setTextWidth(ShapeDialogTransfer::editedNumber(_ui.textWLineEdit, _shown.width));
    // Measured only now, since both the font and the width change the size of the rectangle.
    setToolTip(tooltipText(sceneRect()));
    // Links join the centres, which a new font or width moves.
    updateLinks();
}

// Moves the item by the distance between the shown and the typed corner, taken in the parent's
// coordinates, so it also works for a rotated or nested item. For a plain item at (10, 20) whose
// corner is its origin, typing 15 for X maps the two corners to (15, 20) and (10, 20); the
// difference (5, 0) moves the position to (15, 20).
void DiagramItemText::dialogToPosition()
{
    const QPointF shown = _shown.position;
    const QPointF edited(ShapeDialogTransfer::editedNumber(_ui.textXLineEdit, shown.x()),
                         ShapeDialogTransfer::editedNumber(_ui.textYLineEdit, shown.y()));
    if (edited == shown)
        return;
    // Through the position, so that links follow and the scene rectangle
    // tells where the text is.
    setPos(pos() + mapToParent(mapFromScene(edited)) - mapToParent(mapFromScene(shown)));
}

void DiagramItemText::dialogToPointSize()
{
    const QString text = _ui.textSLineEdit->text();
    // An untouched field returns here, which also keeps a font sized in pixels: its field shows
    // -1, and setting a point size would replace the pixel size.
    if (text == QString::number(_shown.pointSize))
        return;
    bool ok = false;
    // Read as a double so that a fraction is cut instead of refused: 12.9 gives 12. Empty or
    // non-numeric text leaves ok false. The range is checked before the cast, because converting a
    // value that does not fit an int is undefined.
    const double size = text.toDouble(&ok);
    // A size below 1 point is no size: the font keeps its own.
    if (ok && std::isfinite(size) && size >= 1.0 && size <= 10000.0)
        _font.setPointSize(static_cast<int>(std::trunc(size)));
}

// Acts on a box only when its tick changed, so a DemiBold or oblique font is not flattened to Bold
// or italic by pressing OK. Clearing a tick goes all the way back to the normal style or weight.
void DiagramItemText::dialogToCheckBoxes()
{
    if (_ui.italicCheckBox->isChecked() != _shown.italic)
        _font.setStyle(_ui.italicCheckBox->isChecked() ? QFont::StyleItalic : QFont::StyleNormal);
    if (_ui.boldCheckBox->isChecked() != _shown.bold)
        _font.setWeight(_ui.boldCheckBox->isChecked() ? QFont::Bold : QFont::Normal);
    if (_ui.strikeCheckBox->isChecked() != _shown.strike)
        _font.setStrikeOut(_ui.strikeCheckBox->isChecked());
    if (_ui.underlineCheckBox->isChecked() != _shown.underline)
        _font.setUnderline(_ui.underlineCheckBox->isChecked());
    if (_ui.overlineCheckBox->isChecked() != _shown.overline)
        _font.setOverline(_ui.overlineCheckBox->isChecked());
}

void DiagramItemText::stretchToDialog()
{
    select(_ui.stretchComboBox, indexOf(stretches, _font.stretch()));
}

void DiagramItemText::dialogToStretch()
{
    if (const auto stretch = changedEntry(stretches, _ui.stretchComboBox, _shown.stretch))
        _font.setStretch(*stretch);
}

void DiagramItemText::styleToDialog()
{
    select(_ui.styleComboBox, indexOf(styles, _font.style()));
}

void DiagramItemText::dialogToStyle()
{
    if (const auto style = changedEntry(styles, _ui.styleComboBox, _shown.style))
        _font.setStyle(*style);
}

void DiagramItemText::styleHintToDialog()
{
    // Qt's equal hints (sans serif and Helvetica, ...) select the first of their names.
    select(_ui.styleHintComboBox, indexOf(styleHints, _font.styleHint()));
}

void DiagramItemText::dialogToStyleHint()
{
    // The present strategy is passed along because setStyleHint would otherwise reset it to
    // PreferDefault.
    if (const auto hint = changedEntry(styleHints, _ui.styleHintComboBox, _shown.styleHint))
        _font.setStyleHint(*hint, _font.styleStrategy());
}

void DiagramItemText::styleStrategyToDialog()
{
    // Compared as an int, since the table holds 512 as a bare number. A strategy made of several
    // flags combined equals no single entry and selects nothing.
    select(_ui.styleStrategyComboBox, indexOf(styleStrategies, static_cast<int>(_font.styleStrategy())));
}

void DiagramItemText::dialogToStyleStrategy()
{
    // The chosen entry replaces the whole strategy, including flags that were combined in it.
    if (const auto strategy = changedEntry(styleStrategies, _ui.styleStrategyComboBox, _shown.styleStrategy))
        _font.setStyleStrategy(static_cast<QFont::StyleStrategy>(*strategy));
}

// Weights between the five entries, such as Medium, select no row and stay in the font unless the
// list or the bold box is changed.
void DiagramItemText::weightToDialog()
{
    select(_ui.weightComboBox, indexOf(weights, static_cast<QFont::Weight>(_font.weight())));
}

void DiagramItemText::dialogToWeight()
{
    if (const auto weight = changedEntry(weights, _ui.weightComboBox, _shown.weight))
        _font.setWeight(*weight);
}

QString DiagramItemText::decodeImported(const QByteArray &bytes, bool html)
{
    // HTML is searched for a byte order mark and then a charset tag, plain text for a byte order
    // mark only. A charset Qt does not support gives no value and is handled as if none were
    // declared.
    const std::optional<QStringConverter::Encoding> declared =
        html ? QStringConverter::encodingForHtml(bytes) : QStringConverter::encodingForData(bytes);
    QString text;
    // Declared UTF-8 takes the other branch as well, so a file that claims UTF-8 wrongly still
    // gets the Latin-1 fallback.
    if (declared && *declared != QStringConverter::Utf8) {
        text = QStringDecoder(*declared).decode(bytes);
    } else {
        // The decoder is a named object because hasError can be asked only after it has decoded. A
        // lone byte E9 followed by a space is an error in UTF-8, and the whole file is then read
        // as Latin-1, where that byte is é.
        QStringDecoder utf8(QStringConverter::Utf8);
        text = utf8.decode(bytes);
        if (utf8.hasError())
            text = QString::fromLatin1(bytes);
    }
    // A zero as the very first character leaves an empty text.
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0)
        text.truncate(zero);
    return text;
}

// Checks the HTML twice, as given and as Qt writes it back, and sets the second form. An empty
// reason means acceptance, so reason is empty whenever this returns true.
bool DiagramItemText::setHtmlWithinLimits(const QString &html, QString &reason)
{
    reason = TextLimits::htmlFault(html);
    if (!reason.isEmpty())
        return false;
    // The item takes the text as Qt writes it, which is what a project saves:
    // Qt reads some of its own HTML otherwise than what it was given (a
    // paragraph that does not wrap comes back wrapping, and the text takes
    // another height), and writes some longer than the limits.
    TextItemDocument given;
    // Qt writes the default font into the HTML it produces, so the scratch document takes the
    // item's font before it is asked for its text.
    given.setDefaultFont(document()->defaultFont());
    given.setHtml(html);
    const QString written = given.toHtml();
    reason = TextLimits::htmlFault(written);
    if (!reason.isEmpty()) {
        // The given text has already passed, so the message says that the fault lies in the
        // rewritten one.
        reason = tr("once written, %1").arg(reason);
        return false;
    }
    setHtml(written);
    return true;
}

bool DiagramItemText::setPlainTextWithinLimits(const QString &text, QString &reason)
{
    reason = TextLimits::plainTextFault(text);
    if (!reason.isEmpty())
        return false;
    setPlainText(text);
    return true;
}

void DiagramItemText::importFile(bool html)
{
    const QString caption = html ? tr("Import HTML from File") : tr("Import TXT from File");
    const QString filter = html ? tr("HTML file (*.html *.htm)") : tr("TXT file (*.txt *)");
    QWidget *parent = QApplication::activeWindow();
    const QString fileName = Prompts::current().openFileName(parent, caption, QString(), filter);
    // An empty name means that no file was chosen, which ends the import without a message.
    if (fileName.isEmpty())
        return;
    QString reason;
    // A text within the limits takes at most three bytes a character.
    const std::optional<QByteArray> bytes = RegularFile::read(fileName, 3 * TextLimits::maxLength, reason);
    if (bytes) {
        const QString text = decodeImported(*bytes, html);
        if (html ? setHtmlWithinLimits(text, reason) : setPlainTextWithinLimits(text, reason))
            return;
    }
    // Reached when the file could not be read and when its text was refused; both steps report
    // through the same reason, and the item still has its old text.
    Prompts::current().warning(parent, caption, tr("%1 cannot be imported: %2").arg(fileName, reason));
}

void DiagramItemText::exportFile(bool html)
{
    const QString caption = html ? tr("Export as HTML") : tr("Export as TXT");
    const QString proposed = html ? QStringLiteral("untitled.html") : QStringLiteral("untitled.txt");
    const QString filter = html ? tr("HTML (*.html *.htm)") : tr("TXT (*.txt *)");
    QWidget *parent = QApplication::activeWindow();
    const QString fileName = Prompts::current().saveFileName(parent, caption, proposed, filter);
    if (fileName.isEmpty())
        return;
    // UTF-8 is what decodeImported tries when nothing else is declared, so the exported file can
    // be imported again.
    AtomicSave::writeOrWarn(parent, caption, fileName, (html ? toHtml() : toPlainText()).toUtf8());
}

void DiagramItemText::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // The case numbers below are positions in this list, so entries and cases must be changed
    // together.
    const int chosen = ShapeDialogTransfer::menuChoice({tr("Show Properties"), tr("Import HTML from File"),
                                                        tr("Import TXT from File"), tr("Export HTML to File"),
                                                        tr("Export TXT to File")},
                                                       event);
    switch (chosen) {
    case 0:
        showDialog();
        break;
    case 1:
    case 2:
        importFile(chosen == 1);
        break;
    case 3:
    case 4:
        exportFile(chosen == 3);
        break;
    default:
        break;
    }
}

// Waits for the notice sent after the move, when pos() and with it sceneRect() already give the
// new place.
QVariant DiagramItemText::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionHasChanged) {
        updateLinks();
        setToolTip(tooltipText(sceneRect()));
    }
    return QGraphicsTextItem::itemChange(change, value);
}
