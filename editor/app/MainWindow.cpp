/*
 * Builds the main window and takes it apart again: it wires the menu actions to their slots, makes
 * the dialogs and the drawing scene, and releases them in teardown. Construction runs from the
 * form to the actions, the dialogs and then the scene, because the scene is given pointers to
 * dialog forms. Those form structs are members that outlive both dialogs and scene, and they are
 * emptied when their dialog is deleted. The item tracker is shared in the same way: it exists
 * before the first scene and is told of deletions until the last one is gone. The web dialog is
 * the exception, as its form is filled on first use.
 */
#include "app/MainWindow.h"

#include "app/MainWindowItemTracker.h"
#include "app/MemoryRelease.h"
#include "common/Prompts.h"
#include "scene/DiagramScene.h"
#include "scene/SceneDisposal.h"

#include <QDialog>
#include <QGraphicsItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QStatusBar>

#include <unistd.h>

namespace {

// One row of the menu table, held as pointers to members so that the table names no particular
// window and can be static. A slot called through such a pointer is still dispatched virtually, so
// an override in a derived window is the one that runs.
struct ActionConnection {
    QAction *Ui_MainWindow::*action;
    void (MainWindow::*slot)();
};

// Takes the pointer by reference so that the caller's own variable becomes null. Since deleting
// null does nothing, a repeated call on the same member is harmless, which teardown relies on.
template <typename Pointer>
void deleteAndClear(Pointer *&pointer)
{
    delete pointer;
    pointer = nullptr;
}

// A dialog takes its widgets with it; its form must not keep pointing at them.
template <typename Form>
void deleteDialog(QDialog *&dialog, Form &form)
{
    deleteAndClear(dialog);
    // Value-initialising the form sets its widget pointers to null, so code that tests one, as log
    // does with textBrowser, sees that the widget is gone.
    form = Form{};
}

} // namespace

// The tracker is made in the initialiser list because createScene hands it to the scene. Its
// callback only captures this and runs when items are deleted, by which time the window is built.
// Virtual methods called from this body resolve to the versions of this class, not to those of a
// derived one.
MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , _itemTracker(std::make_unique<MainWindowItemTracker>(
          [this](const DeletedItems &items) { forgetDeletedItems(items); }))
{
    // This must come first: the actions that connectActions uses and the graphics view that
    // createScene uses exist only once the form is set up.
    ui.setupUi(this);
    connectActions();
    createDialogs();
    createScene();
    createStatusLabel();

    auto *layout = new QHBoxLayout;
    layout->addWidget(ui.graphicsView);
    auto *central = new QWidget;
    // Setting the layout makes the view a child of the new widget. That has to happen before
    // setCentralWidget, which disposes of any central widget set earlier together with the
    // children it still has.
    central->setLayout(layout);
    setCentralWidget(central);

    setupTreeDiagram();
    setupTreeHistory();
    setupCircuitsList();
    setupSccsList();
    setupStaticSchedulesClusteringList();
    historyPtr = -1;
    _simulationPrepared = false;
}

// Teardown runs here, in the destructor body, while the members are still alive: deleting the
// scene's items reports to the tracker, which calls back into this window. Widgets deleted now
// leave their parent's child list, so the QMainWindow destructor does not delete them a second
// time.
MainWindow::~MainWindow()
{
    teardown();
}

void MainWindow::connectActions()
{
    // The slot of each action of the form; the nine actions left out do nothing.
    static const ActionConnection connections[] = {
        {&Ui_MainWindow::actionQuit, &MainWindow::onMenuFileExit},
        {&Ui_MainWindow::actionOpen, &MainWindow::onMenuFileOpen},
        {&Ui_MainWindow::actionSave, &MainWindow::onMenuFileSave},
        {&Ui_MainWindow::actionSave_as, &MainWindow::onMenuFileSaveAs},
        {&Ui_MainWindow::actionClose, &MainWindow::onMenuFileClose},
        {&Ui_MainWindow::actionPrint, &MainWindow::onMenuFilePrint},
        {&Ui_MainWindow::actionMEGClassic, &MainWindow::onMenuFileNewMEGClassic},
        {&Ui_MainWindow::actionMEGCapacity, &MainWindow::onMenuFileNewMEGCapacity},
        {&Ui_MainWindow::actionMEGTimed, &MainWindow::onMenuFileNewMEGTimed},
        {&Ui_MainWindow::actionMEGTimedCapacity, &MainWindow::onMenuFileNewMEGTimedCapacity},
        {&Ui_MainWindow::actionLIDClassic, &MainWindow::onMenuFileNewLIDClassic},
        {&Ui_MainWindow::actionSDFClassic, &MainWindow::onMenuFileNewSDFClassic},
        {&Ui_MainWindow::actionSDFClassicCapacity, &MainWindow::onMenuFileNewSDFClassicCapacity},
        {&Ui_MainWindow::actionSDFUniform, &MainWindow::onMenuFileNewSDFUniform},
        {&Ui_MainWindow::actionSDFUniformCapacity, &MainWindow::onMenuFileNewSDFUniformCapacity},
        {&Ui_MainWindow::actionKahnMEG, &MainWindow::onMenuFileNewKahnMEG},
        {&Ui_MainWindow::actionImportSpiritXML, &MainWindow::onMenuFileImportSpiritXML},
        {&Ui_MainWindow::actionImportUMLMarteXML, &MainWindow::onMenuFileImportUMLMarteXML},
        {&Ui_MainWindow::actionImportSDF, &MainWindow::onMenuFileImportSDF},
        {&Ui_MainWindow::actionImportSDF3SDF, &MainWindow::onMenuFileImportSDF3SDF},
        {&Ui_MainWindow::actionImportSDF3SDFCapacity, &MainWindow::onMenuFileImportSDF3SDFCapacity},
        {&Ui_MainWindow::actionImportSDF3CSDF, &MainWindow::onMenuFileImportSDF3CSDF},
        {&Ui_MainWindow::actionImportSDF3CSDFCapacity, &MainWindow::onMenuFileImportSDF3CSDFCapacity},
        {&Ui_MainWindow::actionImportMEGXML, &MainWindow::onMenuFileImportVaxlorSimuMEGXML},
        {&Ui_MainWindow::actionImportMEGCapacityXML, &MainWindow::onMenuFileImportVaxlorSimuMEGCapacityXML},
        {&Ui_MainWindow::actionImportSDFXML, &MainWindow::onMenuFileImportVaxlorSimuSDFXML},
        {&Ui_MainWindow::actionImportSDFCapacityXML, &MainWindow::onMenuFileImportVaxlorSimuSDFCapacityXML},
        {&Ui_MainWindow::actionImportUniformSDFXML, &MainWindow::onMenuFileImportVaxlorSimuUniformSDFXML},
        {&Ui_MainWindow::actionImportUniformSDFCapacityXML, &MainWindow::onMenuFileImportVaxlorSimuUniformSDFCapacityXML},
        {&Ui_MainWindow::actionImportLIDXML, &MainWindow::onMenuFileImportVaxlorSimuLIDXML},
        {&Ui_MainWindow::actionImportKMEGXML, &MainWindow::onMenuFileImportVaxlorSimuKMEGXML},
        {&Ui_MainWindow::actionExportDataSpiritXML, &MainWindow::onMenuFileExportDataSpiritXML},
        {&Ui_MainWindow::actionExportDataSpiritXMLComponents, &MainWindow::onMenuFileExportDataSpiritXMLComponents},
        {&Ui_MainWindow::actionExportDataUMLMarteXML, &MainWindow::onMenuFileExportDataUMLMarteXML},
        {&Ui_MainWindow::actionExportDataGraphvizDot, &MainWindow::onMenuFileExportDataGraphvizDot},
        {&Ui_MainWindow::actionExportDataCPP, &MainWindow::onMenuFileExportDataCPP},
        {&Ui_MainWindow::actionExportDataVaxlorSimuMEG, &MainWindow::onMenuFileExportDataVaxlorSimuMEG},
        {&Ui_MainWindow::actionExportDataVaxlorSimuMEGCapacity, &MainWindow::onMenuFileExportDataVaxlorSimuMEGCapacity},
        {&Ui_MainWindow::actionExportDataVaxlorSimuSDF, &MainWindow::onMenuFileExportDataVaxlorSimuSDF},
        {&Ui_MainWindow::actionExportDataVaxlorSimuSDFCapacity, &MainWindow::onMenuFileExportDataVaxlorSimuSDFCapacity},
        {&Ui_MainWindow::actionExportDataVaxlorSimuUniformSDF, &MainWindow::onMenuFileExportDataVaxlorSimuUniformSDF},
        {&Ui_MainWindow::actionExportDataVaxlorSimuUniformSDFCapacity, &MainWindow::onMenuFileExportDataVaxlorSimuUniformSDFCapacity},
        {&Ui_MainWindow::actionExportDataVaxlorSimuLID, &MainWindow::onMenuFileExportDataVaxlorSimuLID},
        {&Ui_MainWindow::actionExportDataVaxlorSimuKMEG, &MainWindow::onMenuFileExportDataVaxlorSimuKMEG},
        {&Ui_MainWindow::actionExportDataSDF3SDF, &MainWindow::onMenuFileExportDataSDF3SDF},
        {&Ui_MainWindow::actionExportDataSDF3SDFCapacity, &MainWindow::onMenuFileExportDataSDF3SDFCapacity},
        {&Ui_MainWindow::actionExportDataSDF3CSDF, &MainWindow::onMenuFileExportDataSDF3CSDF},
        {&Ui_MainWindow::actionExportDataSDF3CSDFCapacity, &MainWindow::onMenuFileExportDataSDF3CSDFCapacity},
        {&Ui_MainWindow::actionExportGraphicPNG, &MainWindow::onMenuFileExportGraphicPNG},
        {&Ui_MainWindow::actionExportGraphicPDF, &MainWindow::onMenuFileExportGraphicPDF},
        {&Ui_MainWindow::actionExportGraphicPostScript, &MainWindow::onMenuFileExportGraphicPostScript},
        {&Ui_MainWindow::actionEditUndo, &MainWindow::onMenuEditUndo},
        {&Ui_MainWindow::actionEditRedo, &MainWindow::onMenuEditRedo},
        {&Ui_MainWindow::actionEditCopy, &MainWindow::onMenuEditCopy},
        {&Ui_MainWindow::actionEditCut, &MainWindow::onMenuEditCut},
        {&Ui_MainWindow::actionEditPaste, &MainWindow::onMenuEditPaste},
        {&Ui_MainWindow::actionEditDelete, &MainWindow::onMenuEditDelete},
        {&Ui_MainWindow::actionEditTreeDiagram, &MainWindow::onMenuEditTreeDiagram},
        {&Ui_MainWindow::actionEditTreeHistory, &MainWindow::onMenuEditTreeHistory},
        {&Ui_MainWindow::actionEditSelectAll, &MainWindow::onMenuEditSelectAll},
        {&Ui_MainWindow::actionViewZoomIn, &MainWindow::onMenuViewZoomIn},
        {&Ui_MainWindow::actionViewZoomOut, &MainWindow::onMenuViewZoomOut},
        {&Ui_MainWindow::actionViewZoomNormal, &MainWindow::onMenuViewZoomNormal},
        {&Ui_MainWindow::actionViewAntialias, &MainWindow::onMenuViewAntialias},
        {&Ui_MainWindow::actionViewBSPTree, &MainWindow::onMenuViewBSPTree},
        {&Ui_MainWindow::actionViewUpdateFull, &MainWindow::onMenuViewUpdateFull},
        {&Ui_MainWindow::actionViewUpdateMinimal, &MainWindow::onMenuViewUpdateMinimal},
        {&Ui_MainWindow::actionViewUpdateNone, &MainWindow::onMenuViewUpdateNone},
        {&Ui_MainWindow::actionViewUpdateSmart, &MainWindow::onMenuViewUpdateSmart},
        {&Ui_MainWindow::actionViewUpdateBoundingRect, &MainWindow::onMenuViewUpdateBoundingRect},
        {&Ui_MainWindow::actionObjectsSendToBack, &MainWindow::onMenuObjectsSendToBack},
        {&Ui_MainWindow::actionObjectsBringToFront, &MainWindow::onMenuObjectsBringToFront},
        {&Ui_MainWindow::actionObjectsSendBackwards, &MainWindow::onMenuObjectsSendBackwards},
        {&Ui_MainWindow::actionObjectsBringForwards, &MainWindow::onMenuObjectsBringForwards},
        {&Ui_MainWindow::actionObjectsProperties, &MainWindow::onMenuObjectsProperties},
        {&Ui_MainWindow::actionObjectsGroup, &MainWindow::onMenuObjectsGroup},
        {&Ui_MainWindow::actionObjectsUnGroup, &MainWindow::onMenuObjectsUnGroup},
        {&Ui_MainWindow::actionObjectsAlignLeft, &MainWindow::onMenuObjectsAlignLeft},
        {&Ui_MainWindow::actionObjectsAlignCenter, &MainWindow::onMenuObjectsAlignCenter},
        {&Ui_MainWindow::actionObjectsAlignRight, &MainWindow::onMenuObjectsAlignRight},
        {&Ui_MainWindow::actionObjectsAlignTop, &MainWindow::onMenuObjectsAlignTop},
        {&Ui_MainWindow::actionObjectsAlignMiddle, &MainWindow::onMenuObjectsAlignMiddle},
        {&Ui_MainWindow::actionObjectsAlignBottom, &MainWindow::onMenuObjectsAlignBottom},
        {&Ui_MainWindow::actionToolsSelection, &MainWindow::onMenuToolsSelection},
        {&Ui_MainWindow::actionToolsMove, &MainWindow::onMenuToolsMove},
        {&Ui_MainWindow::actionToolsRotate, &MainWindow::onMenuToolsRotate},
        {&Ui_MainWindow::actionToolsScale, &MainWindow::onMenuToolsScale},
        {&Ui_MainWindow::actionToolsResetAllTransformations, &MainWindow::onMenuToolsResetAllTransformations},
        {&Ui_MainWindow::actionToolsLine, &MainWindow::onMenuToolsLine},
        {&Ui_MainWindow::actionToolsMultiLine, &MainWindow::onMenuToolsMultiLine},
        {&Ui_MainWindow::actionToolsBezierCurve, &MainWindow::onMenuToolsBezierCurve},
        {&Ui_MainWindow::actionToolsPolygon, &MainWindow::onMenuToolsPolygon},
        {&Ui_MainWindow::actionToolsRectangle, &MainWindow::onMenuToolsRectangle},
        {&Ui_MainWindow::actionToolsRoundRect, &MainWindow::onMenuToolsRoundRect},
        {&Ui_MainWindow::actionToolsCircle, &MainWindow::onMenuToolsCircle},
        {&Ui_MainWindow::actionToolsTriangle, &MainWindow::onMenuToolsTriangle},
        {&Ui_MainWindow::actionToolsText, &MainWindow::onMenuToolsText},
        {&Ui_MainWindow::actionToolsSvg, &MainWindow::onMenuToolsSvg},
        {&Ui_MainWindow::actionToolsPixmap, &MainWindow::onMenuToolsPixmap},
        {&Ui_MainWindow::actionToolsLink, &MainWindow::onMenuToolsLink},
        {&Ui_MainWindow::actionToolsLinkArrow, &MainWindow::onMenuToolsLinkArrow},
        {&Ui_MainWindow::actionToolsTransition, &MainWindow::onMenuToolsTransition},
        {&Ui_MainWindow::actionToolsPlace, &MainWindow::onMenuToolsPlace},
        {&Ui_MainWindow::actionToolsTransportationNode, &MainWindow::onMenuToolsTransportationNode},
        {&Ui_MainWindow::actionToolsRelayStation, &MainWindow::onMenuToolsRelayStation},
        {&Ui_MainWindow::actionToolsShellWrapper, &MainWindow::onMenuToolsShellWrapper},
        {&Ui_MainWindow::actionToolsSelect, &MainWindow::onMenuToolsSelect},
        {&Ui_MainWindow::actionToolsMerge, &MainWindow::onMenuToolsMerge},
        {&Ui_MainWindow::actionSimulationRun, &MainWindow::onMenuSimulationRun},
        {&Ui_MainWindow::actionSimulationBoundedRun, &MainWindow::onMenuSimulationBoundedRun},
        {&Ui_MainWindow::actionSimulationStepByStep, &MainWindow::onMenuSimulationStepByStep},
        {&Ui_MainWindow::actionSimulationFinished, &MainWindow::onMenuSimulationFinished},
        {&Ui_MainWindow::actionSimulationCheckGraph, &MainWindow::onMenuSimulationCheckGraph},
        {&Ui_MainWindow::actionSchedulingAsap, &MainWindow::onMenuSchedulingAsap},
        {&Ui_MainWindow::actionSchedulingPeriodic, &MainWindow::onMenuSchedulingPeriodic},
        {&Ui_MainWindow::actionSchedulingWeightedAsap, &MainWindow::onMenuSchedulingWeightedAsap},
        {&Ui_MainWindow::actionOptimizationsMEGEqualization, &MainWindow::onMenuOptimizationsMEGEqualization},
        {&Ui_MainWindow::actionOptimizationsMEGEqualizationBufMin, &MainWindow::onMenuOptimizationsMEGEqualizationBufMin},
        {&Ui_MainWindow::actionOptimizationsMEGOptimalCapacitySizing, &MainWindow::onMenuOptimizationsMEGOptimalCapacitySizing},
        {&Ui_MainWindow::actionOptimizationsLIDEqualization, &MainWindow::onMenuOptimizationsLIDEqualization},
        {&Ui_MainWindow::actionOptimizationsLIDEqualizationBufMin, &MainWindow::onMenuOptimizationsLIDEqualizationBufMin},
        {&Ui_MainWindow::actionOptimizationsLIDOptimalCapacitySizing, &MainWindow::onMenuOptimizationsLIDOptimalCapacitySizing},
        {&Ui_MainWindow::actionOptimizationsShowCircuits, &MainWindow::onMenuOptimizationsShowCircuits},
        {&Ui_MainWindow::actionOptimizationsShowSccs, &MainWindow::onMenuOptimizationsShowSccs},
        {&Ui_MainWindow::actionOptimizationsShowEqualization, &MainWindow::onMenuOptimizationsShowEqualization},
        {&Ui_MainWindow::actionOptimizationsShowCapacitySizing, &MainWindow::onMenuOptimizationsShowCapacitySizing},
        {&Ui_MainWindow::actionOptimizationsStaticSchedulesCompression, &MainWindow::onMenuOptimizationsStaticSchedulesCompression},
        {&Ui_MainWindow::actionOptimizationsStaticSchedulesClustering, &MainWindow::onMenuOptimizationsStaticSchedulesClustering},
        {&Ui_MainWindow::actionReportSchedulingReport, &MainWindow::onMenuReportSchedulingReport},
        {&Ui_MainWindow::actionReportSavePDF, &MainWindow::onMenuReportSavePDF},
        {&Ui_MainWindow::actionReportSaveRTF, &MainWindow::onMenuReportSaveRTF},
        {&Ui_MainWindow::actionReportSaveHTML, &MainWindow::onMenuReportSaveHTML},
        {&Ui_MainWindow::actionReportSaveLaTeX, &MainWindow::onMenuReportSaveLaTeX},
        {&Ui_MainWindow::actionReportViewPDF, &MainWindow::onMenuReportViewPDF},
        {&Ui_MainWindow::actionReportViewRTF, &MainWindow::onMenuReportViewRTF},
        {&Ui_MainWindow::actionReportViewHTML, &MainWindow::onMenuReportViewHTML},
        {&Ui_MainWindow::actionReportViewLaTeX, &MainWindow::onMenuReportViewLaTeX},
        {&Ui_MainWindow::actionHelpAbout, &MainWindow::onMenuHelpAbout},
        {&Ui_MainWindow::actionHelpManual, &MainWindow::onMenuHelpManual},
        {&Ui_MainWindow::actionHelpDevelLog, &MainWindow::onMenuHelpDevelLog},
        {&Ui_MainWindow::actionHelpFortune, &MainWindow::onMenuHelpFortune},
        {&Ui_MainWindow::actionHelpWeb, &MainWindow::onMenuHelpWeb},
        {&Ui_MainWindow::actionHelpFullWeb, &MainWindow::onMenuHelpFullWeb},
    };
    // The member pointer is resolved against this window's own form, so the first row connects
    // ui.actionQuit to onMenuFileExit. A new menu command needs a row in the table; without one
    // its action triggers nothing.
    for (const ActionConnection &connection : connections)
        connect(ui.*connection.action, &QAction::triggered, this, connection.slot);
}

// Makes all twelve dialogs as children of the window, then fills their forms. The further set-up
// and the button connection come last because they need widgets that setupUi creates.
void MainWindow::createDialogs()
{
    // The array holds the addresses of the members, so the loop stores each new dialog in the
    // member itself and not in a copy of its pointer.
    QDialog **dialogs[] = {&_aboutDialog, &_manualDialog, &_develLogDialog, &_treeDialog,
                           &_treeHistoryDialog, &_checkGraphDialog, &_circuitsDialog, &_fortuneDialog,
                           &_webDialog, &_sccsDialog, &_reportDialog, &_staticSchedulesClusteringDialog};
    for (QDialog **dialog : dialogs)
        *dialog = new QDialog(this);
    uiDialogAbout.setupUi(_aboutDialog);
    uiManualDialog.setupUi(_manualDialog);
    uiDevelLogDialog.setupUi(_develLogDialog);
    uiTreeDialog.setupUi(_treeDialog);
    uiTreeHistoryDialog.setupUi(_treeHistoryDialog);
    uiCheckGraphDialog.setupUi(_checkGraphDialog);
    uiCircuitsDialog.setupUi(_circuitsDialog);
    uiFortuneDialog.setupUi(_fortuneDialog);
    // The web dialog's form waits for its first use (webDialogForm).
    uiSccsDialog.setupUi(_sccsDialog);
    uiReportDialog.setupUi(_reportDialog);
    uiStaticSchedulesClustering.setupUi(_staticSchedulesClusteringDialog);

    setupCheckGraphDialog();
    connect(uiFortuneDialog.nextFortune, &QPushButton::clicked, this, &MainWindow::nextFortune);
    setupReportDialog();
}

// Makes an empty scene, connects it to the window's shared parts and shows it in the view. The
// scene has no parent, and the view does not take ownership of it either, so it lives until
// disposeScene is called.
void MainWindow::createScene()
{
    _scene = new DiagramScene;
    // The tracker is set while the scene is still empty, so that no item can be deleted without
    // being reported.
    _scene->setItemTracker(_itemTracker.get());
    _scene->setStatusBar(statusBar());
    // The scene gets the address of the form struct, not of the dialog. When teardown deletes the
    // dialogs before the scene, the struct remains valid and merely holds null widgets.
    _scene->setTreeDialog(&uiTreeDialog);
    _scene->setDevelLogDialog(&uiDevelLogDialog);
    // Without an index the scene searches its items one by one, but adding, moving and removing
    // items needs no index upkeep.
    _scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    // A fixed rectangle keeps the scene from growing with its items; it is also the area that
    // scene-wide exports draw.
    _scene->setSceneRect(0, 0, 8000, 8000);
    ui.graphicsView->setScene(_scene);
    // The tools follow the pointer between clicks (rubber bands, a picked
    // item, the candidate end of a link, the coordinates). Qt turns tracking
    // on by itself only once some item wants hover events, so a fresh
    // drawing would see no move without a held button.
    ui.graphicsView->viewport()->setMouseTracking(true);
    ui.graphicsView->setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    // Keeps the menu's check mark in step with the mode set above. setChecked emits toggled but
    // not triggered, so the menu slot does not run and nothing is logged.
    ui.actionViewUpdateSmart->setChecked(true);
    ui.graphicsView->show();
    // The comparison point is taken after the set-up, so that a new empty drawing counts as
    // unchanged and can be dropped without a question.
    _savedDrawing.remember(*_scene);
}

// Can be called again: an existing label is replaced, so there is never more than one in the
// status bar.
void MainWindow::createStatusLabel()
{
    if (_statusLabel) {
        // removeWidget only takes the label out of the bar and hides it; the label still has to be
        // deleted.
        statusBar()->removeWidget(_statusLabel);
        deleteAndClear(_statusLabel);
    }
    _statusLabel = new QLabel(tr("Vaxlor version 2, by the vaxlor developers"));
    statusBar()->addWidget(_statusLabel);
}

// The test makes logging possible at any time: text that arrives before the log form is set up, or
// after teardown has emptied it, is dropped.
void MainWindow::log(const QString &text)
{
    if (uiDevelLogDialog.textBrowser)
        uiDevelLogDialog.textBrowser->append(text);
}

// Releases things in the order of their dependence: first the entries that point at model rows,
// then the models, then the dialogs that show them, and the scene last. Every member deleted
// directly here is set to null, so that a second pass finds nothing to delete.
void MainWindow::teardown()
{
    clearTreeDiagramEntries();
    clearTreeHistoryEntries();
    // The model is null when teardown runs again, and there are then no headers to set.
    if (_circuitsModel)
        setCircuitsListHeaders();
    for (QStandardItemModel *model : {_treeDiagramModel, _treeHistoryModel, _circuitsModel}) {
        if (model)
            model->clear();
    }
    deleteAndClear(_treeDiagramModel);
    deleteAndClear(_treeHistoryModel);
    deleteAndClear(_circuitsModel);
    deleteAndClear(_sccsModel);
    deleteAndClear(_staticSchedulesClusteringModel);
    deleteAndClear(_statusLabel);
    deleteDialog(_aboutDialog, uiDialogAbout);
    deleteDialog(_manualDialog, uiManualDialog);
    deleteDialog(_develLogDialog, uiDevelLogDialog);
    deleteDialog(_treeDialog, uiTreeDialog);
    deleteDialog(_treeHistoryDialog, uiTreeHistoryDialog);
    deleteDialog(_checkGraphDialog, uiCheckGraphDialog);
    deleteDialog(_circuitsDialog, uiCircuitsDialog);
    deleteDialog(_fortuneDialog, uiFortuneDialog);
    deleteDialog(_webDialog, uiWebDialog);
    // The flag goes back together with the form. Left at true, it would claim a filled form whose
    // widget pointers are null.
    _webDialogFormReady = false;
    deleteDialog(_sccsDialog, uiSccsDialog);
    deleteDialog(_reportDialog, uiReportDialog);
    deleteDialog(_staticSchedulesClusteringDialog, uiStaticSchedulesClustering);
    // The scene goes after the dialogs, whose forms it points at; these are empty by now, not
    // dangling.
    disposeScene();
}

// Collects the items that no scene owns, then hands them over together with the scene. An item
// that was copied and is still drawn has a scene and is deleted with it, whereas one that was cut
// has none and would leak if it were not listed here.
void MainWindow::disposeScene()
{
    QList<QGraphicsItem *> historyOnly;
    // as_const keeps the range loop from detaching the implicitly shared list, which could copy
    // it.
    for (const QList<QGraphicsItem *> &snapshot : std::as_const(_copiedItems)) {
        for (QGraphicsItem *item : snapshot) {
            if (item && !item->scene())
                historyOnly.append(item);
        }
    }
    // The coordinate widget is supplied by the scene while the status bar belongs to the window
    // and outlives it, so the widget leaves the bar before the scene is disposed of.
    if (_scene && _scene->coordinateWidget())
        statusBar()->removeWidget(_scene->coordinateWidget());
    SceneDisposal::dispose(_scene, historyOnly);
    // The graphs went with the scene, and with them their analysis records,
    // the circuit lists of a large graph among them.
    MemoryRelease::giveBackFreedMemory();
}

// The box goes through Prompts::current() and not straight to QMessageBox, so this method depends
// only on whichever prompt object is current.
void MainWindow::notSupported()
{
    Prompts::current().warning(this, tr("Unsupported"), tr("Sorry, not yet supported"));
}

// The command is logged before the box opens, so its log line does not depend on the user's
// answer.
void MainWindow::unsupportedCommand(const QString &logText)
{
    log(logText);
    notSupported();
}

// Fills the form on the first call and returns the same one afterwards. If the dialog does not
// exist, as after teardown, the form comes back with null widgets, so callers must not use webView
// without a dialog.
Ui_webDialog &MainWindow::webDialogForm()
{
    if (!_webDialogFormReady && _webDialog) {
        uiWebDialog.setupUi(_webDialog);
        // The page is set up exactly once per filled form and needs the view that setupUi has just
        // made. The ready flag follows as the last step.
        setUpWebPage(*uiWebDialog.webView);
        _webDialogFormReady = true;
    }
    return uiWebDialog;
}

// Answers from the process's user and environment alone, without starting the engine, since a
// failed start could not be caught afterwards.
bool MainWindow::webEngineCanStart() const
{
    // The effective user id decides, so a program started by an ordinary user but running with
    // root rights is treated as root.
    if (geteuid() != 0)
        return true;
    // For root, either variable is enough. The first counts with any non-empty value, even "0";
    // the second is searched for the switch as a substring, so "--no-sandbox" may stand among
    // other flags.
    return !qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")
           || qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
}
