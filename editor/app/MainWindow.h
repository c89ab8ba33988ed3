#ifndef VAXLOR_EDITOR_APP_MAINWINDOW_H
#define VAXLOR_EDITOR_APP_MAINWINDOW_H

#include "app/ForeignExport.h"
#include "app/SavedDrawing.h"
#include "engine/CapacitySizing.h"
#include "ui_DialogAbout.h"
#include "ui_MainWindow.h"
#include "ui_checkGraphDialog.h"
#include "ui_circuitsDialog.h"
#include "ui_develLogDialog.h"
#include "ui_fortuneDialog.h"
#include "ui_manualDialog.h"
#include "ui_reportDialog.h"
#include "ui_sccsDialog.h"
#include "ui_staticSchedulesClustering.h"
#include "ui_treeDialog.h"
#include "ui_treeHistoryDialog.h"
#include "ui_webDialog.h"

#include <QBrush>
#include <QColor>
#include <QGraphicsView>
#include <QList>
#include <QMainWindow>
#include <QModelIndex>
#include <QPair>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct DeletedItems;
class DiagramItem;
class DiagramItemText;
class DiagramItemTracker;
class DiagramScene;
class DiagramSceneMyMode;
class Equalization;
class NodeExecutable;
class QCloseEvent;
class QDialog;
class QGraphicsItem;
class QImage;
class QLabel;
class QMimeData;
class QStandardItem;
class SDF3Parser;
class QStandardItemModel;
class QUrl;
class QWebEngineView;

/// The editor's main window: the menus and tool bars of its form, twelve
/// non-modal dialogs, the drawing scene on the central view, the status
/// label, the developer log and one slot per menu command.
///
/// Every menu action is connected to its slot through triggered(); each slot
/// first logs its command, as a rule its name with "()" and a line feed. A
/// command that is not built yet says so in the "Unsupported" box. The
/// definitions are split by command family (MainWindow*.cpp).
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    /// Opens a project file (the first one named on the command line).
    void openProject(const char *fileName);

    /// Writes the graph as a library graph file with the export root "graph".
    /// A failure leaves any earlier file as it was and is shown in a warning
    /// box naming the file; the result says whether the file was written.
    template <typename G>
    bool exportGraph(const G &graph, const QString &fileName);

    /// Imports a library graph file of kind G: the one road of every graph
    /// import (the File > Import commands of library graph files, and the
    /// foreign formats once they have written such a file). The graph is read
    /// and checked first; on any failure the scene keeps its graphs and kind,
    /// a warning box says why and the result is false. Otherwise the graph
    /// is drawn on an empty drawing of no file (GraphImport), behind a
    /// progress dialog: the commands ask about unsaved changes first.
    /// Drawn over the old items, the graph would leave them on the canvas
    /// bound to nothing that Check Graph, the simulation or a save sees.
    template <typename G>
    bool importGraph(const QString &fileName);
    bool importGraphMG(const QString &fileName);
    bool importGraphMGCapacity(const QString &fileName);
    bool importGraphSDF(const QString &fileName);
    bool importGraphSDFCapacity(const QString &fileName);
    bool importGraphUniformSDF(const QString &fileName);
    bool importGraphUniformSDFCapacity(const QString &fileName);
    bool importGraphLID(const QString &fileName);
    bool importGraphKMEG(const QString &fileName);

protected slots:
    /// Deletes what the window made: lists, models, status label, dialogs and
    /// scene. A second call does nothing.
    virtual void teardown();
    /// The "Unsupported" warning box.
    virtual void notSupported();

    // File menu
    virtual void onMenuFileExit();
    virtual void onMenuFileOpen();
    virtual void onMenuFileClose();
    virtual void onMenuFileSave();
    virtual void onMenuFileSaveAs();
    virtual void onMenuFilePrint();
    virtual void onMenuFileNewMEGClassic();
    virtual void onMenuFileNewMEGCapacity();
    virtual void onMenuFileNewMEGTimed();
    virtual void onMenuFileNewMEGTimedCapacity();
    virtual void onMenuFileNewLIDClassic();
    virtual void onMenuFileNewSDFClassic();
    virtual void onMenuFileNewSDFClassicCapacity();
    virtual void onMenuFileNewSDFUniform();
    virtual void onMenuFileNewSDFUniformCapacity();
    virtual void onMenuFileNewKahnMEG();
    virtual void onMenuFileImportSpiritXML();
    virtual void onMenuFileImportUMLMarteXML();
    virtual void onMenuFileImportSDF();
    virtual void onMenuFileImportVaxlorSimuMEGXML();
    virtual void onMenuFileImportVaxlorSimuMEGCapacityXML();
    virtual void onMenuFileImportVaxlorSimuSDFXML();
    virtual void onMenuFileImportVaxlorSimuSDFCapacityXML();
    virtual void onMenuFileImportVaxlorSimuUniformSDFXML();
    virtual void onMenuFileImportVaxlorSimuUniformSDFCapacityXML();
    virtual void onMenuFileImportVaxlorSimuLIDXML();
    virtual void onMenuFileImportVaxlorSimuKMEGXML();
    virtual void onMenuFileImportSDF3SDF();
    virtual void onMenuFileImportSDF3SDFCapacity();
    virtual void onMenuFileImportSDF3CSDF();
    virtual void onMenuFileImportSDF3CSDFCapacity();
    virtual void onMenuFileExportDataSpiritXML();
    virtual void onMenuFileExportDataSpiritXMLComponents();
    virtual void onMenuFileExportDataUMLMarteXML();
    virtual void onMenuFileExportDataGraphvizDot();
    virtual void onMenuFileExportDataCPP();
    virtual void onMenuFileExportDataVaxlorSimuMEG();
    virtual void onMenuFileExportDataVaxlorSimuMEGCapacity();
    virtual void onMenuFileExportDataVaxlorSimuSDF();
    virtual void onMenuFileExportDataVaxlorSimuSDFCapacity();
    virtual void onMenuFileExportDataVaxlorSimuUniformSDF();
    virtual void onMenuFileExportDataVaxlorSimuUniformSDFCapacity();
    virtual void onMenuFileExportDataVaxlorSimuLID();
    virtual void onMenuFileExportDataVaxlorSimuKMEG();
    virtual void onMenuFileExportDataSDF3SDF();
    virtual void onMenuFileExportDataSDF3SDFCapacity();
    virtual void onMenuFileExportDataSDF3CSDF();
    virtual void onMenuFileExportDataSDF3CSDFCapacity();
    virtual void onMenuFileExportGraphicPNG();
    virtual void onMenuFileExportGraphicPDF();
    virtual void onMenuFileExportGraphicPostScript();

    // Edit menu
    virtual void onMenuEditUndo();
    virtual void onMenuEditRedo();
    virtual void onMenuEditCopy();
    virtual void onMenuEditCut();
    virtual void onMenuEditPaste();
    virtual void onMenuEditDelete();
    virtual void onMenuEditTreeDiagram();
    virtual void onMenuEditTreeHistory();
    virtual void onMenuEditSelectAll();

    // View menu
    virtual void onMenuViewZoomIn();
    virtual void onMenuViewZoomOut();
    virtual void onMenuViewZoomNormal();
    virtual void onMenuViewAntialias();
    virtual void onMenuViewBSPTree();
    virtual void onMenuViewUpdateFull();
    virtual void onMenuViewUpdateMinimal();
    virtual void onMenuViewUpdateNone();
    virtual void onMenuViewUpdateSmart();
    virtual void onMenuViewUpdateBoundingRect();

    // Objects menu
    virtual void onMenuObjectsSendToBack();
    virtual void onMenuObjectsBringToFront();
    virtual void onMenuObjectsSendBackwards();
    virtual void onMenuObjectsBringForwards();
    virtual void onMenuObjectsProperties();
    virtual void onMenuObjectsGroup();
    virtual void onMenuObjectsUnGroup();
    virtual void onMenuObjectsAlignLeft();
    virtual void onMenuObjectsAlignCenter();
    virtual void onMenuObjectsAlignRight();
    virtual void onMenuObjectsAlignTop();
    virtual void onMenuObjectsAlignMiddle();
    virtual void onMenuObjectsAlignBottom();

    // Tools menu
    virtual void onMenuToolsSelection();
    virtual void onMenuToolsMove();
    virtual void onMenuToolsRotate();
    virtual void onMenuToolsScale();
    virtual void onMenuToolsResetAllTransformations();
    virtual void onMenuToolsLine();
    virtual void onMenuToolsMultiLine();
    virtual void onMenuToolsBezierCurve();
    virtual void onMenuToolsPolygon();
    virtual void onMenuToolsRectangle();
    virtual void onMenuToolsRoundRect();
    virtual void onMenuToolsCircle();
    virtual void onMenuToolsTriangle();
    virtual void onMenuToolsText();
    virtual void onMenuToolsSvg();
    virtual void onMenuToolsPixmap();
    virtual void onMenuToolsLink();
    virtual void onMenuToolsLinkArrow();
    virtual void onMenuToolsTransition();
    virtual void onMenuToolsPlace();
    virtual void onMenuToolsTransportationNode();
    virtual void onMenuToolsRelayStation();
    virtual void onMenuToolsShellWrapper();
    virtual void onMenuToolsSelect();
    virtual void onMenuToolsMerge();

    // Simulation, Scheduling, Optimizations and Report menus
    virtual void onMenuSimulationRun();
    virtual void onMenuSimulationBoundedRun();
    virtual void onMenuSimulationStepByStep();
    virtual void onMenuSimulationFinished();
    virtual void onMenuSimulationCheckGraph();
    virtual void onMenuSchedulingAsap();
    virtual void onMenuSchedulingPeriodic();
    virtual void onMenuSchedulingWeightedAsap();
    virtual void onMenuOptimizationsMEGEqualization();
    virtual void onMenuOptimizationsMEGEqualizationBufMin();
    virtual void onMenuOptimizationsMEGOptimalCapacitySizing();
    virtual void onMenuOptimizationsLIDEqualization();
    virtual void onMenuOptimizationsLIDEqualizationBufMin();
    virtual void onMenuOptimizationsLIDOptimalCapacitySizing();
    virtual void onMenuOptimizationsShowCircuits();
    virtual void onMenuOptimizationsShowSccs();
    virtual void onMenuOptimizationsShowEqualization();
    virtual void onMenuOptimizationsShowCapacitySizing();
    virtual void onMenuOptimizationsStaticSchedulesCompression();
    virtual void onMenuOptimizationsStaticSchedulesClustering();
    virtual void onMenuReportSchedulingReport();
    virtual void onMenuReportSavePDF();
    virtual void onMenuReportSaveRTF();
    virtual void onMenuReportSaveHTML();
    virtual void onMenuReportSaveLaTeX();
    virtual void onMenuReportViewPDF();
    virtual void onMenuReportViewRTF();
    virtual void onMenuReportViewHTML();
    virtual void onMenuReportViewLaTeX();

    // Help menu
    virtual void onMenuHelpAbout();
    virtual void onMenuHelpManual();
    virtual void onMenuHelpDevelLog();
    virtual void onMenuHelpFortune();
    virtual void onMenuHelpWeb();
    virtual void onMenuHelpFullWeb();

    // Buttons of the tree-diagram and tree-history dialogs
    virtual void hideTreeDiagram();
    virtual void showTreeDiagram();
    virtual void cutTreeDiagram();
    virtual void copyTreeDiagram();
    virtual void pasteTreeDiagram();
    virtual void groupTreeDiagram();
    virtual void ungroupTreeDiagram();
    virtual void deleteTreeDiagram();
    virtual void hideTreeHistory();
    virtual void showTreeHistory();
    virtual void clearTreeHistory();
    virtual void clearAllTreeHistory();

    // Buttons of the check-graph and report dialogs
    virtual void setupCheckGraphDialog();
    virtual void printCheckGraph();
    virtual void saveTxtCheckGraph();
    virtual void saveHtmlCheckGraph();
    virtual void savePdfCheckGraph();
    virtual void savePsCheckGraph();

    // Buttons of the fortune dialog
    virtual void nextFortune();

    // Buttons of the check-graph and report dialogs
    virtual void setupReportDialog();
    virtual void printReport();
    virtual void saveTxtReport();
    virtual void saveHtmlReport();
    virtual void savePdfReport();
    virtual void savePsReport();

    // Clicks in the lists of the tree, history and result dialogs
    virtual void clickedList(const QModelIndex &index);
    virtual void clickedListHistory(const QModelIndex &index);
    virtual void clickedListCircuits(const QModelIndex &index);
    virtual void clickedListSccs(const QModelIndex &index);
    virtual void clickedListStaticSchedulesClustering(const QModelIndex &index);

protected:
    /// Closing the window by its frame asks first, as Exit does, when the
    /// drawing changed since it was last saved or opened.
    void closeEvent(QCloseEvent *event) override;

    virtual void connectActions();
    virtual void createDialogs();
    virtual void createScene();
    /// Disposes of the drawing (SceneDisposal): the items only the copy
    /// history holds, every item of the scene with its closing flag set, then
    /// the scene. File > Close, project opening and teardown go through here.
    virtual void disposeScene();
    /// Lets the copy history, the tree entries and the highlight drop items
    /// that are about to be deleted (told by the scenes' tracker).
    virtual void forgetDeletedItems(const DeletedItems &items);

    /// Edit commands. None of them deletes an item: Cut and Delete take items
    /// out of the scene and its registries, and the copy history keeps them.
    /// Their model objects leave the graphs while they are off the canvas
    /// and go back with them (GraphMembership).
    /// A snapshot of the items that the selection stands for (editedItems),
    /// with their registered diagram items (possibly null).
    virtual void copySelectedItems();
    /// A snapshot of one item without a parent.
    virtual void copyItem(QGraphicsItem *item);
    /// After a copy: the link, place and relay-station tools drop the ends
    /// they picked so far.
    void forgetLinkEnds();
    /// Text, a picture or an image of the whole scene onto the system
    /// clipboard, from the item or, when null, from the selection.
    virtual void copyToSystemClipboard(const QString &title, QGraphicsItem *item);
    /// Takes the items that the selection stands for off the canvas.
    virtual void removeSelectedItems();
    /// Takes an item without a parent out of the scene and its registries.
    virtual void removeItem(QGraphicsItem *item);
    /// The top-level items that the selection stands for, in selection
    /// order, each once: a selected item without a parent, and for a selected
    /// part of a place or relay station (its token mark, its box, a stroke of
    /// its arrow head), which a click picks as readily as its line, that
    /// place or relay station. Other child items stand for nothing.
    QList<QGraphicsItem *> editedItems() const;
    /// Takes the drawn items without a parent out of the scene and its
    /// registries; their model objects leave the graphs.
    void takeOffCanvas(const QList<QGraphicsItem *> &items);
    /// Adds the items that are not drawn back to the scene; their model
    /// objects go back into the graphs.
    void putBackOnCanvas(const QList<QGraphicsItem *> &items);
    /// Text and picture items from the system clipboard.
    virtual void pasteFromSystemClipboard();
    /// A text item from the clipboard's HTML (or plain text), unless
    /// TextLimits refuses it, which a warning then says.
    void pasteText(const QMimeData &data);
    /// The newest snapshot back into the scene: its items themselves when
    /// none of them is drawn, else clones of those that are. Nodes, places
    /// and relay stations are never cloned: a snapshot whose drawn items
    /// hold one is refused with a warning, and nothing is pasted.
    virtual void pasteCopiedItems();
    /// Objects menu: the first selected item above (or below) what it overlaps.
    virtual void stepZValue(double step);
    virtual void createStatusLabel();
    /// Appends the text as a new paragraph to the developer log.
    virtual void log(const QString &text);
    virtual void setupTreeDiagram();
    /// Rebuilds the tree rows: the groups (nested ones under their group)
    /// with their members, then every registered item in no group.
    virtual void updateList();
    virtual void clearTreeDiagramEntries();
    virtual void setupTreeHistory();
    /// One "Diagram" row per snapshot with the copied items under it.
    virtual void updateHistoryList();
    virtual void clearTreeHistoryEntries();
    virtual void setupCircuitsList();
    virtual void setCircuitsListHeaders();
    virtual void setupSccsList();
    virtual void setSccsListHeaders();
    virtual void setupStaticSchedulesClusteringList();
    virtual void setStaticSchedulesClusteringHeaders();

    /// The web dialog's form, set up on first use: the web engine starts only
    /// when a web page is asked for.
    Ui_webDialog &webDialogForm();
    /// Whether the web engine can start here: as root it refuses to run
    /// without its sandbox and ends the whole process.
    virtual bool webEngineCanStart() const;

    /// Help > Web and Full Web: logs, then hides the web dialog when it is
    /// shown, else loads the page into it and shows it (when the engine can start).
    void showWebPage(const QString &logText, const QUrl &page);
    /// Gives the web view its page: plug-ins off, local content kept local,
    /// only the two Help pages' hosts shown, downloads refused.
    void setUpWebPage(QWebEngineView &view);
    /// The warning shown instead of a web page when the engine cannot start.
    virtual void warnWebEngineCannotStart();
    /// Clears the model and gives it one column per header text.
    static void setHeaders(QStandardItemModel &model, const QStringList &headers);

    void copyTextToClipboard(const QString &title, const DiagramItemText &text);
    /// The system clipboard's data, or null when it holds none.
    static const QMimeData *clipboardData();
    /// The whole scene rectangle drawn on white.
    QImage sceneImage() const;
    /// Registers a pasted item unless it is registered or is a child.
    void registerPasted(DiagramItem *item);
    /// A link clicked in a pasted text: only web and mail addresses open,
    /// through the desktop.
    void openPastedLink(const QString &link);

    /// The entry of the tree row at the index, or -1.
    qsizetype findTreeDiagramRow(const QModelIndex &index) const;
    /// The item of the clicked tree row, or null.
    QGraphicsItem *clickedTreeItem() const;
    /// Takes the row at the index out of the entries and the view.
    void removeTreeDiagramAtIndex(const QModelIndex &index);
    QStandardItem *treeRow(QGraphicsItem *item) const;
    /// Takes the red frame of a clicked tree row off the canvas.
    void endHighlight();

    /// Writes the scene as a project file, which the drawing is compared
    /// with from then on; a failure keeps any earlier file and is shown in a
    /// warning box naming the file.
    virtual bool saveProject(const DiagramScene &scene, const QString &fileName);
    /// Reads a project into a new scene and shows it in place of the current
    /// one; on failure the current scene stays and a warning box says why.
    virtual bool loadProject(const QString &fileName);
    /// Shows the scene in the window, then disposes of the one it replaces.
    virtual void replaceScene(DiagramScene *scene);
    /// Before Close, New, Open, an import or Exit drops the drawing: when it changed
    /// since it was last saved or opened, asks whether to save it first.
    /// False when the user cancels or the drawing was not saved; the command
    /// must then leave everything as it was.
    bool mayDropDrawing();
    /// Save As without its log line: asks for the name and writes the
    /// project; true once it is written.
    bool saveDrawingAs();
    /// "Vaxlor v2: " and the file, or "Vaxlor v2" for a drawing of no file.
    void showProjectInTitle(const QString &fileName);
    /// File > New of one graph kind: logs, asks about unsaved changes, then
    /// starts an empty drawing whose scene holds an empty graph of that kind.
    template <typename Graph>
    void startNewGraph(const QString &logText, void (DiagramSceneMyMode::*setter)(Graph *));
    /// Disposes of the drawing and shows a fresh scene of no file.
    void startEmptyDrawing();
    /// Scrolls the view to the area of the scene (to its top-left part when it
    /// is larger than the view) and repaints the view.
    void showSceneArea(const QRectF &area);

    /// One library graph export command: logs, and only in the graph kind
    /// of the getter asks for a file and writes the scene's graph to it.
    template <typename G>
    void exportGraphCommand(const QString &logText, int kind, const QString &caption,
                            G *(DiagramSceneMyMode::*graph)() const);
    /// One library graph import command: logs, asks about unsaved changes,
    /// asks for a file and imports it.
    void importGraphCommand(const QString &logText, const QString &filter,
                            bool (MainWindow::*import)(const QString &));

    /// Logs a command that is not built yet and says so.
    void unsupportedCommand(const QString &logText);
    /// A Tools entry: logs and sets the editing mode of the current scene.
    void setEditingMode(const QString &logText, int mode);
    /// A View > Update entry: logs; when its action is now checked, sets the
    /// view's update mode and unchecks the other four.
    void setViewportUpdate(const QString &logText, QAction *own, QGraphicsView::ViewportUpdateMode mode);

    // Foreign-format imports (MainWindowForeignImport.cpp)
    /// The last steps of every foreign import but IP-XACT (whose wizard
    /// writes its own file): writes the graph a reader built as the
    /// intermediate library graph file, frees the graph with its nodes and
    /// arcs, says that the file exists and imports it. Without a graph no
    /// file is written and noGraphText is shown; either failure is shown
    /// under the title and imports nothing (result false).
    template <typename G>
    bool importThroughFile(const QString &title, G *graph, const QString &fileName, const QString &noGraphText);
    /// The file of an import; logs "FileOpen: " with it, or "Cancel selected"
    /// and answers the empty name.
    QString askImportName(const QString &filter);
    /// The two SDF3 imports, which differ in the graph they take of the reader.
    template <typename G>
    void importSDF3(const QString &logText, const QString &filter, const QString &title, const QString &fileName,
                    G *(SDF3Parser::*graph)() const);

    // Foreign-format and graphic exports (MainWindowImportExport.cpp)
    /// The save dialog of an export; empty when cancelled.
    QString askExportName(const QString &title, const QString &defaultName, const QString &filter = QString());
    /// Writes the files that generate makes. A writer that runs out of memory
    /// writes nothing; every failure is named in one warning box under the
    /// title. With logWritten, each written file is logged as "outputFile:".
    void writeExport(const QString &title, const std::function<std::vector<ForeignExport::File>()> &generate,
                     bool logWritten);
    /// The texts of one data export, from the scene's graphs and the chosen name.
    using ExportTexts = std::function<std::vector<ForeignExport::File>(const DiagramSceneMyMode &, const QString &)>;
    /// A data export: logs, checks the scene's graph kind when one is
    /// required, asks for the name, then writes what texts makes.
    void exportDataCommand(const QString &logText, std::optional<int> requiredKind, const QString &title,
                           const QString &defaultName, const ExportTexts &texts, bool logWritten);
    /// A picture export: asks for the name, then writes it with the writer.
    void writeGraphic(const QString &title, const QString &defaultName, const QString &filter,
                      bool (*writer)(QGraphicsScene &, const QString &, QString &));

    // Simulation and Scheduling commands (MainWindowSimulation.cpp)
    /// The "Fix Point Found" box: where the period found starts and ends.
    virtual void showFixPoint(const std::pair<unsigned int, unsigned int> &period);
    /// Run and Bounded Run once the bound is known (0: none): prepares the
    /// scene's graph, searches its periodic regime when confirmed and reports it.
    void runFixPointSearch(unsigned int bound, bool confirmed);
    /// Writes a firing policy into the scene's graph: firingMode into an MG
    /// graph, periodicScheduling (when given) into an SDF, uniform SDF or KMEG one.
    void setFiringPolicy(int firingMode, std::optional<bool> periodicScheduling);
    /// Checks the given Scheduling entry and unchecks the two others.
    void checkSchedulingAction(QAction *own);
    /// Saves the fill brush of every ellipse, rectangle, select, merge and
    /// computation item (exact types), in registry order, before the first
    /// recolouring of a simulation or a result display.
    virtual void prepareSimulation();
    /// Gives the saved brushes back by registry position and ends the
    /// simulation; the saved list stays.
    virtual void restoreBrushes();
    /// One step of the scene's graph of its current kind: node items show
    /// whether their node fired, place and relay-station items the marking
    /// after the step.
    void stepAndColour();

    // Check Graph, Optimizations and Report commands (MainWindowAnalysis.cpp)
    virtual void fillSccsList();
    virtual void fillCircuitsList();
    virtual void fillStaticSchedulesClustering();
    /// The four equalization commands: equalizes the graph of the scene when
    /// its kind is one the command serves and reports the added latencies.
    void equalizeAndReport(const QString &logText, bool lidCommand, bool bufferMinimising);
    /// After a sizing run: when it stopped early (stopped is its message)
    /// or gave no capacity per back arc, says why in a box and answers true.
    bool sizingFailed(const std::optional<QString> &stopped, std::size_t backArcs);
    /// The "DONE" box of a sizing command, with the arcs whose marking
    /// exceeds their capacity (their back arcs got no room) when there are.
    void showSizingDone(const std::vector<std::string> &overfull);
    /// Logs, fills and runs a result dialog modally unless it is shown; once
    /// it closes, no item stays highlighted. A list that whyEmpty explains
    /// (a text that is not empty) is not shown: the text is, in a box.
    void runResultDialog(const QString &logText, QDialog *dialog, void (MainWindow::*fill)(),
                         QString (MainWindow::*whyEmpty)() const = nullptr);
    /// Why the circuits list is empty (no record, none listed yet, a search
    /// stopped early, no circuit); empty when it lists circuits.
    QString whyCircuitsListEmpty() const;
    /// Why the components list is empty; empty when it lists nodes.
    QString whySccsListEmpty() const;
    /// Why there is nothing to cluster (no node, or no node has fired yet,
    /// when every cost is 0 and every gain 0 / 0); empty otherwise.
    QString whyStaticSchedulesClusteringEmpty() const;
    /// The kept equalization record of the scene's graph of kind 1, 2 or 7,
    /// while it still describes that graph; null otherwise.
    Equalization *currentEqualization() const;
    /// The nodes of the scene's graph of its current kind, in order.
    std::vector<const NodeExecutable *> currentNodes() const;
    /// Switches on the highlight of every registered item bound to one of
    /// the nodes or arcs, in registry order.
    void highlightBoundItems(const std::vector<const NodeExecutable *> &nodes, const std::vector<const void *> &arcs);

    /// The state of the capacity sizing commands, kept between them.
    std::unique_ptr<CapacitySizing> _capacitySizing = std::make_unique<CapacitySizing>();
    /// Per node of the last clustering view: the node and its item, if any.
    std::vector<std::pair<const NodeExecutable *, DiagramItem *>> scheduleNodeItems;

    Ui_MainWindow ui{};
    Ui_DialogAbout uiDialogAbout{};
    Ui_manualDialog uiManualDialog{};
    Ui_develLogDialog uiDevelLogDialog{};
    Ui_treeDialog uiTreeDialog{};
    Ui_treeHistoryDialog uiTreeHistoryDialog{};
    Ui_checkGraphDialog uiCheckGraphDialog{};
    Ui_circuitsDialog uiCircuitsDialog{};
    Ui_fortuneDialog uiFortuneDialog{};
    Ui_webDialog uiWebDialog{};
    Ui_sccsDialog uiSccsDialog{};
    Ui_reportDialog uiReportDialog{};
    Ui_staticSchedulesClustering uiStaticSchedulesClustering{};

    QLabel *_statusLabel = nullptr;
    QDialog *_aboutDialog = nullptr;
    QDialog *_manualDialog = nullptr;
    QDialog *_develLogDialog = nullptr;
    QDialog *_treeDialog = nullptr;
    QDialog *_treeHistoryDialog = nullptr;
    QDialog *_checkGraphDialog = nullptr;
    QDialog *_circuitsDialog = nullptr;
    QDialog *_fortuneDialog = nullptr;
    QDialog *_webDialog = nullptr;
    QDialog *_sccsDialog = nullptr;
    QDialog *_reportDialog = nullptr;
    QDialog *_staticSchedulesClusteringDialog = nullptr;
    DiagramScene *_scene = nullptr;
    /// Told of every deletion in the scenes this window creates.
    std::unique_ptr<DiagramItemTracker> _itemTracker;
    /// The drawing as it was last saved or opened (or made empty).
    SavedDrawing _savedDrawing;

    QList<QStandardItem *> _treeDiagramRows;
    QList<QPair<QStandardItem *, QGraphicsItem *>> _treeDiagramEntries;
    QStandardItemModel *_treeDiagramModel = nullptr;
    QModelIndex _treeDiagramIndex;
    /// The item the tree dialog frames in the scene, or null.
    QGraphicsItem *_highlightedItem = nullptr;
    QList<QList<QGraphicsItem *>> _copiedItems;
    QList<QList<DiagramItem *>> _copiedDiagramItems;
    int historyPtr = -1;
    QList<QStandardItem *> _treeHistoryRows;
    QStandardItemModel *_treeHistoryModel = nullptr;

    QStandardItemModel *_circuitsModel = nullptr;
    QStandardItemModel *_sccsModel = nullptr;
    QStandardItemModel *_staticSchedulesClusteringModel = nullptr;
    /// Brush colour and brush of each recoloured item, saved before a
    /// simulation recolours them.
    std::vector<std::pair<QColor, QBrush>> _savedBrushes;
    bool _simulationPrepared = false;

private:
    bool _webDialogFormReady = false;
};

#endif
