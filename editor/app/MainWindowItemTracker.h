#ifndef VAXLOR_EDITOR_APP_MAINWINDOWITEMTRACKER_H
#define VAXLOR_EDITOR_APP_MAINWINDOWITEMTRACKER_H

#include "scene/DiagramItemTracker.h"

#include <functional>

/// The main window's one tracker: every scene it creates tells it of each
/// deletion, which it passes on so that the copy history, the tree entries
/// and the highlight let go of the deleted items in time.
class MainWindowItemTracker : public DiagramItemTracker {
public:
    using Forget = std::function<void(const DeletedItems &)>;

    explicit MainWindowItemTracker(Forget forget);
    ~MainWindowItemTracker() override;

    void itemsAboutToBeDeleted(const DeletedItems &items) override;

private:
    Forget _forget;
};

#endif
