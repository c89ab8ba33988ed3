/*
 * Turns the first design held by the wizard's parser into a graph of the kind checked on the model
 * page, writes it to a file and leaves it in the wizard. Both buttons end in generateGraph, which
 * clears the previous result, stops at dangling references and picks a builder by kind and button.
 * The built graph then goes to keep, which either stores it in the wizard with its file name or
 * deletes it and tells the user. The files must have been checked beforehand, since this page
 * reads from the parser and never fills it.
 */
#include "wizard/EndPage2.h"

#include "archive/GraphFile.h"
#include "common/AtomicSave.h"
#include "common/Prompts.h"
#include "common/ReasonList.h"
#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphTraits.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "model/NodeMG.h"
#include "model/NodeMGCapacity.h"
#include "model/NodeSDF.h"
#include "model/NodeSDFCapacity.h"
#include "model/NodeUniformSDF.h"
#include "model/NodeUniformSDFCapacity.h"
#include "model/Place.h"
#include "model/PlaceCapacity.h"
#include "wizard/BuiltGraph.h"
#include "wizard/IPXACTGraphBuilder.h"
#include "wizard/IPXACTModelInference.h"
#include "wizard/IPXACT_Wizard.h"
#include "wizard/ModelPage.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <iostream>
#include <string>
#include <vector>

namespace {

/// The wire-based builder of a place-based kind, on design 0.
template <typename G>
G *legacyGraph(const IPXACT_Parser &parser)
{
    using Traits = GraphTraits<G>;
    // The null pointers only select the template arguments of getGraph, whose pointer parameters
    // are unnamed and never read. The last argument is the design index.
    return parser.getGraph(static_cast<G *>(nullptr), static_cast<typename Traits::Node *>(nullptr),
                           static_cast<typename Traits::Arc *>(nullptr), 0);
}

} // namespace

EndPage2::EndPage2(QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("Finished import of IPXACT files"));
    _legacyButton = new QPushButton(tr("&Generate Legacy"));
    _vaxlorButton = new QPushButton(tr("&Generate from Vaxlor IPXACT"));
    connect(_legacyButton, &QPushButton::clicked, this, &EndPage2::generate);
    connect(_vaxlorButton, &QPushButton::clicked, this, &EndPage2::generate2);
    auto *layout = new QVBoxLayout;
    layout->addWidget(_vaxlorButton);
    layout->addWidget(_legacyButton);
    setLayout(layout);
}

int EndPage2::nextId() const
{
    // QWizard takes -1 to mean that no page follows, which makes this page a final one.
    return -1;
}

void EndPage2::generate()
{
    generateGraph(Builders::Legacy);
}

void EndPage2::generate2()
{
    generateGraph(Builders::VendorExtensions);
}

void EndPage2::generateGraph(Builders builders)
{
    const bool legacy = builders == Builders::Legacy;
    // Names the slot in the console messages, so that the two buttons can be told apart there.
    const char *slot = legacy ? "void EndPage::generate()" : "void EndPage::generate2()";
    auto *owner = qobject_cast<IPXACT_Wizard *>(wizard());
    if (!owner) {
        std::cerr << "Issue in " << slot << "  " << std::endl;
        return;
    }
    const auto *models = qobject_cast<const ModelPage *>(owner->page(IPXACT_Wizard::ModelPageId));
    if (!models) {
        std::cerr << "Issue in " << slot << " --> no model page " << std::endl;
        return;
    }
    // Clearing comes before the reference check and the build, so when either fails, no graph or
    // file name of an earlier press is left. It also frees the old graph before keep overwrites a
    // member pointer.
    owner->clearGenerated();
    const IPXACT_Parser &parser = owner->parser();
    // The builders pass over what a reference does not find: the graph would
    // lack nodes or arcs that the design holds.
    const std::vector<std::string> dangling = parser.danglingReferences(0);
    // A single dangling reference is enough to stop here, before any builder runs, so there is no
    // graph to free on this path.
    if (!dangling.empty()) {
        Prompts::current().warning(this, tr("Import from IPXACT"),
                                   tr("No graph was created from the first design: ") + referencesNamingNothing(dangling));
        return;
    }
    // The button checked now decides, not the kind that the check inferred; that one only matters
    // if the user took the suggestion. Each case pairs a kind with its wizard member and its two
    // builders. With MG checked, generate() builds through legacyGraph and generate2() through
    // getMG_NEW(0), and both results go to _graphMG.
    switch (models->checkedKind()) {
    case WizardKind::MG:
        return keep(*owner, owner->_graphMG, legacy ? legacyGraph<GraphMG>(parser) : parser.getMG_NEW(0), slot);
    case WizardKind::MGCapacity:
        return keep(*owner, owner->_graphMGCapacity,
                    legacy ? legacyGraph<GraphMGCapacity>(parser) : parser.getMGCapacity_NEW(0), slot);
    case WizardKind::SDF:
        return keep(*owner, owner->_graphSDF, legacy ? legacyGraph<GraphSDF>(parser) : parser.getSDF_NEW(0), slot);
    case WizardKind::SDFCapacity:
        return keep(*owner, owner->_graphSDFCapacity,
                    legacy ? legacyGraph<GraphSDFCapacity>(parser) : parser.getSDFCapacity_NEW(0), slot);
    case WizardKind::UniformSDF:
        return keep(*owner, owner->_graphUniformSDF,
                    legacy ? legacyGraph<GraphUniformSDF>(parser) : parser.getUniformSDF_NEW(0), slot);
    case WizardKind::UniformSDFCapacity:
        return keep(*owner, owner->_graphUniformSDFCapacity,
                    legacy ? legacyGraph<GraphUniformSDFCapacity>(parser) : parser.getUniformSDFCapacity_NEW(0),
                    slot);
    // LID and KMEG have wire-based builders of their own in the parser, so these two cases do not
    // go through legacyGraph.
    case WizardKind::LID:
        return keep(*owner, owner->_graphLID, legacy ? parser.getLID(0) : parser.getLID_NEW(0), slot);
    case WizardKind::KMEG:
        return keep(*owner, owner->_graphKMEG, legacy ? parser.getKMEG(0) : parser.getKMEG_NEW(0), slot);
    // Reached when no radio button is checked, as checkedKind then returns WizardKind::None.
    default:
        std::cerr << "Issue in " << slot << " --> creation of graph failed" << std::endl;
        Prompts::current().warning(this, tr("Import from IPXACT"),
                                   tr("No model of computation is chosen: no graph was created."));
    }
}

// Owns the graph from the call on, until it is stored in the member or deleted. The member is
// passed by reference so that the wizard's own pointer is set, and its type G also selects the
// file name and the root kind to write.
template <typename G>
void EndPage2::keep(IPXACT_Wizard &owner, G *&member, G *graph, const char *slot)
{
    // With design index 0, getGraph returns null only if the parser holds no designs, which is
    // what a press without an earlier check leads to. The message therefore depends on whether the
    // list is empty.
    if (!graph) {
        std::cerr << "Issue in " << slot << " --> creation of graph failed" << std::endl;
        // The builders refuse only a design that is not there.
        const QString reason = owner.parser().designs.empty()
                                   ? tr("No IP-XACT design has been read: add the files of a design and check "
                                        "them on the earlier pages first. No graph was created.")
                                   : tr("The first design could not be built as the chosen model of computation. "
                                        "No graph was created.");
        Prompts::current().warning(this, tr("Import from IPXACT"), reason);
        return;
    }
    const char *fileName = GraphTraits<G>::wizardFile;
    const QString name = QString::fromLatin1(fileName);
    std::string error;
    if (!GraphFile::write(*graph, name, GraphFile::kindRoot<G>(), error)) {
        std::cerr << error << std::endl;
        // Nobody else knows the graph yet, so it has to be freed here. Deleting the graph alone
        // would leave its nodes and arcs behind.
        deleteBuiltGraph(graph);
        Prompts::current().warning(this, tr("Import from IPXACT"),
                                   AtomicSave::failureText(name, QString::fromStdString(error)));
        return;
    }
    // Handed over only once the file is written, so a graph held by the wizard has its file, and
    // clearGenerated frees it from now on.
    member = graph;
    owner._generatedFile = fileName;
    Prompts::current().warning(this, tr("Import from IPXACT"), tr("A vaxlorSimu file has been created: ") + name);
}
