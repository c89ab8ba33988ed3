/*
 * Offers one radio button for each graph kind and reports which is checked; the last page builds
 * that kind. A table ties each button to its kind and labels, and the methods find their way
 * between button and kind by the shared index. The suggest button checks the kind that the last
 * check inferred, but the user may still choose another.
 */
#include "wizard/ModelPage.h"

#include "wizard/IPXACTModelInference.h"
#include "wizard/IPXACT_Wizard.h"

#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iostream>

namespace {

// One row of the button table. The texts are only marked for translation in it and are translated
// by tr() when a button gets its label, because the table is a compile-time constant.
struct KindButton {
    int kind;
    const char *text;
    // The label that replaces the plain one when updateKind suggests this kind.
    const char *recommended;
};

/// The buttons in page order.
constexpr KindButton kindButtons[] = {
    {WizardKind::MG, QT_TRANSLATE_NOOP("ModelPage", "MEG"), QT_TRANSLATE_NOOP("ModelPage", "MEG [recommended]")},
    {WizardKind::MGCapacity, QT_TRANSLATE_NOOP("ModelPage", "MEG Capacity"),
     QT_TRANSLATE_NOOP("ModelPage", "MEG Capacity [recommended]")},
    {WizardKind::SDF, QT_TRANSLATE_NOOP("ModelPage", "SDF"), QT_TRANSLATE_NOOP("ModelPage", "SDF [recommended]")},
    {WizardKind::SDFCapacity, QT_TRANSLATE_NOOP("ModelPage", "SDF Capacity"),
     QT_TRANSLATE_NOOP("ModelPage", "SDF Capacity [recommended]")},
    {WizardKind::UniformSDF, QT_TRANSLATE_NOOP("ModelPage", "Uniform SDF"),
     QT_TRANSLATE_NOOP("ModelPage", "Uniform SDF [recommended]")},
    {WizardKind::UniformSDFCapacity, QT_TRANSLATE_NOOP("ModelPage", "Uniform SDF Capacity"),
     QT_TRANSLATE_NOOP("ModelPage", "Uniform SDF Capacity [recommended]")},
    {WizardKind::LID, QT_TRANSLATE_NOOP("ModelPage", "LID"), QT_TRANSLATE_NOOP("ModelPage", "LID [recommended]")},
    {WizardKind::KMEG, QT_TRANSLATE_NOOP("ModelPage", "KMEG"), QT_TRANSLATE_NOOP("ModelPage", "KMEG [recommended]")},
};

} // namespace

ModelPage::ModelPage(QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("Choose the model of computation you want to build"));
    // Keeps the table and the button array the same length, as index k stands for the same kind in
    // both. A kind added to one alone fails to compile.
    static_assert(std::size(kindButtons) == kindCount);
    for (std::size_t k = 0; k < kindCount; ++k)
        _buttons[k] = new QRadioButton(tr(kindButtons[k].text));
    _suggestButton = new QPushButton(tr("Suggest kind of model"));
    connect(_suggestButton, &QPushButton::clicked, this, &ModelPage::updateKind);
    auto *layout = new QVBoxLayout;
    layout->addWidget(_suggestButton);
    // Under one parent, radio buttons exclude one another, so at most one of them is checked. None
    // is at first.
    for (QRadioButton *button : _buttons)
        layout->addWidget(button);
    setLayout(layout);
}

int ModelPage::nextId() const
{
    return IPXACT_Wizard::EndPageId;
}

// Gives null for a kind without a button, such as WizardKind::None, so callers have to test the
// result.
QRadioButton *ModelPage::button(int kind) const
{
    for (std::size_t k = 0; k < kindCount; ++k)
        if (kindButtons[k].kind == kind)
            return _buttons[k];
    return nullptr;
}

int ModelPage::checkedKind() const
{
    for (std::size_t k = 0; k < kindCount; ++k)
        if (_buttons[k]->isChecked())
            return kindButtons[k].kind;
    // No choice yet; the last page answers this value with a message instead of a graph.
    return WizardKind::None;
}

void ModelPage::updateKind()
{
    const auto *owner = qobject_cast<const IPXACT_Wizard *>(wizard());
    if (!owner) {
        std::cerr << " SORRY: void ModelPage::updateKind() : cannot cast IPXACT_Wizard *t = (IPXACT_Wizard*)wizard(); "
                  << std::endl;
        return;
    }
    // If nothing was inferred, _kind is WizardKind::None, which no row holds: the loop runs out
    // and the user's choice stays as it is.
    for (std::size_t k = 0; k < kindCount; ++k) {
        if (kindButtons[k].kind != owner->_kind)
            continue;
        _buttons[k]->setText(tr(kindButtons[k].recommended));
        // Checking this button unchecks whichever one the user had chosen before.
        _buttons[k]->setChecked(true);
        return;
    }
}
