/*
 * Does all the reading and checking in one slot behind a button: a fresh parser takes the wizard's
 * files, builds and dumps its records, checks each design and passes its component counts on to be
 * turned into a graph kind. The report grows as one HTML string along the way. The filled parser
 * and the inferred kind stay in the wizard, where the later pages pick them up.
 */
#include "wizard/CheckPage.h"

#include "wizard/IPXACTModelInference.h"
#include "wizard/IPXACT_Wizard.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <iostream>

CheckPage::CheckPage(QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("Sanity Check files"));
    _reportLabel = new QLabel(QString());
    _reportLabel->setTextFormat(Qt::RichText);
    _checkButton = new QPushButton(tr("&Check files"));
    connect(_checkButton, &QPushButton::clicked, this, &CheckPage::parseAndCheck);
    auto *layout = new QVBoxLayout;
    layout->addWidget(_checkButton);
    layout->addWidget(_reportLabel);
    setLayout(layout);
}

int CheckPage::nextId() const
{
    return IPXACT_Wizard::ModelPageId;
}

QString CheckPage::designLine(unsigned int designIndex, bool correct, const std::string &message)
{
    // Designs are numbered from 0, as the parser indexes them, so the line of the first one starts
    // with "Design 0 : ".
    return tr("Design ") + QString::number(designIndex) + tr(" : ")
        + (correct ? tr("CORRECT FIX ME") : tr("NOT CORRECT FIX ME")) + tr(" ")
        + QString::fromStdString(message).toHtmlEscaped() + tr("<br>");
}

void CheckPage::parseAndCheck()
{
    auto *owner = qobject_cast<IPXACT_Wizard *>(wizard());
    if (!owner) {
        std::cerr << "Issue in void CheckPage::parseAndCheck() " << std::endl;
        return;
    }
    // Each check starts from an empty parser, so pressing the button again after adding files
    // reads the whole list anew instead of adding to the earlier records.
    IPXACT_Parser &parser = owner->freshParser();
    // Nothing repaints while the slot runs, so the report is shown once, whole.
    QString report = tr("<b>Step 1:</b> Parsing <br>");
    parser.parse(owner->_files);
    report += tr("<b>Step 2:</b> Building IPXACT AST <br>");
    parser.buildIPXACT();
    report += tr("<b>Step 3:</b> Dumping on console <br>");
    parser.dumpAll();

    report += tr("<b>Step 4:</b> Checking designs <br>");
    for (unsigned int i = 0; i < parser.designs.size(); ++i) {
        const auto [correct, message] = parser.checkDesign(i);
        report += designLine(i, correct, message);
    }

    report += tr("<b>Step 5:</b> vaxlor Extensions detected <br>");
    const IPXACTModelInference::Counts counts = IPXACTModelInference::count(parser);
    report += QString::fromStdString(IPXACTModelInference::summary(counts));
    report += tr("<b>Step 6:</b> Infering type of graph <br> ");
    const IPXACTModelInference::Kind kind = IPXACTModelInference::infer(counts);
    // The model page reads this when the user asks for a suggestion. Another check overwrites it,
    // so the suggestion follows the latest one.
    owner->_kind = kind.code;
    report += QString::fromLatin1(kind.name);
    _reportLabel->setText(report);
}
