/*
 * Keeps a single dialog pointer and deletes whatever it still holds when destroyed, so a dialog
 * owned elsewhere must be replaced by null before then.
 */
#include "scene/DiagramDialogDefault.h"

#include <QDialog>

DiagramDialogDefault::~DiagramDialogDefault()
{
    delete _dialog;
    _dialog = nullptr;
}

QDialog *DiagramDialogDefault::dialog() const
{
    return _dialog;
}

void DiagramDialogDefault::setDialog(QDialog *dialog)
{
    _dialog = dialog;
}

void DiagramDialogDefault::showDialog()
{
    if (_dialog)
        _dialog->setVisible(true);
}

void DiagramDialogDefault::hideDialog()
{
    if (_dialog)
        _dialog->setVisible(false);
}
