#include "app/ItemBinding.h"

#include "scene/DiagramItem.h"

// The scene holds no dataflow items yet: no item is bound to a model object.

const NodeExecutable *ItemBinding::node(const DiagramItem &, int) { return nullptr; }

const void *ItemBinding::arc(const DiagramItem &, int) { return nullptr; }

bool ItemBinding::paintArcMark(DiagramItem &, const QColor &) { return false; }
