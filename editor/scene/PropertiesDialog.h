#ifndef VAXLOR_EDITOR_SCENE_PROPERTIESDIALOG_H
#define VAXLOR_EDITOR_SCENE_PROPERTIESDIALOG_H

#include "common/Prompts.h"
#include "scene/DiagramDialogDefault.h"

#include <QDialog>

#include <memory>

/// The properties-dialog run of the drawing items: a new parentless dialog
/// with the item's form built on it, filled from the item, shown and run
/// modally, read back only when accepted, then destroyed with its widgets.
/// The item holds the dialog while it runs, and its form is reset afterwards
/// so that no pointer to a destroyed widget stays in it.
class PropertiesDialog {
public:
    template <typename Form, typename Fill, typename Apply>
    static void run(DiagramDialogDefault &item, Form &form, Fill fill, Apply apply)
    {
        run(item, form, fill, [] {}, apply);
    }

    /// The same with a step right after the modal run, whatever its end,
    /// before anything is applied.
    template <typename Form, typename Fill, typename Closed, typename Apply>
    static void run(DiagramDialogDefault &item, Form &form, Fill fill, Closed closed, Apply apply)
    {
        auto dialog = std::make_unique<QDialog>();
        item.setDialog(dialog.get());
        form.setupUi(dialog.get());
        fill();
        item.DiagramDialogDefault::showDialog();
        const bool accepted = Prompts::current().execDialog(*dialog) == QDialog::Accepted;
        closed();
        if (accepted)
            apply();
        item.setDialog(nullptr);
        dialog.reset();
        form = Form{};
    }
};

#endif
