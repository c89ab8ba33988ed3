/*
 * Stores the graph kind as a plain number, without any range check.
 */
#include "scene/DiagramSceneGraphKind.h"

DiagramSceneGraphKind::~DiagramSceneGraphKind() = default;

void DiagramSceneGraphKind::setGraphKind(int graphKind)
{
    _graphKind = graphKind;
}

int DiagramSceneGraphKind::graphKind() const
{
    return _graphKind;
}
