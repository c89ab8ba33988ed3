#ifndef VAXLOR_TESTS_EDITOR_SUPPORT_MODELSCENES_H
#define VAXLOR_TESTS_EDITOR_SUPPORT_MODELSCENES_H

#include <gtest/gtest.h>

#include <vector>

class DiagramItem;
class DiagramScene;
class NodeExecutable;
class QPointF;

namespace vaxlor::test {

/// The graph kinds that hold a model graph, 1 (MG) to 8 (KMEG).
const std::vector<int> &modelGraphKinds();

/// Gives the scene's mode object a new empty graph of the kind, as File > New
/// does (kind 0: no graph).
void newGraph(DiagramScene &scene, int kind);

/// The nodes of the scene's graph of the kind, in order; empty without that graph.
std::vector<const NodeExecutable *> graphNodes(const DiagramScene &scene, int kind);

/// Chooses the tool and clicks with the left button at a scene point; the
/// first item registered by the click, or null.
DiagramItem *clickWithTool(DiagramScene &scene, int mode, const QPointF &at);

/// Draws a link-like item with the tool of the mode: a click on the centre
/// of from, a move over the centre of to, a click on empty space. The first
/// item registered by the drawing, or null.
DiagramItem *drawLinkWithTool(DiagramScene &scene, int mode, const DiagramItem &from, const DiagramItem &to);

/// wiringIsConsistent on the scene's graph of its current kind (success
/// without one).
::testing::AssertionResult sceneWiringIsConsistent(const DiagramScene &scene);

} // namespace vaxlor::test

#endif
