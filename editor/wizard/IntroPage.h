#ifndef VAXLOR_EDITOR_WIZARD_INTROPAGE_H
#define VAXLOR_EDITOR_WIZARD_INTROPAGE_H

#include <QWizardPage>

class QLabel;

/// The IP-XACT wizard's first page: what the wizard is for.
class IntroPage : public QWizardPage {
    Q_OBJECT
public:
    explicit IntroPage(QWidget *parent = nullptr);

    int nextId() const override;
    QLabel *label() const { return _label; }

private:
    QLabel *_label;
};

#endif
