// Check Graph, the Optimizations and Report menus, and their result dialogs.

#include "app/MainWindow.h"

#include <QStandardItemModel>

void MainWindow::onMenuSimulationCheckGraph()
{
    unsupportedCommand(QStringLiteral("onMenuSimulationCheckGraph()\n"));
}

void MainWindow::onMenuOptimizationsMEGEqualization()
{
    unsupportedCommand(QStringLiteral("onMenuOptimizationsMEGEqualization()\n"));
}

void MainWindow::onMenuOptimizationsMEGEqualizationBufMin()
{
    unsupportedCommand(QStringLiteral("onMenuOptimizationsMEGEqualizationBufMin()\n"));
}

void MainWindow::onMenuOptimizationsMEGOptimalCapacitySizing()
{
    unsupportedCommand(QStringLiteral("onMenuOptimizationsMEGOptimalCapacitySizing()\n"));
}

void MainWindow::onMenuOptimizationsLIDEqualization()
{
    unsupportedCommand(QStringLiteral("onMenuOptimizationsLIDEqualization()\n"));
}

void MainWindow::onMenuOptimizationsLIDEqualizationBufMin()
{
    unsupportedCommand(QStringLiteral("onMenuOptimizationsLIDEqualizationBufMin()\n"));
}

void MainWindow::onMenuOptimizationsLIDOptimalCapacitySizing()
{
    unsupportedCommand(QStringLiteral("onMenuOptimizationsLIDOptimalCapacitySizing()\n"));
}

void MainWindow::onMenuOptimizationsShowCircuits()
{
    unsupportedCommand(QStringLiteral("onMenuOptimizationsShowCircuits()\n"));
}

void MainWindow::onMenuOptimizationsShowSccs()
{
    unsupportedCommand(QStringLiteral("onMenuOptimizationsShowSccs()\n"));
}

void MainWindow::onMenuOptimizationsShowEqualization()
{
    unsupportedCommand(QStringLiteral("onMenuOptimizationsShowEqualization()\n"));
}

void MainWindow::onMenuOptimizationsShowCapacitySizing()
{
    unsupportedCommand(QStringLiteral("onMenuOptimizationsShowCapacitySizing()\n"));
}

void MainWindow::onMenuOptimizationsStaticSchedulesCompression()
{
    unsupportedCommand(QStringLiteral("onMenuOptimizationsStaticSchedulesCompression()\n"));
}

void MainWindow::onMenuOptimizationsStaticSchedulesClustering()
{
    unsupportedCommand(QStringLiteral("onMenuOptimizationsStaticSchedulesClustering()\n"));
}

void MainWindow::onMenuReportSchedulingReport()
{
    unsupportedCommand(QStringLiteral("onMenuReportSchedulingReport()\n"));
}

void MainWindow::onMenuReportSavePDF()
{
    unsupportedCommand(QStringLiteral("onMenuReportSavePDF()\n"));
}

void MainWindow::onMenuReportSaveRTF()
{
    unsupportedCommand(QStringLiteral("onMenuReportSaveRTF()\n"));
}

void MainWindow::onMenuReportSaveHTML()
{
    unsupportedCommand(QStringLiteral("onMenuReportSaveHTML()\n"));
}

void MainWindow::onMenuReportSaveLaTeX()
{
    unsupportedCommand(QStringLiteral("onMenuReportSaveLaTeX()\n"));
}

void MainWindow::onMenuReportViewPDF()
{
    unsupportedCommand(QStringLiteral("onMenuReportViewPDF()\n"));
}

void MainWindow::onMenuReportViewRTF()
{
    unsupportedCommand(QStringLiteral("onMenuReportViewRTF()\n"));
}

void MainWindow::onMenuReportViewHTML()
{
    unsupportedCommand(QStringLiteral("onMenuReportViewHTML()\n"));
}

void MainWindow::onMenuReportViewLaTeX()
{
    unsupportedCommand(QStringLiteral("onMenuReportViewLaTeX()\n"));
}

void MainWindow::printCheckGraph()
{
    notSupported();
}

void MainWindow::saveTxtCheckGraph()
{
    notSupported();
}

void MainWindow::saveHtmlCheckGraph()
{
    notSupported();
}

void MainWindow::savePdfCheckGraph()
{
    notSupported();
}

void MainWindow::savePsCheckGraph()
{
    notSupported();
}

void MainWindow::printReport()
{
    notSupported();
}

void MainWindow::saveTxtReport()
{
    notSupported();
}

void MainWindow::saveHtmlReport()
{
    notSupported();
}

void MainWindow::savePdfReport()
{
    notSupported();
}

void MainWindow::savePsReport()
{
    notSupported();
}

void MainWindow::setupCheckGraphDialog()
{
    connect(uiCheckGraphDialog.pdfButton, &QPushButton::clicked, this, &MainWindow::savePdfCheckGraph);
    connect(uiCheckGraphDialog.psButton, &QPushButton::clicked, this, &MainWindow::savePsCheckGraph);
    connect(uiCheckGraphDialog.htmlButton, &QPushButton::clicked, this, &MainWindow::saveHtmlCheckGraph);
    connect(uiCheckGraphDialog.txtButton, &QPushButton::clicked, this, &MainWindow::saveTxtCheckGraph);
    connect(uiCheckGraphDialog.printButton, &QPushButton::clicked, this, &MainWindow::printCheckGraph);
}

void MainWindow::setupReportDialog()
{
    connect(uiReportDialog.pdfButton, &QPushButton::clicked, this, &MainWindow::savePdfReport);
    connect(uiReportDialog.psButton, &QPushButton::clicked, this, &MainWindow::savePsReport);
    connect(uiReportDialog.htmlButton, &QPushButton::clicked, this, &MainWindow::saveHtmlReport);
    connect(uiReportDialog.txtButton, &QPushButton::clicked, this, &MainWindow::saveTxtReport);
    connect(uiReportDialog.printButton, &QPushButton::clicked, this, &MainWindow::printReport);
}

void MainWindow::setupCircuitsList()
{
    _circuitsModel = new QStandardItemModel(0, 4);
    connect(uiCircuitsDialog.table, &QTableView::clicked, this, &MainWindow::clickedListCircuits);
    connect(uiCircuitsDialog.table, &QTableView::activated, this, &MainWindow::clickedListCircuits);
    setCircuitsListHeaders();
}

void MainWindow::setCircuitsListHeaders()
{
    setHeaders(*_circuitsModel, {tr("Circuit"), tr("Throughput"), tr("Critical"), tr("Deadlock")});
    uiCircuitsDialog.table->setModel(_circuitsModel);
}

void MainWindow::setupSccsList()
{
    _sccsModel = new QStandardItemModel(0, 2);
    connect(uiSccsDialog.table, &QTableView::clicked, this, &MainWindow::clickedListSccs);
    connect(uiSccsDialog.table, &QTableView::activated, this, &MainWindow::clickedListSccs);
    setSccsListHeaders();
}

void MainWindow::setSccsListHeaders()
{
    setHeaders(*_sccsModel, {tr("Nodes"), tr("SCC index")});
    uiSccsDialog.table->setModel(_sccsModel);
}

void MainWindow::setupStaticSchedulesClusteringList()
{
    _staticSchedulesClusteringModel = new QStandardItemModel(0, 10);
    connect(uiStaticSchedulesClustering.table, &QTableView::clicked, this,
            &MainWindow::clickedListStaticSchedulesClustering);
    connect(uiStaticSchedulesClustering.table, &QTableView::activated, this,
            &MainWindow::clickedListStaticSchedulesClustering);
    setStaticSchedulesClusteringHeaders();
}

void MainWindow::setStaticSchedulesClusteringHeaders()
{
    setHeaders(*_staticSchedulesClusteringModel,
               {tr("Nodes"), tr("Initial Compression"), tr("Only Period Clustering"), tr("@ Node Index"),
                tr("Initial and Period Clustering"), tr("@ Node Index"), tr("+ Period Clustering"),
                tr("@ Node Index"), tr("+ Depth Transformation"), tr("@ Node Index")});
    uiStaticSchedulesClustering.table->setModel(_staticSchedulesClusteringModel);
}

void MainWindow::setHeaders(QStandardItemModel &model, const QStringList &headers)
{
    model.clear();
    model.setColumnCount(headers.size());
    for (int column = 0; column < headers.size(); ++column)
        model.setHeaderData(column, Qt::Horizontal, headers.at(column), Qt::EditRole);
}

void MainWindow::clickedListCircuits(const QModelIndex &)
{
    // The table gets its rows with the circuits view.
}

void MainWindow::clickedListSccs(const QModelIndex &)
{
    // The table gets its rows with the SCC view.
}

void MainWindow::clickedListStaticSchedulesClustering(const QModelIndex &)
{
    // The table gets its rows with the clustering view.
}
