#ifndef VAXLOR_EDITOR_WIZARD_CHECKPAGE_H
#define VAXLOR_EDITOR_WIZARD_CHECKPAGE_H

#include <QWizardPage>

#include <string>

class QLabel;
class QPushButton;

/// The IP-XACT wizard's page that reads and checks the files and infers the
/// graph kind they describe, with a report of every step.
class CheckPage : public QWizardPage {
    Q_OBJECT
public:
    explicit CheckPage(QWidget *parent = nullptr);

    int nextId() const override;
    QLabel *reportLabel() const { return _reportLabel; }
    QPushButton *checkButton() const { return _checkButton; }
    /// The report line of one design: its number, verdict and the checker's
    /// message, escaped for the rich-text report.
    static QString designLine(unsigned int designIndex, bool correct, const std::string &message);

public slots:
    /// Reads the wizard's files into a fresh reader, prints its records on
    /// standard output, checks every design, counts the components by role
    /// and stores the inferred kind in the wizard.
    void parseAndCheck();

private:
    QLabel *_reportLabel;
    QPushButton *_checkButton;
};

#endif
