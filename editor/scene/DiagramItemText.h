#ifndef VAXLOR_EDITOR_SCENE_DIAGRAMITEMTEXT_H
#define VAXLOR_EDITOR_SCENE_DIAGRAMITEMTEXT_H

#include "scene/DiagramItem.h"

#include "ui_dialogItemTextDialog.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QGraphicsTextItem>
#include <QPointF>

/// A rich text of the canvas, edited in place; also the name label of the
/// dataflow nodes (built with plain text). Its properties dialog edits the
/// default font, the default text colour, the position, the text width and
/// the text; its context menu imports the text from an HTML or plain-text
/// file and exports it to one.
///
/// Files are written as UTF-8 and read as UTF-8 (an HTML file as its charset
/// tag says), falling back to Latin-1 only for bytes that are not UTF-8, so
/// an exported text comes back unchanged.
///
/// The document is a TextItemDocument, which reads no file that the HTML
/// names; texts from outside (files, the clipboard, projects) are held to
/// TextLimits before they are set.
class DiagramItemText : public QGraphicsTextItem, public DiagramItem {
    Q_OBJECT

public:
    explicit DiagramItemText(QGraphicsItem *parent = nullptr);
    /// The text is taken as plain text.
    explicit DiagramItemText(const QString &text, QGraphicsItem *parent = nullptr);
    ~DiagramItemText() override;

    virtual void connectDialog();
    virtual void setPointSize(int size);
    virtual int pointSize() const;
    void showDialog() override;
    /// The bounding rectangle moved by the position; transformations and the
    /// parent's position are not applied.
    QRectF sceneRect() const override;
    void detachItem(DiagramItem *item) override;
    /// A copy at the same position with a document of its own holding the
    /// same text, so that either item can go without the other; without
    /// links, in no scene and not registered.
    DiagramItem *clone(DiagramItemGroup *group) override;
    virtual void itemToDialog();
    /// Applies what the user changed in the dialog and nothing else.
    virtual void dialogToItem();
    virtual void stretchToDialog();
    virtual void dialogToStretch();
    virtual void styleToDialog();
    virtual void dialogToStyle();
    virtual void styleHintToDialog();
    virtual void dialogToStyleHint();
    virtual void styleStrategyToDialog();
    virtual void dialogToStyleStrategy();
    virtual void weightToDialog();
    virtual void dialogToWeight();

    /// The text of an imported file: its encoding found as the class comment
    /// says, cut at its first zero character.
    static QString decodeImported(const QByteArray &bytes, bool html);

    /// Sets the HTML (or the plain text) when TextLimits takes it; otherwise
    /// leaves the text as it was and says why (false).
    bool setHtmlWithinLimits(const QString &html, QString &reason);
    bool setPlainTextWithinLimits(const QString &text, QString &reason);

    /// The form of the open properties dialog; its widgets exist only while
    /// showDialog runs.
    Ui_dialogItemTextDialog _ui{};
    /// The default text colour chosen with the dialog's colour button; the
    /// next accepted dialog applies it. Invalid until one is chosen.
    QColor _defaultTextColor;
    /// The font the dialog edits; the document's default font once accepted.
    QFont _font;

public slots:
    virtual void showDefaultTextColorDialog();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    QString tooltipText(const QRectF &rect) const;

private:
    /// What the open dialog showed, so that OK applies only the changes.
    struct Shown {
        QPointF position;
        double width = 0.0;
        int pointSize = 0;
        QString family;
        int stretch = -1;
        int style = -1;
        int styleHint = -1;
        int styleStrategy = -1;
        int weight = -1;
        bool italic = false;
        bool bold = false;
        bool strike = false;
        bool underline = false;
        bool overline = false;
    };

    void setUp(const QString &text);
    void rememberShown();
    void dialogToPosition();
    void dialogToPointSize();
    void dialogToCheckBoxes();
    void importFile(bool html);
    void exportFile(bool html);

    Shown _shown;
};

#endif
