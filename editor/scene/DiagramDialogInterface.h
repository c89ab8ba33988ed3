/*
 * Lets callers store, fetch, show and hide an item's properties dialog without knowing the item's
 * concrete class or including QDialog.
 */
#ifndef VAXLOR_EDITOR_SCENE_DIAGRAMDIALOGINTERFACE_H
#define VAXLOR_EDITOR_SCENE_DIAGRAMDIALOGINTERFACE_H

class QDialog;

/// An object that owns a properties dialog.
class DiagramDialogInterface {
public:
    virtual ~DiagramDialogInterface();

    virtual QDialog *dialog() const = 0;
    virtual void setDialog(QDialog *dialog) = 0;
    virtual void showDialog() = 0;
    virtual void hideDialog() = 0;
};

#endif
