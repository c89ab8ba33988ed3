/*
 * Sets up the five pages and holds what they share: the parser, the file list, the inferred kind
 * and the generated graph. The file page fills the list, the check page replaces and fills the
 * parser, and the last page builds a graph from it. Graphs are held by raw pointers, so
 * clearGenerated must run before a new one is stored and when the wizard goes.
 */
#include "wizard/IPXACT_Wizard.h"

#include "common/Prompts.h"
#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "wizard/BuiltGraph.h"
#include "wizard/CheckPage.h"
#include "wizard/EndPage2.h"
#include "wizard/FilePage.h"
#include "wizard/IntroPage.h"
#include "wizard/ModelPage.h"

// A parser exists from the start, so parser() can be dereferenced even if no check has run; it
// then simply holds no designs.
IPXACT_Wizard::IPXACT_Wizard(QWidget *parent) : QWizard(parent), _parser(std::make_unique<IPXACT_Parser>())
{
    // The wizard takes ownership of the pages. The ids matter beyond this list, as each page names
    // its successor by id in nextId.
    setPage(IntroPageId, new IntroPage);
    setPage(FilePageId, new FilePage);
    setPage(CheckPageId, new CheckPage);
    setPage(ModelPageId, new ModelPage);
    setPage(EndPageId, new EndPage2);
    setStartId(IntroPageId);
    setOption(QWizard::HaveHelpButton, true);
    setPixmap(QWizard::LogoPixmap, picture());
    connect(this, &QWizard::helpRequested, this, &IPXACT_Wizard::showHelp);
    setWindowTitle(tr("IPXACT Wizard"));
}

IPXACT_Wizard::~IPXACT_Wizard()
{
    clearGenerated();
}

QPixmap IPXACT_Wizard::picture()
{
    // Looked up in the working directory, beside the intermediate graph
    // files, rather than compiled in: it is optional, and a missing file
    // gives an empty picture.
    return QPixmap(QStringLiteral("./images/SpiritIPXACT.png"));
}

// References obtained earlier from parser() or from this method dangle after the call, so they
// must be fetched again rather than stored.
IPXACT_Parser &IPXACT_Wizard::freshParser()
{
    // The old reader goes first, so its documents are freed before the new
    // reader parses the files again.
    _parser.reset();
    _parser = std::make_unique<IPXACT_Parser>();
    return *_parser;
}

// Can be called at any time and repeatedly: deleteBuiltGraph skips null pointers and nulls those
// it has freed. A new graph member needs its line here, or its graph would leak.
void IPXACT_Wizard::clearGenerated()
{
    deleteBuiltGraph(_graphMG);
    deleteBuiltGraph(_graphMGCapacity);
    deleteBuiltGraph(_graphSDF);
    deleteBuiltGraph(_graphUniformSDF);
    deleteBuiltGraph(_graphSDFCapacity);
    deleteBuiltGraph(_graphUniformSDFCapacity);
    deleteBuiltGraph(_graphLID);
    deleteBuiltGraph(_graphKMEG);
    _generatedFile.clear();
}

void IPXACT_Wizard::showHelp()
{
    QString message;
    switch (currentId()) {
    case IntroPageId:
        message = tr("Intro");
        break;
    case FilePageId:
        message = tr("Files");
        break;
    case CheckPageId:
        message = tr("Check");
        break;
    case ModelPageId:
        message = tr("Model");
        break;
    case EndPageId:
        message = tr("End");
        break;
    // With no current page the id is -1, and the help box comes up with an empty message.
    default:
        break;
    }
    Prompts::current().information(this, tr("IPXACT Wizard Help"), message);
}
