/*
 * Hands each deletion notice straight to the callback it was built with, keeping nothing.
 */
#include "app/MainWindowItemTracker.h"

#include <utility>

MainWindowItemTracker::MainWindowItemTracker(Forget forget)
    : _forget(std::move(forget))
{
}

MainWindowItemTracker::~MainWindowItemTracker() = default;

void MainWindowItemTracker::itemsAboutToBeDeleted(const DeletedItems &items)
{
    _forget(items);
}
