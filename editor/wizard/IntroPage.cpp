/*
 * Shows a fixed welcome text next to the wizard's picture and leads on to the file page; it
 * neither reads nor changes the state the pages share.
 */
#include "wizard/IntroPage.h"

#include "wizard/IPXACT_Wizard.h"

#include <QLabel>
#include <QVBoxLayout>

IntroPage::IntroPage(QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("Introduction"));
    setPixmap(QWizard::WatermarkPixmap, IPXACT_Wizard::picture());
    _label = new QLabel(tr("This wizard will help you import <b>Spirit IPXACT</b> files."));
    _label->setWordWrap(true);
    auto *layout = new QVBoxLayout;
    layout->addWidget(_label);
    setLayout(layout);
}

int IntroPage::nextId() const
{
    return IPXACT_Wizard::FilePageId;
}
