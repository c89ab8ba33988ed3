/*
 * Lifts inherited members of MainWindow to public through using-declarations, which copy nothing:
 * a test reads and changes the very dialogs, models and flags that the window works with. The few
 * members of its own build on that access, comparing the scene with the saved drawing, draining
 * the developer log and answering the window's question about the web engine from a flag. Set that
 * flag before the call that may start the engine.
 */
#ifndef VAXLOR_TESTS_EDITOR_SUPPORT_MAINWINDOWPROBE_H
#define VAXLOR_TESTS_EDITOR_SUPPORT_MAINWINDOWPROBE_H

#include "app/MainWindow.h"

#include <QTextEdit>

namespace vaxlor::test {

/// The main window with its members and commands open to tests.
class MainWindowProbe : public MainWindow {
public:
    using MainWindow::clearTreeDiagramEntries;
    using MainWindow::copyItem;
    using MainWindow::createStatusLabel;
    using MainWindow::log;
    using MainWindow::nextFortune;
    using MainWindow::notSupported;
    using MainWindow::teardown;
    using MainWindow::writeExport;
    using MainWindow::webDialogForm;

    using MainWindow::clickedListCircuits;
    using MainWindow::clickedListSccs;
    using MainWindow::clickedListStaticSchedulesClustering;

    using MainWindow::_aboutDialog;
    using MainWindow::_capacitySizing;
    using MainWindow::_checkGraphDialog;
    using MainWindow::_circuitsDialog;
    using MainWindow::_circuitsModel;
    using MainWindow::_copiedDiagramItems;
    using MainWindow::_copiedItems;
    using MainWindow::_develLogDialog;
    using MainWindow::_fortuneDialog;
    using MainWindow::_manualDialog;
    using MainWindow::_reportDialog;
    using MainWindow::_savedBrushes;
    using MainWindow::_savedDrawing;
    using MainWindow::_scene;
    using MainWindow::_sccsDialog;
    using MainWindow::_sccsModel;
    using MainWindow::_simulationPrepared;
    using MainWindow::_statusLabel;
    using MainWindow::_staticSchedulesClusteringDialog;
    using MainWindow::_staticSchedulesClusteringModel;
    using MainWindow::_treeDialog;
    using MainWindow::_treeDiagramModel;
    using MainWindow::_treeHistoryDialog;
    using MainWindow::_treeHistoryModel;
    using MainWindow::_webDialog;
    using MainWindow::historyPtr;
    using MainWindow::scheduleNodeItems;
    using MainWindow::ui;
    using MainWindow::uiCheckGraphDialog;
    using MainWindow::uiCircuitsDialog;
    using MainWindow::uiDevelLogDialog;
    using MainWindow::uiFortuneDialog;
    using MainWindow::uiManualDialog;
    using MainWindow::uiReportDialog;
    using MainWindow::uiStaticSchedulesClustering;
    using MainWindow::uiTreeDialog;
    using MainWindow::uiTreeHistoryDialog;
    using MainWindow::uiWebDialog;

    /// Whether the web engine may start; a test decides.
    bool webEngineAllowed = true;

    /// Whether Close, New, Open or an import would ask before dropping the drawing.
    bool drawingChanged() { return _scene && _savedDrawing.changed(*_scene); }

    /// The developer log's text, then empties it.
    QString takeLog()
    {
        // Plain text drops the browser's formatting, so a test compares only the words. It is
        // copied before the browser is emptied.
        const QString text = uiDevelLogDialog.textBrowser->toPlainText();
        // Makes the next call return only what was logged since this one; with nothing logged in
        // between, it returns an empty string.
        uiDevelLogDialog.textBrowser->clear();
        return text;
    }

protected:
    // Replaces the window's own check once the probe is constructed. A call made inside
    // MainWindow's constructor would still reach MainWindow's version, because the derived part
    // does not exist yet.
    bool webEngineCanStart() const override { return webEngineAllowed; }
};

} // namespace vaxlor::test

#endif
