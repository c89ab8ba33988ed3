#ifndef VAXLOR_EDITOR_WIZARD_MODELPAGE_H
#define VAXLOR_EDITOR_WIZARD_MODELPAGE_H

#include <QWizardPage>

#include <array>

class QPushButton;
class QRadioButton;

/// The IP-XACT wizard's page where the user picks the graph kind to build,
/// one radio button per kind; the wizard can mark the kind it inferred.
class ModelPage : public QWizardPage {
    Q_OBJECT
public:
    explicit ModelPage(QWidget *parent = nullptr);

    int nextId() const override;
    QPushButton *suggestButton() const { return _suggestButton; }
    /// The radio button of a WizardKind; null for None or an unknown code.
    QRadioButton *button(int kind) const;
    /// The WizardKind of the first checked button in page order, or None.
    int checkedKind() const;

public slots:
    /// Checks the button of the kind the last check inferred and marks it
    /// as recommended; nothing when nothing was inferred.
    void updateKind();

private:
    static constexpr std::size_t kindCount = 8;
    std::array<QRadioButton *, kindCount> _buttons;
    QPushButton *_suggestButton;
};

#endif
