#ifndef VAXLOR_EDITOR_WIZARD_ENDPAGE2_H
#define VAXLOR_EDITOR_WIZARD_ENDPAGE2_H

#include <QWizardPage>

class IPXACT_Wizard;
class QPushButton;

/// The IP-XACT wizard's last page: builds the first design of the files
/// read as the kind chosen on the model page and writes it as an
/// intermediate library graph file in the working directory.
///
/// Every press starts from no graph; on success the wizard holds exactly
/// the graph that the file holds, and on any failure it holds none, so the
/// import never reads a stale or partial file.
class EndPage2 : public QWizardPage {
    Q_OBJECT
public:
    explicit EndPage2(QWidget *parent = nullptr);

    int nextId() const override;
    QPushButton *legacyButton() const { return _legacyButton; }
    QPushButton *vaxlorButton() const { return _vaxlorButton; }

public slots:
    /// Builds from the wires of the design alone.
    void generate();
    /// Builds from the vendor extensions of the components as well.
    void generate2();

private:
    enum class Builders { Legacy, VendorExtensions };

    void generateGraph(Builders builders);
    /// Writes a built graph and hands it to the wizard, or reports why not.
    template <typename G>
    void keep(IPXACT_Wizard &owner, G *&member, G *graph, const char *slot);

    QPushButton *_legacyButton;
    QPushButton *_vaxlorButton;
};

#endif
