#ifndef VAXLOR_EDITOR_WIZARD_IPXACT_WIZARD_H
#define VAXLOR_EDITOR_WIZARD_IPXACT_WIZARD_H

#include "model/GraphClasses.h"
#include "readers/IPXACT_Parser.h"

#include <QPixmap>
#include <QWizard>

#include <memory>
#include <string>
#include <vector>

/// The five-page wizard of File > Import > IP-XACT: the user adds IP-XACT
/// files, has them read and checked, picks a graph kind (the wizard can
/// suggest one) and generates it. A generation writes the graph as an
/// intermediate library graph file in the working directory, which the
/// import command reads once the wizard is finished.
///
/// The pages share the state below through `QWizardPage::wizard()`.
class IPXACT_Wizard : public QWizard {
    Q_OBJECT
public:
    enum PageId { IntroPageId = 0, FilePageId, CheckPageId, ModelPageId, EndPageId };

    explicit IPXACT_Wizard(QWidget *parent = nullptr);
    ~IPXACT_Wizard() override;

    /// Replaces the reader by an empty one: the reader appends records to
    /// what it holds, so a second check on the same reader would count
    /// every component twice.
    IPXACT_Parser &freshParser();
    /// The logo and watermark.
    static QPixmap picture();
    IPXACT_Parser &parser() const { return *_parser; }
    /// Deletes every graph generated so far together with its nodes and
    /// arcs, and forgets the generated file.
    void clearGenerated();

    std::unique_ptr<IPXACT_Parser> _parser;
    /// The chosen files in the order they were added, as the system names them.
    std::vector<std::string> _files;
    /// The intermediate graph file holding the generated graph; empty when
    /// none is held.
    std::string _generatedFile;
    // The graph of the last generation; at most one is set. The wizard owns
    // it with its nodes and arcs.
    GraphMG *_graphMG = nullptr;
    GraphMGCapacity *_graphMGCapacity = nullptr;
    GraphSDF *_graphSDF = nullptr;
    GraphUniformSDF *_graphUniformSDF = nullptr;
    GraphSDFCapacity *_graphSDFCapacity = nullptr;
    GraphUniformSDFCapacity *_graphUniformSDFCapacity = nullptr;
    GraphLID *_graphLID = nullptr;
    GraphKMEG *_graphKMEG = nullptr;
    /// The kind the last check inferred (a WizardKind).
    int _kind = 0;

public slots:
    void showHelp();
};

#endif
