#ifndef VAXLOR_EDITOR_WIZARD_FILEPAGE_H
#define VAXLOR_EDITOR_WIZARD_FILEPAGE_H

#include <QWizardPage>

class QLabel;
class QPushButton;

/// The IP-XACT wizard's page where the user adds the files to read.
class FilePage : public QWizardPage {
    Q_OBJECT
public:
    explicit FilePage(QWidget *parent = nullptr);

    int nextId() const override;
    QPushButton *addButton() const { return _addButton; }
    QLabel *countLabel() const { return _countLabel; }

public slots:
    /// Appends the chosen files to the wizard's list, repeats included, and
    /// shows how many the list holds.
    void addFiles();

private:
    QPushButton *_addButton;
    QLabel *_countLabel;
};

#endif
