#include "app/SavedDrawing.h"

#include "archive/ProjectFile.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <functional>
#include <string_view>

namespace {

/// Gives the mode object a tool while it lives, then the tool it had.
class ToolWhileWriting {
public:
    ToolWhileWriting(DiagramSceneMode &mode, int tool)
        : _mode(mode)
        , _tool(mode.mode())
    {
        mode.setMode(tool);
    }
    ~ToolWhileWriting() { _mode.setMode(_tool); }
    ToolWhileWriting(const ToolWhileWriting &) = delete;
    ToolWhileWriting &operator=(const ToolWhileWriting &) = delete;

private:
    DiagramSceneMode &_mode;
    int _tool;
};

} // namespace

void SavedDrawing::remember(DiagramScene &scene)
{
    std::string error;
    const std::optional<std::string> text = ProjectFile::text(scene, error);
    if (text)
        remember(scene, *text);
    else
        _saved.reset();
}

void SavedDrawing::remember(const DiagramScene &scene, const std::string &text)
{
    _saved = digest(text);
    _tool = scene.mode ? scene.mode->mode() : 0;
}

bool SavedDrawing::changed(DiagramScene &scene) const
{
    if (!_saved || !scene.mode)
        return true;
    std::optional<std::string> text;
    std::string error;
    {
        const ToolWhileWriting savedTool(*scene.mode, _tool);
        text = ProjectFile::text(scene, error);
    }
    return !text || !(digest(*text) == *_saved);
}

SavedDrawing::Digest SavedDrawing::digest(const std::string &text)
{
    // Against an accidental match only: the texts compared come from the
    // program itself, never from someone who could forge a collision, so a
    // fast hash of a text that may run to a hundred megabytes serves.
    return {std::hash<std::string_view>{}(text), text.size()};
}
