#ifndef VAXLOR_EDITOR_SCENE_DIAGRAMDIALOGDEFAULT_H
#define VAXLOR_EDITOR_SCENE_DIAGRAMDIALOGDEFAULT_H

#include "scene/DiagramDialogInterface.h"

/// Holds the properties dialog of an item. The shape items set it only while
/// their dialog runs; an item that keeps its dialog for its lifetime has it
/// deleted here.
class DiagramDialogDefault : public DiagramDialogInterface {
public:
    DiagramDialogDefault() = default;
    ~DiagramDialogDefault() override;
    DiagramDialogDefault(const DiagramDialogDefault &) = delete;
    DiagramDialogDefault &operator=(const DiagramDialogDefault &) = delete;

    QDialog *dialog() const override;
    /// Stores the pointer; a dialog stored before is neither deleted nor hidden.
    void setDialog(QDialog *dialog) override;
    /// Makes the stored dialog visible; items run their own flow around it.
    void showDialog() override;
    void hideDialog() override;

protected:
    QDialog *_dialog = nullptr;
};

#endif
