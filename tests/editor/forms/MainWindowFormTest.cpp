/*
 * Builds the main window from its uic form and compares the result with tables that hold one row
 * per action, menu and toolbar. The fixture gives each of its tests a freshly built window, read
 * through the ui pointers or by object name with findChild. The contents of menus and toolbars are
 * compared as one string of object names from entryNames, so order and grouping count too. Two
 * tests show the window, because toolbar positions and shortcuts need a laid-out or active window.
 * Two others build their own, since they must prepare something before setupUi runs.
 */
#include "editor/support/FormInspection.h"

#include "ui_MainWindow.h"

#include <QMainWindow>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

using vaxlor::test::entryNames;

namespace {

// Common base of the tests that need nothing but a finished form. The window owns the widgets and
// actions, and ui merely points to them, so the pointers are good for as long as the window member
// lives.
class MainWindowForm : public ::testing::Test {
protected:
    // Runs before each test body. The ui pointers have no usable value until setupUi has assigned
    // them.
    void SetUp() override { ui.setupUi(&window); }

    QMainWindow window;
    Ui_MainWindow ui;
};

TEST_F(MainWindowForm, SetsTheWindowProperties)
{
    // The fixture's window has no name before setupUi, so the form's name is applied.
    // MainWindowFormName covers a window that already has one.
    EXPECT_EQ(window.objectName(), "MainWindow");
    EXPECT_EQ(window.size(), QSize(1313, 868));
    EXPECT_EQ(window.windowTitle(), "Vaxlor v2");
    EXPECT_EQ(window.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(window.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_FALSE(window.autoFillBackground());
    EXPECT_EQ(window.toolButtonStyle(), Qt::ToolButtonTextOnly);
    EXPECT_FALSE(window.unifiedTitleAndToolBarOnMac());
    // Looks for a child instead of calling statusBar(), because QMainWindow creates a status bar
    // on that call when there is none, and the check could then never hold.
    EXPECT_EQ(window.findChild<QStatusBar *>(), nullptr);
}

TEST_F(MainWindowForm, PutsTheViewAtAFixedPlaceInTheCentralWidget)
{
    EXPECT_EQ(window.centralWidget(), ui.centralwidget);
    EXPECT_EQ(ui.centralwidget->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(ui.centralwidget->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    // With no layout in the central widget, the view keeps its place and size when the window is
    // resized.
    EXPECT_EQ(ui.centralwidget->layout(), nullptr);
    EXPECT_EQ(ui.graphicsView->parentWidget(), ui.centralwidget);
    // Position and size within the central widget: 901 wide and 761 high at the top left corner,
    // in a window of 1313 by 868.
    EXPECT_EQ(ui.graphicsView->geometry(), QRect(0, 0, 901, 761));
    // menuBar() would create an empty bar if none were set, so comparing it with the form's own
    // pointer says more than a check against null.
    EXPECT_EQ(window.menuBar(), ui.menubar);
}

// Does not use the fixture, whose SetUp would already have run setupUi on a window without a name.
TEST(MainWindowFormName, IsAppliedOnlyToAnUnnamedWindow)
{
    QMainWindow window;
    // Has to come before setupUi, as the generated code sets the object name only while it is
    // still empty.
    window.setObjectName("editorWindow");
    Ui_MainWindow ui;
    ui.setupUi(&window);
    EXPECT_EQ(window.objectName(), "editorWindow");
}

// Bits that can be combined, with Plain standing for neither. The test masks them one at a time,
// so a row with Checkable | Disabled, which is 3, would be checked for both. No row needs that so
// far.
enum Flags { Plain = 0, Checkable = 1, Disabled = 2 };

// Expected properties of one action. In the last three fields nullptr means that the property is
// not checked, while an empty string is an expected value like any other.
struct ActionRow {
    // Object name, by which the test finds the action. The texts would not do, since "Classic",
    // "ASAP", "PDF" and others occur more than once.
    const char *name;
    const char *text;
    // An empty string gives an empty key sequence, so such a row states that the action has no
    // shortcut.
    const char *shortcut;
    // Resource path of the icon, or an empty string for an action without one. It must not be
    // nullptr, because the test reads its first character.
    const char *icon;
    int flags;
    // Left at nullptr where the form sets no tooltip, because QAction then derives one from its
    // text.
    const char *toolTip;
    // For actionToolsPlace this is "" and not nullptr, so its status tip is compared and must be
    // empty.
    const char *statusTip;
    // Like the tooltip, this is derived from the text unless it is set, so it is given for the
    // three actions with a short label of their own.
    const char *iconText;
};

// Every action of the form, menu by menu, then the nine that stand nowhere.
const ActionRow actionRows[] = {
    {"actionMEGClassic", "Classic", "", ":/File/icons/filenew.png", Plain, nullptr, nullptr, nullptr},
    {"actionMEGCapacity", "Capacity", "", ":/File/icons/filenew.png", Plain, nullptr, nullptr, nullptr},
    {"actionMEGTimed", "Timed", "", ":/File/icons/filenew.png", Plain, nullptr, nullptr, nullptr},
    {"actionMEGTimedCapacity", "Timed w. Capacity", "", ":/File/icons/filenew.png", Plain, nullptr, nullptr, nullptr},
    {"actionLIDClassic", "Classic", "", ":/File/icons/filenew.png", Plain, nullptr, nullptr, nullptr},
    {"actionSDFClassic", "Classic", "", ":/File/icons/filenew.png", Plain, nullptr, nullptr, nullptr},
    {"actionSDFUniform", "Uniform", "", ":/File/icons/filenew.png", Plain, nullptr, nullptr, nullptr},
    {"actionSDFClassicCapacity", "Classic Capacity", "", ":/File/icons/filenew.png", Plain, nullptr, nullptr, nullptr},
    {"actionSDFUniformCapacity", "Uniform Capacity", "", ":/File/icons/filenew.png", Plain, nullptr, nullptr, nullptr},
    {"actionKahnMEG", "Kahn MEG", "", ":/File/icons/filenew.png", Plain, nullptr, nullptr, nullptr},
    {"actionOpen", "Open", "Ctrl+O", ":/File/icons/fileopen.png", Plain, nullptr, nullptr, nullptr},
    {"actionSave", "Save", "Ctrl+S", ":/File/icons/filesave.png", Plain, nullptr, nullptr, nullptr},
    {"actionSave_as", "Save as", "", ":/File/icons/filesave.png", Plain, nullptr, nullptr, nullptr},
    {"actionClose", "Close", "Ctrl+F4", ":/File/icons/fileclose.png", Plain, nullptr, nullptr, nullptr},
    {"actionPrint", "Print", "", ":/File/icons/fileprint.png", Plain, nullptr, nullptr, nullptr},
    {"actionImportSpiritXML", "Spirit XML", "", ":/File/icons/fileimport.png", Plain, nullptr, nullptr, nullptr},
    {"actionImportUMLMarteXML", "UML Marte XML", "", ":/File/icons/fileimport.png", Plain, nullptr, nullptr, nullptr},
    {"actionImportSDF", "Standard Delay Format", "", ":/File/icons/fileimport.png", Plain, nullptr, nullptr, nullptr},
    {"actionImportMEGXML", "MEG XML", "", ":/File/icons/fileimport.png", Plain, nullptr, nullptr, nullptr},
    {"actionImportMEGCapacityXML", "MEG Capacity XML", "", ":/File/icons/fileimport.png", Plain, nullptr, nullptr, nullptr},
    {"actionImportSDFXML", "SDF XML", "", ":/File/icons/fileimport.png", Plain, nullptr, nullptr, nullptr},
    {"actionImportSDFCapacityXML", "SDF Capacity XML", "", ":/File/icons/fileimport.png", Plain, nullptr, nullptr, nullptr},
    {"actionImportUniformSDFXML", "Uniform SDF XML", "", ":/File/icons/fileimport.png", Plain, nullptr, nullptr, nullptr},
    {"actionImportUniformSDFCapacityXML", "Uniform SDF Capacity XML", "", ":/File/icons/fileimport.png", Plain, nullptr, nullptr, nullptr},
    {"actionImportLIDXML", "LID XML", "", ":/File/icons/fileimport.png", Plain, nullptr, nullptr, nullptr},
    {"actionImportKMEGXML", "KMEG XML", "", ":/File/icons/fileimport.png", Plain, nullptr, nullptr, nullptr},
    {"actionImportSDF3SDF", "SDF", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionImportSDF3SDFCapacity", "SDF Capacity", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionImportSDF3CSDF", "CSDF", "", "", Disabled, nullptr, nullptr, nullptr},
    {"actionImportSDF3CSDFCapacity", "CSDF Capacity", "", "", Disabled, nullptr, nullptr, nullptr},
    {"actionExportDataSpiritXML", "Spirit IPXACT XML - Full Design", "", ":/File/icons/fileexport.png", Plain, nullptr, nullptr, nullptr},
    {"actionExportDataSpiritXMLComponents", "Spirit IPXACT XML - Components", "", ":/File/icons/fileexport.png", Plain, nullptr, nullptr, nullptr},
    {"actionExportDataUMLMarteXML", "UML Marte XML", "", ":/File/icons/fileexport.png", Plain, nullptr, nullptr, nullptr},
    {"actionExportDataGraphvizDot", "Graphviz Dot", "", ":/File/icons/fileexport.png", Plain, nullptr, nullptr, nullptr},
    {"actionExportDataCPP", "C++", "", ":/File/icons/fileexport.png", Plain, nullptr, nullptr, nullptr},
    {"actionExportDataVaxlorSimuMEG", "MEG XML", "", ":/File/icons/fileexport.png", Plain, nullptr, nullptr, nullptr},
    {"actionExportDataVaxlorSimuMEGCapacity", "MEG Capacity XML", "", ":/File/icons/fileexport.png", Plain, nullptr, nullptr, nullptr},
    {"actionExportDataVaxlorSimuSDF", "SDF XML", "", ":/File/icons/fileexport.png", Plain, nullptr, nullptr, nullptr},
    {"actionExportDataVaxlorSimuSDFCapacity", "SDF Capacity XML", "", ":/File/icons/fileexport.png", Plain, nullptr, nullptr, nullptr},
    {"actionExportDataVaxlorSimuUniformSDF", "Uniform SDF XML", "", ":/File/icons/fileexport.png", Plain, nullptr, nullptr, nullptr},
    {"actionExportDataVaxlorSimuUniformSDFCapacity", "Uniform SDF Capacity XML", "", ":/File/icons/fileexport.png", Plain, nullptr, nullptr, nullptr},
    {"actionExportDataVaxlorSimuLID", "LID XML", "", ":/File/icons/fileexport.png", Plain, nullptr, nullptr, nullptr},
    {"actionExportDataVaxlorSimuKMEG", "KMEG XML", "", ":/File/icons/fileexport.png", Plain, nullptr, nullptr, nullptr},
    {"actionExportDataSDF3SDF", "SDF", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionExportDataSDF3SDFCapacity", "SDF Capacity", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionExportDataSDF3CSDF", "CSDF", "", "", Disabled, nullptr, nullptr, nullptr},
    {"actionExportDataSDF3CSDFCapacity", "CSDF Capacity", "", "", Disabled, nullptr, nullptr, nullptr},
    {"actionExportGraphicPNG", "PNG", "", ":/File/icons/fileexport.png", Plain, nullptr, nullptr, nullptr},
    {"actionExportGraphicPDF", "PDF", "", ":/File/icons/fileexport.png", Plain, nullptr, nullptr, nullptr},
    {"actionExportGraphicPostScript", "PostScript", "", ":/File/icons/fileexport.png", Plain, nullptr, nullptr, nullptr},
    {"actionQuit", "Quit", "Ctrl+Q", ":/File/icons/exit.png", Plain, nullptr, nullptr, nullptr},
    {"actionEditUndo", "Undo", "Ctrl+Z", ":/Edit/icons/undo.png", Plain, nullptr, nullptr, nullptr},
    {"actionEditRedo", "Redo", "Ctrl+R", ":/Edit/icons/redo.png", Plain, nullptr, nullptr, nullptr},
    {"actionEditCut", "Cut", "Ctrl+X", ":/Edit/icons/editcut.png", Plain, nullptr, nullptr, nullptr},
    {"actionEditCopy", "&Copy", "Ctrl+C", ":/Edit/icons/editcopy.png", Plain, nullptr, nullptr, nullptr},
    {"actionEditPaste", "Paste", "Ctrl+V", ":/Edit/icons/editpaste.png", Plain, nullptr, nullptr, nullptr},
    {"actionEditDelete", "Delete", "Ctrl+D", ":/Edit/icons/editdelete.png", Plain, nullptr, nullptr, nullptr},
    {"actionEditTreeDiagram", "Tree Diagram", "", ":/Edit/icons/view_tree.png", Plain, nullptr, nullptr, nullptr},
    {"actionEditTreeHistory", "Tree History", "", ":/Edit/icons/view_tree.png", Plain, nullptr, nullptr, nullptr},
    {"actionEditSelectAll", "Select All", "Ctrl+A", "", Plain, nullptr, nullptr, nullptr},
    {"actionViewZoomIn", "Zoom In", "Ctrl++", ":/View/icons/viewmag+.png", Plain, nullptr, nullptr, nullptr},
    {"actionViewZoomOut", "Zoom Out", "Ctrl+-", ":/View/icons/viewmag-.png", Plain, nullptr, nullptr, nullptr},
    {"actionViewZoomNormal", "Zoom Normal", "Ctrl+N", ":/View/icons/viewmag1.png", Plain, nullptr, nullptr, nullptr},
    {"actionViewAntialias", "Antialias", "", "", Checkable, nullptr, nullptr, nullptr},
    {"actionViewBSPTree", "BSP Tree", "", "", Checkable, nullptr, nullptr, nullptr},
    {"actionViewUpdateFull", "Full", "", "", Checkable, nullptr, nullptr, nullptr},
    {"actionViewUpdateMinimal", "Minimal", "", "", Checkable, nullptr, nullptr, nullptr},
    {"actionViewUpdateSmart", "Smart", "", "", Checkable, nullptr, nullptr, nullptr},
    {"actionViewUpdateNone", "None", "", "", Checkable, nullptr, nullptr, nullptr},
    {"actionViewUpdateBoundingRect", "Bounding Rect", "", "", Checkable, nullptr, nullptr, nullptr},
    {"actionObjectsSendToBack", "Send to Back", "Ctrl+B", "", Plain, nullptr, nullptr, nullptr},
    {"actionObjectsBringToFront", "Bring to Front", "Ctrl+F", "", Plain, nullptr, nullptr, nullptr},
    {"actionObjectsSendBackwards", "Send Backwards", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionObjectsBringForwards", "Bring Forwards", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionObjectsProperties", "Properties", "Alt+Return", "", Plain, nullptr, nullptr, nullptr},
    {"actionObjectsGroup", "Group", "Ctrl+G", ":/Objects/icons/group.png", Plain, nullptr, "Group Objects Together", nullptr},
    {"actionObjectsUnGroup", "UnGroup", "Ctrl+Shift+G", ":/Objects/icons/ungroup.png", Plain, nullptr, "UnGroup Objects", nullptr},
    {"actionObjectsAlignLeft", "Left", "", ":/Objects/icons/aleft.png", Plain, nullptr, nullptr, nullptr},
    {"actionObjectsAlignCenter", "Center", "", ":/Objects/icons/ahcenter.png", Plain, nullptr, nullptr, nullptr},
    {"actionObjectsAlignRight", "Right", "", ":/Objects/icons/aright.png", Plain, nullptr, nullptr, nullptr},
    {"actionObjectsAlignTop", "Top", "", ":/Objects/icons/atop.png", Plain, nullptr, nullptr, nullptr},
    {"actionObjectsAlignMiddle", "Middle", "", ":/Objects/icons/avcenter.png", Plain, nullptr, nullptr, nullptr},
    {"actionObjectsAlignBottom", "Bottom", "", ":/Objects/icons/abottom.png", Plain, nullptr, nullptr, nullptr},
    {"actionToolsSelection", "Selection", "", ":/Tools/icons/ganttSelect.png", Plain, nullptr, nullptr, nullptr},
    {"actionToolsMove", "Move", "", ":/Tools/icons/move.png", Plain, nullptr, nullptr, nullptr},
    {"actionToolsRotate", "Rotate", "", ":/Tools/icons/rotate.png", Plain, nullptr, nullptr, nullptr},
    {"actionToolsScale", "Scale", "", ":/Tools/icons/pmscale.png", Plain, nullptr, nullptr, nullptr},
    {"actionToolsResetAllTransformations", "Reset All Transformations", "", ":/Tools/icons/editclear.png", Plain, nullptr, nullptr, nullptr},
    {"actionToolsLine", "Line", "", ":/Tools/icons/color_line.png", Plain, nullptr, nullptr, nullptr},
    {"actionToolsMultiLine", "MultiLine", "", ":/Tools/icons/linetool.png", Plain, nullptr, nullptr, nullptr},
    {"actionToolsBezierCurve", "Bezier Curve", "", ":/Tools/icons/beziertool.png", Plain, nullptr, nullptr, nullptr},
    {"actionToolsPolygon", "Polygon", "", ":/Tools/icons/polygontool.png", Plain, nullptr, nullptr, nullptr},
    {"actionToolsRectangle", "Rectangle", "", ":/Tools/icons/recttool.png", Plain, nullptr, nullptr, nullptr},
    {"actionToolsRoundRect", "Round Rectangle", "", ":/Tools/icons/roundrect.png", Plain, nullptr, nullptr, nullptr},
    {"actionToolsCircle", "Circle", "", ":/Tools/icons/pmsphere.png", Plain, nullptr, nullptr, nullptr},
    {"actionToolsTriangle", "Triangle", "", ":/Tools/icons/pmtriangle.png", Plain, nullptr, nullptr, nullptr},
    {"actionToolsText", "Text", "", ":/Tools/icons/text.png", Plain, nullptr, nullptr, nullptr},
    {"actionToolsSvg", "Import SVG", "", ":/Tools/icons/svglogo.png", Plain, "Import SVG", nullptr, "SVG"},
    {"actionToolsPixmap", "Import Pixmap", "", ":/Tools/icons/frame_image.png", Plain, nullptr, nullptr, "Pix"},
    {"actionToolsLink", "Create a Link", "", ":/Tools/icons/link.png", Plain, "Create a Link", nullptr, "Lnk"},
    {"actionToolsLinkArrow", "Create Arrow Link", "", ":/Tools/icons/arrowLink.png", Plain, nullptr, nullptr, nullptr},
    {"actionToolsTransition", "Transition", "", ":/Tools/icons/transition.png", Plain, nullptr, nullptr, nullptr},
    {"actionToolsPlace", "Place", "", ":/Tools/icons/place.png", Plain, nullptr, "", nullptr},
    {"actionToolsTransportationNode", "Transportation Node", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionToolsRelayStation", "RelayStation", "", ":/Tools/icons/relaystation.png", Plain, nullptr, nullptr, nullptr},
    {"actionToolsShellWrapper", "Shell Wrapper", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionToolsSelect", "Select", "", ":/Tools/icons/select.png", Plain, nullptr, nullptr, nullptr},
    {"actionToolsMerge", "Merge", "", ":/Tools/icons/merge.png", Plain, nullptr, nullptr, nullptr},
    {"actionSimulationRun", "Run", "F7", ":/Simulation/icons/run.png", Plain, nullptr, nullptr, nullptr},
    {"actionSimulationBoundedRun", "Bounded Run", "Shift+F7", ":/Simulation/icons/run.png", Plain, nullptr, nullptr, nullptr},
    {"actionSimulationStepByStep", "Step by Step", "F8", ":/Simulation/icons/runprog.png", Plain, nullptr, nullptr, nullptr},
    {"actionSimulationFinished", "Finished", "", ":/Simulation/icons/whatsnext.png", Plain, nullptr, nullptr, nullptr},
    {"actionSimulationCheckGraph", "Check Graph", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionSchedulingAsap", "ASAP", "", "", Checkable, nullptr, nullptr, nullptr},
    {"actionSchedulingPeriodic", "Periodic", "", "", Checkable, nullptr, nullptr, nullptr},
    {"actionSchedulingWeightedAsap", "Weighted ASAP", "", "", Checkable, nullptr, nullptr, nullptr},
    {"actionOptimizationsMEGEqualization", "Equalization", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionOptimizationsMEGEqualizationBufMin", "Equalization w. buffer min.", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionOptimizationsMEGOptimalCapacitySizing", "Optimal Capacity Sizing", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionOptimizationsLIDEqualization", "Equalization", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionOptimizationsLIDEqualizationBufMin", "Equalization w. buffer min.", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionOptimizationsLIDOptimalCapacitySizing", "Optimal Capacity Sizing", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionOptimizationsShowCircuits", "Show circuits list", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionOptimizationsShowSccs", "Show SCCs", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionOptimizationsShowEqualization", "Show Equalization", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionOptimizationsShowCapacitySizing", "Show Capacity Sizing", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionOptimizationsStaticSchedulesCompression", "Static Schedules Compression", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionOptimizationsStaticSchedulesClustering", "Static Schedules Clustering", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionReportSchedulingReport", "Scheduling Report", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionReportSavePDF", "PDF", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionReportSaveRTF", "RTF", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionReportSaveHTML", "HTML", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionReportSaveLaTeX", "LaTeX", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionReportViewPDF", "PDF", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionReportViewRTF", "RTF", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionReportViewHTML", "HTML", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionReportViewLaTeX", "LaTeX", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionHelpAbout", "About", "", ":/Help/icons/documentinfo.png", Plain, nullptr, nullptr, nullptr},
    {"actionHelpManual", "Manual", "F1", ":/Help/icons/help.png", Plain, nullptr, nullptr, nullptr},
    {"actionHelpDevelLog", "Devel Log", "Ctrl+L", "", Plain, nullptr, nullptr, nullptr},
    {"actionHelpFortune", "Fortune", "", ":/Image/icons/pelta_color_64.png", Plain, nullptr, nullptr, nullptr},
    {"actionHelpWeb", "PELTA Web", "", ":/Help/icons/webarchiver.png", Plain, nullptr, nullptr, nullptr},
    {"actionHelpFullWeb", "WEB", "", ":/Help/icons/webarchiver.png", Plain, nullptr, nullptr, nullptr},
    {"actionSchedulingMEGAsap", "ASAP", "", "", Checkable, nullptr, nullptr, nullptr},
    {"actionSchedulingLIDAsap", "ASAP", "", "", Checkable, nullptr, nullptr, nullptr},
    {"actionSchedulingSDFAsap", "ASAP", "", "", Checkable, nullptr, nullptr, nullptr},
    {"actionSchedulingKahnMEGAsap", "ASAP Scheduling", "", "", Checkable, nullptr, nullptr, nullptr},
    {"actionSchedulingSDFPush", "Push", "", "", Checkable, nullptr, nullptr, nullptr},
    {"actionSchedulingSDFSingleAppearance", "Single Appearance", "", "", Checkable, nullptr, nullptr, nullptr},
    {"actionSchedulingMEGSmooth", "Smooth", "", "", Checkable, nullptr, nullptr, nullptr},
    {"actionSimulationForceCapacityInitialization", "Force Capacity Initialization", "", "", Plain, nullptr, nullptr, nullptr},
    {"actionImportMEGXML2", "MEG XML2", "", "", Plain, nullptr, nullptr, nullptr},
};

// Goes from the table to the form, so it finds missing or changed actions. An action that the form
// has and the table lacks shows up in the count test that follows.
TEST_F(MainWindowForm, EveryActionHasItsTextShortcutIconAndFlags)
{
    for (const auto &row : actionRows) {
        SCOPED_TRACE(row.name);
        // The form's actions are direct children of the window. The limit keeps out actions that
        // belong to a menu or toolbar, such as the one that stands for a submenu.
        auto *action = window.findChild<QAction *>(row.name, Qt::FindDirectChildrenOnly);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(row.text));
        // Both sides are key sequences, so the comparison is about the keys and not about how the
        // shortcut is spelled.
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromUtf8(row.shortcut)));
        // Tests the first character, not the pointer: "" means that the action must have no icon.
        if (*row.icon) {
            // QIcon has no comparison operator, so both icons are drawn at 24 pixels and their
            // images compared.
            const QImage expected = QIcon(row.icon).pixmap(24).toImage();
            // If the resource were missing, both sides could be null images, which are equal, and
            // the check would pass without an icon.
            ASSERT_FALSE(expected.isNull());
            EXPECT_EQ(action->icon().pixmap(24).toImage(), expected);
        } else {
            EXPECT_TRUE(action->icon().isNull());
        }
        // The comparison with 0 turns the masked bit into a bool: a Checkable row gives 1 & 1 = 1,
        // so true, and a Disabled row gives 2 & 1 = 0, so false.
        EXPECT_EQ(action->isCheckable(), (row.flags & Checkable) != 0);
        // Holds for the checkable actions as well: the form leaves every one of them unchecked.
        EXPECT_FALSE(action->isChecked());
        // The other way round from the checkable test, because the bit marks the exception: 2 & 2
        // is not 0, so a Disabled row expects isEnabled() to be false.
        EXPECT_EQ(action->isEnabled(), (row.flags & Disabled) == 0);
        // This and the two checks below test the pointer, so an empty string still leads to a
        // comparison.
        if (row.toolTip) {
            EXPECT_EQ(action->toolTip(), row.toolTip);
        }
        if (row.statusTip) {
            EXPECT_EQ(action->statusTip(), row.statusTip);
        }
        if (row.iconText) {
            EXPECT_EQ(action->iconText(), row.iconText);
        }
    }
}

TEST_F(MainWindowForm, Creates152ActionsWith24Shortcuts)
{
    // The empty name matches every action, and the option limits the search to the window's own,
    // as in the lookup by name.
    const auto actions = window.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
    // Together with the table's size on the next line this closes the gap left by the row test: as
    // many actions as rows, and each row found by name, leaves no action without a row. A new
    // action needs a row and a higher number in both lines.
    EXPECT_EQ(actions.size(), 152);
    EXPECT_EQ(std::size(actionRows), 152u);
    int shortcuts = 0;
    for (const auto *action : actions)
        shortcuts += action->shortcut().isEmpty() ? 0 : 1;
    // By menu these are 4 in File, 7 in Edit, 3 in View, 5 in Objects, 3 in Simulation and 2 in
    // Help.
    EXPECT_EQ(shortcuts, 24);
}

TEST_F(MainWindowForm, OnlyCopyCarriesAnAcceleratorMark)
{
    QStringList marked;
    // Menu titles carry marks of their own, such as "&File", but the actions behind them are
    // children of their menus and so are not searched here.
    for (const auto *action : window.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Qt reads & in an action's text as the mark of the mnemonic letter that follows it, as in
        // "&Copy".
        if (action->text().contains('&'))
            marked.append(action->objectName());
    }
    EXPECT_EQ(marked, QStringList{"actionEditCopy"});
}

// Expected title, place and contents of one menu.
struct MenuRow {
    // Object name and key of the row. Titles repeat: "MEG", "LID" and "SDF3" each name two menus,
    // which is why some object names end in a number.
    const char *name;
    // Object name of the QObject parent: the menu bar for the ten top menus, the enclosing menu
    // for a submenu.
    const char *parent;
    // Compared with its & marks. The top menus use ten different letters, F, E, V, O, T, S, C, P,
    // R and H, so each opens with its own Alt key. "S&cheduling" marks its c because "&Simulation"
    // has the S.
    const char *title;
    // Object names in menu order, parted by single spaces, with | between groups. A submenu stands
    // under the name of its QMenu. The string is compared whole, so an extra space fails as surely
    // as a wrong entry.
    const char *entries;
};

// Each submenu has a row of its own besides its name in the parent's entries, so moving one means
// changing its parent field and the entries of both menus.
const MenuRow menuRows[] = {
    {"menuFile", "menubar", "&File", "menuNew actionOpen actionSave actionSave_as actionClose | actionPrint | menuImportSpiritXML | menuExport | actionQuit"},
    {"menuNew", "menuFile", "New", "menuMEG menuLID menuSDF_3 actionKahnMEG"},
    {"menuMEG", "menuNew", "MEG", "actionMEGClassic actionMEGCapacity actionMEGTimed actionMEGTimedCapacity"},
    {"menuLID", "menuNew", "LID", "actionLIDClassic"},
    {"menuSDF_3", "menuNew", "SDF", "actionSDFClassic actionSDFUniform actionSDFClassicCapacity actionSDFUniformCapacity"},
    {"menuImportSpiritXML", "menuFile", "Import", "actionImportSpiritXML actionImportUMLMarteXML actionImportSDF | menuVaxlorSimu_2 menuSDF3_2"},
    {"menuVaxlorSimu_2", "menuImportSpiritXML", "vaxlorSimu", "actionImportMEGXML actionImportMEGCapacityXML | actionImportSDFXML actionImportSDFCapacityXML actionImportUniformSDFXML actionImportUniformSDFCapacityXML | actionImportLIDXML | actionImportKMEGXML"},
    {"menuSDF3_2", "menuImportSpiritXML", "SDF3", "actionImportSDF3SDF actionImportSDF3SDFCapacity actionImportSDF3CSDF actionImportSDF3CSDFCapacity"},
    {"menuExport", "menuFile", "Export", "menuData menuGraphic"},
    {"menuData", "menuExport", "Data", "actionExportDataSpiritXML actionExportDataSpiritXMLComponents actionExportDataUMLMarteXML actionExportDataGraphvizDot actionExportDataCPP | menuVaxlorSimu menuSDF3"},
    {"menuVaxlorSimu", "menuData", "vaxlorSimu", "actionExportDataVaxlorSimuMEG actionExportDataVaxlorSimuMEGCapacity | actionExportDataVaxlorSimuSDF actionExportDataVaxlorSimuSDFCapacity actionExportDataVaxlorSimuUniformSDF actionExportDataVaxlorSimuUniformSDFCapacity | actionExportDataVaxlorSimuLID | actionExportDataVaxlorSimuKMEG"},
    {"menuSDF3", "menuData", "SDF3", "actionExportDataSDF3SDF actionExportDataSDF3SDFCapacity actionExportDataSDF3CSDF actionExportDataSDF3CSDFCapacity"},
    {"menuGraphic", "menuExport", "Graphic", "actionExportGraphicPNG actionExportGraphicPDF actionExportGraphicPostScript"},
    {"menuEdit", "menubar", "&Edit", "actionEditUndo actionEditRedo | actionEditCut actionEditCopy actionEditPaste actionEditDelete | actionEditTreeDiagram actionEditTreeHistory actionEditSelectAll"},
    {"menuView", "menubar", "&View", "actionViewZoomIn actionViewZoomOut actionViewZoomNormal | actionViewAntialias actionViewBSPTree menuView_Update"},
    {"menuView_Update", "menuView", "View Update", "actionViewUpdateFull actionViewUpdateMinimal actionViewUpdateSmart actionViewUpdateNone actionViewUpdateBoundingRect"},
    {"menuObjects", "menubar", "&Objects", "actionObjectsSendToBack actionObjectsBringToFront actionObjectsSendBackwards actionObjectsBringForwards | actionObjectsProperties | actionObjectsGroup actionObjectsUnGroup | menuAlign"},
    {"menuAlign", "menuObjects", "Align", "actionObjectsAlignLeft actionObjectsAlignCenter actionObjectsAlignRight | actionObjectsAlignTop actionObjectsAlignMiddle actionObjectsAlignBottom"},
    {"menu_Tools", "menubar", "&Tools", "actionToolsSelection actionToolsMove actionToolsRotate actionToolsScale actionToolsResetAllTransformations | actionToolsLine actionToolsMultiLine actionToolsBezierCurve actionToolsPolygon | actionToolsRectangle actionToolsRoundRect actionToolsCircle actionToolsTriangle actionToolsText actionToolsSvg actionToolsPixmap actionToolsLink actionToolsLinkArrow | actionToolsTransition actionToolsPlace | actionToolsTransportationNode actionToolsRelayStation actionToolsShellWrapper | actionToolsSelect actionToolsMerge"},
    {"menuSimulation", "menubar", "&Simulation", "actionSimulationRun actionSimulationBoundedRun actionSimulationStepByStep actionSimulationFinished actionSimulationCheckGraph"},
    {"menuScheduling", "menubar", "S&cheduling", "actionSchedulingAsap actionSchedulingPeriodic actionSchedulingWeightedAsap"},
    {"menuOptimizations", "menubar", "O&ptimizations", "menuMEG_2 menuLID_2 | actionOptimizationsShowCircuits actionOptimizationsShowSccs | actionOptimizationsShowEqualization actionOptimizationsShowCapacitySizing | actionOptimizationsStaticSchedulesCompression actionOptimizationsStaticSchedulesClustering"},
    {"menuMEG_2", "menuOptimizations", "MEG", "actionOptimizationsMEGEqualization actionOptimizationsMEGEqualizationBufMin | actionOptimizationsMEGOptimalCapacitySizing"},
    {"menuLID_2", "menuOptimizations", "LID", "actionOptimizationsLIDEqualization actionOptimizationsLIDEqualizationBufMin | actionOptimizationsLIDOptimalCapacitySizing"},
    {"menuReport", "menubar", "&Report", "actionReportSchedulingReport menuSave menuDisplay"},
    {"menuSave", "menuReport", "Save", "actionReportSavePDF actionReportSaveRTF actionReportSaveHTML actionReportSaveLaTeX"},
    {"menuDisplay", "menuReport", "View", "actionReportViewPDF actionReportViewRTF actionReportViewHTML actionReportViewLaTeX"},
    {"menuHelp", "menubar", "&Help", "actionHelpAbout actionHelpManual actionHelpDevelLog actionHelpFortune actionHelpWeb actionHelpFullWeb"},
};

TEST_F(MainWindowForm, MenuBarHoldsTheTenMenusInOrder)
{
    // Read before the window is shown, so this is the geometry stored in the form. The window's
    // layout may give the bar another size later.
    EXPECT_EQ(ui.menubar->geometry(), QRect(0, 0, 1313, 25));
    EXPECT_EQ(entryNames(ui.menubar->actions()),
              "menuFile menuEdit menuView menuObjects menu_Tools menuSimulation menuScheduling "
              "menuOptimizations menuReport menuHelp");
}

TEST_F(MainWindowForm, EveryMenuHasItsTitleParentAndEntries)
{
    // The loop below visits the listed menus and no others, so these two counts are what reveals a
    // menu without a row. Ten of the 28 hang on the menu bar and 18 are submenus.
    EXPECT_EQ(std::size(menuRows), 28u);
    // Searches all levels, unlike the action lookups, because a submenu is a child of its parent
    // menu and not of the window.
    EXPECT_EQ(window.findChildren<QMenu *>().size(), 28);
    for (const auto &row : menuRows) {
        SCOPED_TRACE(row.name);
        auto *menu = window.findChild<QMenu *>(row.name);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), row.title);
        // The parent cannot be null, since findChild reached the menu by going down from the
        // window.
        EXPECT_EQ(menu->parent()->objectName(), row.parent);
        EXPECT_EQ(entryNames(menu->actions()), row.entries);
    }
}

// These are widget properties of the menu, separate from its title, which the table of menus
// expects to be "&File".
TEST_F(MainWindowForm, FileMenuCarriesTheWindowTitleAndIconText)
{
    EXPECT_EQ(ui.menuFile->windowTitle(), "Vaxlor v2");
    EXPECT_EQ(ui.menuFile->windowIconText(), "Vaxlor v2");
}

// Expected title and contents of one toolbar. The titles do not tell the bars apart: toolBarFile
// and toolBar both have the title "toolBar", and toolBarEdit and toolBar_2 share "toolBar_2".
struct ToolBarRow {
    const char *name;
    const char *title;
    // Written as in MenuRow: object names in order, with | between groups.
    const char *entries;
};

// The order of the rows matters here, because the test pairs them with the toolbars by position
// and not by name.
const ToolBarRow toolBarRows[] = {
    {"toolBarFile", "toolBar", "actionOpen actionSave"},
    {"toolBarEdit", "toolBar_2", "actionEditCopy actionEditPaste actionEditCut actionEditDelete | actionEditUndo actionEditRedo"},
    {"toolBarSimulation", "toolBar_3", "actionSimulationRun actionSimulationStepByStep actionSimulationFinished"},
    {"toolBarView", "toolBar_4", "actionViewZoomOut actionViewZoomIn actionViewZoomNormal | actionQuit"},
    {"toolBar_5", "toolBar_5", "actionToolsSelection actionToolsMove actionToolsRotate actionToolsScale actionToolsResetAllTransformations | actionToolsLine actionToolsMultiLine actionToolsBezierCurve | actionToolsRectangle actionToolsRoundRect actionToolsCircle actionToolsTriangle actionToolsPolygon actionToolsText actionToolsSvg actionToolsLink actionToolsLinkArrow actionToolsPixmap"},
    {"toolBar", "toolBar", "actionToolsTransition actionToolsPlace | actionToolsRelayStation actionToolsTransportationNode actionToolsShellWrapper | actionToolsSelect actionToolsMerge"},
    {"toolBar_2", "toolBar_2", "actionObjectsGroup actionObjectsUnGroup | actionObjectsAlignLeft actionObjectsAlignCenter actionObjectsAlignRight | actionObjectsAlignTop actionObjectsAlignMiddle actionObjectsAlignBottom"},
};

TEST_F(MainWindowForm, SevenIconOnlyToolBarsInTheTopAreaInOrder)
{
    // findChildren lists siblings in the order in which they became children of the window, which
    // is the order the rows follow.
    const auto bars = window.findChildren<QToolBar *>();
    // Must hold before the loop, which uses the row index to read from bars.
    ASSERT_EQ(bars.size(), static_cast<qsizetype>(std::size(toolBarRows)));
    for (std::size_t index = 0; index < std::size(toolBarRows); ++index) {
        const auto &row = toolBarRows[index];
        SCOPED_TRACE(row.name);
        const QToolBar *bar = bars[static_cast<qsizetype>(index)];
        EXPECT_EQ(bar->objectName(), row.name);
        EXPECT_EQ(bar->windowTitle(), row.title);
        EXPECT_EQ(entryNames(bar->actions()), row.entries);
        // All seven bars share the top area. The line break checked below is what parts them into
        // two rows.
        EXPECT_EQ(window.toolBarArea(bar), Qt::TopToolBarArea);
        EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
        // True for toolBar_5 alone, the fifth row, which starts a new line in the area.
        // toolBarBreak takes a pointer to non-const, hence the cast; the call changes nothing.
        EXPECT_EQ(window.toolBarBreak(const_cast<QToolBar *>(bar)), bar == ui.toolBar_5);
        EXPECT_TRUE(bar->isEnabled());
    }
    // Checked for this bar only; the table has no column for icon sizes.
    EXPECT_EQ(ui.toolBar->iconSize(), QSize(24, 24));
}

// Checks on the screen what the toolbar break merely asks for: four bars in the first line and
// three in the second.
TEST_F(MainWindowForm, TopAreaShowsTwoRowsWithToolBar5StartingTheSecond)
{
    // The main window's layout places the toolbars when the window is shown. Before that their
    // positions say nothing about rows.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Rows are compared with the first bar of each and not with fixed numbers, since the heights
    // depend on style and font.
    const int firstRow = ui.toolBarFile->y();
    for (const QToolBar *bar : {ui.toolBarEdit, ui.toolBarSimulation, ui.toolBarView})
        EXPECT_EQ(bar->y(), firstRow) << bar->objectName().toStdString();
    const int secondRow = ui.toolBar_5->y();
    EXPECT_GT(secondRow, firstRow);
    // Both rows start at the same left edge, so toolBar_5 is really the first of its line and not
    // just lower than the others.
    EXPECT_EQ(ui.toolBar_5->x(), ui.toolBarFile->x());
    for (const QToolBar *bar : {ui.toolBar, ui.toolBar_2})
        EXPECT_EQ(bar->y(), secondRow) << bar->objectName().toStdString();
}

// The toolbar shows icons only, but a QToolButton without an icon falls back to its text, so these
// two actions stay readable there.
TEST_F(MainWindowForm, ActionsWithoutIconShowAsTextOnTheirToolBar)
{
    for (QAction *action : {ui.actionToolsTransportationNode, ui.actionToolsShellWrapper}) {
        // The bar creates a widget for each of its actions. The cast gives null both for an action
        // that is not on the bar and for a widget that is no tool button, and the next check
        // catches either.
        auto *button = qobject_cast<QToolButton *>(ui.toolBar->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->icon().isNull());
        // A tool button takes its label from the action's icon text, which QAction derives from
        // the text by dropping mnemonic marks. Neither text has a mark, so the two are equal.
        EXPECT_EQ(button->text(), action->text());
    }
}

TEST_F(MainWindowForm, NineActionsStandInNoMenuAndNoToolBar)
{
    QStringList unplaced;
    for (const auto *action : window.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
        // associatedObjects() lists the menus, toolbars and other objects an action was added to.
        // Having the window as parent does not count, so an empty list means that the user cannot
        // reach the action from any of them.
        if (action->associatedObjects().isEmpty())
            unplaced.append(action->objectName());
    }
    unplaced.sort();
    // The same nine actions close the table of action rows. One that gets a place in a menu has to
    // leave this list and appear in that menu's entries.
    QStringList expected{"actionSchedulingMEGAsap", "actionSchedulingLIDAsap", "actionSchedulingSDFAsap",
                         "actionSchedulingKahnMEGAsap", "actionSchedulingSDFPush",
                         "actionSchedulingSDFSingleAppearance", "actionSchedulingMEGSmooth",
                         "actionSimulationForceCapacityInitialization", "actionImportMEGXML2"};
    // Both lists are sorted, so neither the order of creation nor the order written here matters.
    expected.sort();
    EXPECT_EQ(unplaced, expected);
}

// Presses real keys for ten of the 24 shortcuts, which the table test merely compares as values.
TEST_F(MainWindowForm, ShortcutsTriggerTheirActions)
{
    // Includes keys that many programs use otherwise: here Ctrl+N sets the normal zoom, Ctrl+R
    // means redo, Ctrl+D deletes and Ctrl+F brings to the front.
    const std::pair<const char *, QAction *> cases[] = {
        {"Ctrl+N", ui.actionViewZoomNormal},   {"Ctrl+R", ui.actionEditRedo},
        {"Ctrl+D", ui.actionEditDelete},       {"Ctrl+F", ui.actionObjectsBringToFront},
        {"Ctrl+B", ui.actionObjectsSendToBack}, {"Ctrl+F4", ui.actionClose},
        {"Alt+Return", ui.actionObjectsProperties}, {"Ctrl+Shift+G", ui.actionObjectsUnGroup},
        {"Shift+F7", ui.actionSimulationBoundedRun}, {"Ctrl++", ui.actionViewZoomIn},
    };
    window.show();
    // Action shortcuts work within the active window by default, so the test asks for activation
    // and waits for it. Without it the key presses would have no effect, and the fatal check ends
    // the test before the loop.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const auto &[keys, action] : cases) {
        SCOPED_TRACE(keys);
        // A new spy for each case, so every count starts at 0.
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::keySequence(&window, QKeySequence(keys));
        // Exactly one: 0 would mean that the key does not reach the action, or that another action
        // claims the same keys, since Qt triggers neither when a shortcut is ambiguous.
        EXPECT_EQ(triggered.size(), 1);
    }
}

TEST_F(MainWindowForm, CsdfEntriesAreGreyedOutAndCannotBeTriggered)
{
    // The four rows marked Disabled in the action table, two in the import and two in the export
    // menu.
    for (QAction *action : {ui.actionImportSDF3CSDF, ui.actionImportSDF3CSDFCapacity,
                            ui.actionExportDataSDF3CSDF, ui.actionExportDataSDF3CSDFCapacity}) {
        SCOPED_TRACE(action->objectName().toStdString());
        QSignalSpy triggered(action, &QAction::triggered);
        // trigger() has no effect on a disabled action, so the signal must not come. No window
        // needs to be shown, as this does not go through a menu or a key.
        action->trigger();
        EXPECT_EQ(triggered.size(), 0);
    }
}

// Builds its own window instead of using the fixture, because the translator has to be there
// before setupUi asks for the texts.
TEST(MainWindowFormTexts, EveryTextGoesThroughTranslationInTheFormsContext)
{
    // Declared first, so that it exists while setupUi runs and outlives the window.
    vaxlor::test::RecordingTranslator translator;
    QMainWindow window;
    Ui_MainWindow ui;
    ui.setupUi(&window);
    // An exact set: a text requested under a second context would fail here, even if all the
    // others use the right one.
    EXPECT_EQ(translator.applicationContexts(), QSet<QString>{"MainWindow"});
    const QStringList texts = vaxlor::test::userTexts(&window);
    // Shows that texts were really collected. With an empty list the loop below would pass without
    // checking anything.
    EXPECT_GT(texts.size(), 200);
    for (const QString &text : texts)
        EXPECT_TRUE(translator.recorded("MainWindow", text)) << text.toStdString();
    // The status tips, tooltips and icon texts given in the action table are asked for one by one,
    // so they are checked whether or not userTexts lists them. The empty status tip of
    // actionToolsPlace is left out.
    for (const char *tip : {"Group Objects Together", "UnGroup Objects", "Import SVG", "Create a Link", "SVG", "Pix", "Lnk"})
        EXPECT_TRUE(translator.recorded("MainWindow", tip)) << tip;
}

} // namespace
