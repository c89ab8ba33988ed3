/*
 * Lets the user pick IP-XACT files, as often as wanted, and collects their names in the wizard's
 * shared list, which the check page later hands to the parser. Nothing is opened or read here.
 */
#include "wizard/FilePage.h"

#include "common/LocalFileName.h"
#include "common/Prompts.h"
#include "wizard/IPXACT_Wizard.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <iostream>

FilePage::FilePage(QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("Import IPXACT files"));
    _addButton = new QPushButton(tr("&Add files"));
    _countLabel = new QLabel(tr("Added Files: 0"));
    connect(_addButton, &QPushButton::clicked, this, &FilePage::addFiles);
    auto *layout = new QVBoxLayout;
    layout->addWidget(_addButton);
    layout->addWidget(_countLabel);
    setLayout(layout);
}

int FilePage::nextId() const
{
    return IPXACT_Wizard::CheckPageId;
}

void FilePage::addFiles()
{
    auto *owner = qobject_cast<IPXACT_Wizard *>(wizard());
    if (!owner) {
        std::cerr << "Issue in void FilePage::addFiles() " << std::endl;
        return;
    }
    const QStringList chosen = Prompts::current().openFileNames(
        this, tr("Import file"), QString(), tr("IPXACT SPIRIT XML files (*.xml *.ipxact *.spirit)"));
    // An empty choice, as after a cancelled dialog, leaves the list and the label as they were.
    if (chosen.isEmpty())
        return;
    for (const QString &fileName : chosen)
        owner->_files.push_back(localFileName(fileName));
    // Counts the whole list, not just this choice: adding 2 files and then 3 shows 5.
    _countLabel->setText(tr("Added Files: ") + QString::number(owner->_files.size()));
}
