// Tools menu (editing modes) and View menu (repainting, index, antialiasing, zoom).

#include "app/MainWindow.h"

#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

// Like the other tool commands, this only passes its log text and a mode value to setEditingMode;
// no item is touched here.
void MainWindow::onMenuToolsSelection()
{
    setEditingMode(QStringLiteral("onMenuToolsSelection()\n"), EditingMode::Selection);
}

void MainWindow::onMenuToolsMove()
{
    setEditingMode(QStringLiteral("onMenuToolsMove()\n"), EditingMode::Move);
}

void MainWindow::onMenuToolsScale()
{
    setEditingMode(QStringLiteral("onMenuToolsScale()\n"), EditingMode::Scale);
}

void MainWindow::onMenuToolsRotate()
{
    setEditingMode(QStringLiteral("onMenuToolsRotate()\n"), EditingMode::Rotate);
}

void MainWindow::onMenuToolsResetAllTransformations()
{
    // This too only selects a mode: nothing is reset at the moment of the menu choice. The logged
    // name lacks the word Tools, which matters when searching the log for it.
    setEditingMode(QStringLiteral("onMenuResetAllTransformations()\n"), EditingMode::ResetAllTransformations);
}

void MainWindow::onMenuToolsRectangle()
{
    setEditingMode(QStringLiteral("onMenuToolsRectangle()\n"), EditingMode::Rectangle);
}

void MainWindow::onMenuToolsCircle()
{
    setEditingMode(QStringLiteral("onMenuToolsCircle()\n"), EditingMode::Circle);
}

void MainWindow::onMenuToolsTriangle()
{
    setEditingMode(QStringLiteral("onMenuToolsTriangle()\n"), EditingMode::Triangle);
}

void MainWindow::onMenuToolsText()
{
    setEditingMode(QStringLiteral("onMenuToolsText()\n"), EditingMode::Text);
}

void MainWindow::onMenuToolsLine()
{
    setEditingMode(QStringLiteral("onMenuToolsLine()\n"), EditingMode::Line);
}

void MainWindow::onMenuToolsMultiLine()
{
    setEditingMode(QStringLiteral("onMenuToolsMultiLine()\n"), EditingMode::MultiLine);
}

void MainWindow::onMenuToolsPolygon()
{
    setEditingMode(QStringLiteral("onMenuToolsPolygon()\n"), EditingMode::Polygon);
}

void MainWindow::onMenuToolsBezierCurve()
{
    setEditingMode(QStringLiteral("onMenuToolsBezierCurve()\n"), EditingMode::BezierCurve);
}

void MainWindow::onMenuToolsRoundRect()
{
    setEditingMode(QStringLiteral("onMenuToolsRoundRect()\n"), EditingMode::RoundRect);
}

void MainWindow::onMenuToolsSvg()
{
    setEditingMode(QStringLiteral("onMenuToolsSvg()\n"), EditingMode::Svg);
}

void MainWindow::onMenuToolsPixmap()
{
    setEditingMode(QStringLiteral("onMenuToolsPixmap()\n"), EditingMode::Pixmap);
}

void MainWindow::onMenuToolsLink()
{
    setEditingMode(QStringLiteral("onMenuToolsLink()\n"), EditingMode::Link);
}

void MainWindow::onMenuToolsLinkArrow()
{
    setEditingMode(QStringLiteral("onMenuToolsLinkArrow()\n"), EditingMode::LinkArrow);
}

void MainWindow::onMenuToolsTransition()
{
    setEditingMode(QStringLiteral("onMenuToolsTransition()\n"), EditingMode::Transition);
}

void MainWindow::onMenuToolsPlace()
{
    setEditingMode(QStringLiteral("onMenuToolsPlace()\n"), EditingMode::Place);
}

void MainWindow::onMenuToolsSelect()
{
    setEditingMode(QStringLiteral("onMenuToolsSelect()\n"), EditingMode::Select);
}

void MainWindow::onMenuToolsMerge()
{
    setEditingMode(QStringLiteral("onMenuToolsMerge()\n"), EditingMode::Merge);
}

void MainWindow::onMenuToolsTransportationNode()
{
    setEditingMode(QStringLiteral("onMenuToolsTransportationNode()\n"), EditingMode::TransportationNode);
}

void MainWindow::onMenuToolsRelayStation()
{
    setEditingMode(QStringLiteral("onMenuToolsRelayStation()\n"), EditingMode::RelayStation);
}

void MainWindow::onMenuToolsShellWrapper()
{
    log(QStringLiteral("onMenuToolsShellWrapper()\n"));
}

// Single point through which the tool commands change the mode. The command is logged even without
// a scene, but the choice is then dropped here and not kept for a scene opened later.
void MainWindow::setEditingMode(const QString &logText, int mode)
{
    log(logText);
    if (_scene)
        _scene->mode->setMode(mode);
}

void MainWindow::onMenuViewUpdateFull()
{
    // Any change in the scene repaints the whole viewport, which costs most for small edits but
    // needs no computation of the changed areas.
    setViewportUpdate(QStringLiteral("onMenuViewUpdateFull"), ui.actionViewUpdateFull,
                      QGraphicsView::FullViewportUpdate);
}

void MainWindow::onMenuViewUpdateMinimal()
{
    setViewportUpdate(QStringLiteral("onMenuViewUpdateMinimal"), ui.actionViewUpdateMinimal,
                      QGraphicsView::MinimalViewportUpdate);
}

void MainWindow::onMenuViewUpdateSmart()
{
    setViewportUpdate(QStringLiteral("onMenuViewUpdateSmart"), ui.actionViewUpdateSmart,
                      QGraphicsView::SmartViewportUpdate);
}

void MainWindow::onMenuViewUpdateNone()
{
    // In this mode Qt does not repaint the view when the scene changes. Repaints then depend on
    // explicit requests, such as the viewport updates made by the zoom and antialiasing commands
    // below.
    setViewportUpdate(QStringLiteral("onMenuViewUpdateNone"), ui.actionViewUpdateNone,
                      QGraphicsView::NoViewportUpdate);
}

void MainWindow::onMenuViewUpdateBoundingRect()
{
    // Changes are merged into one enclosing rectangle, so two small edits in opposite corners
    // repaint nearly everything.
    setViewportUpdate(QStringLiteral("onMenuViewUpdateBoundingRect"), ui.actionViewUpdateBoundingRect,
                      QGraphicsView::BoundingRectViewportUpdate);
}

// Keeps the five update entries mutually exclusive by hand: the chosen one sets the mode, then the
// others are unchecked.
void MainWindow::setViewportUpdate(const QString &logText, QAction *own, QGraphicsView::ViewportUpdateMode mode)
{
    log(logText);
    // Qt has toggled the action already: unchecking the checked entry leaves
    // the view as it is, with no entry checked.
    if (!own->isChecked())
        return;
    ui.graphicsView->setViewportUpdateMode(mode);
    // Unchecking the others cannot set the mode again: even if it ran their commands, each would
    // return at the isChecked test above.
    for (QAction *action : {ui.actionViewUpdateFull, ui.actionViewUpdateMinimal, ui.actionViewUpdateSmart,
                            ui.actionViewUpdateNone, ui.actionViewUpdateBoundingRect}) {
        if (action != own)
            action->setChecked(false);
    }
}

void MainWindow::onMenuViewBSPTree()
{
    log(QStringLiteral("onMenuViewBSPTree"));
    // The entry's state is read after Qt has toggled it, so it is the new wish. It applies to the
    // current scene only. Without an index Qt looks through all items on each lookup, which suits
    // scenes whose items move a lot.
    if (_scene)
        _scene->setItemIndexMethod(ui.actionViewBSPTree->isChecked() ? QGraphicsScene::BspTreeIndex
                                                                     : QGraphicsScene::NoIndex);
}

void MainWindow::onMenuViewAntialias()
{
    log(QStringLiteral("onViewAntialias()\n"));
    // setRenderHints replaces the whole set rather than adding to it, so hints not named here are
    // switched off in both branches.
    if (ui.actionViewAntialias->isChecked())
        ui.graphicsView->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    else
        ui.graphicsView->setRenderHints(QPainter::RenderHints());
    // The explicit repaint shows the new hints at once, even when the view's automatic updates are
    // off.
    ui.graphicsView->viewport()->update();
}

void MainWindow::onMenuViewZoomNormal()
{
    log(QStringLiteral("onMenuViewZoomNormal()\n"));
    // The zoom is held only in the view's transform, so resetting it gives exactly 1:1 whatever
    // steps came before. Item positions in the scene do not change.
    ui.graphicsView->resetTransform();
    ui.graphicsView->viewport()->update();
}

void MainWindow::onMenuViewZoomOut()
{
    log(QStringLiteral("onMenuViewZoomOut()\n"));
    // Factors multiply with the current transform: two steps out from 1.0 give 0.5625.
    ui.graphicsView->scale(0.75, 0.75);
    ui.graphicsView->viewport()->update();
}

void MainWindow::onMenuViewZoomIn()
{
    log(QStringLiteral("onMenuViewZoomIn()\n"));
    // This is not the inverse of zooming out: one step in and one step out give 1.25 * 0.75 =
    // 0.9375, so only the normal zoom command returns exactly to full size.
    ui.graphicsView->scale(1.25, 1.25);
    ui.graphicsView->viewport()->update();
}
