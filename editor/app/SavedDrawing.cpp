#include "app/SavedDrawing.h"

#include "archive/ProjectFile.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QCryptographicHash>

#include <string>

namespace {

/// Gives the mode object the selection tool while it lives, then the tool
/// it had.
class NeutralTool {
public:
    explicit NeutralTool(DiagramSceneMode &mode)
        : _mode(mode)
        , _tool(mode.mode())
    {
        mode.setMode(EditingMode::Selection);
    }
    ~NeutralTool() { _mode.setMode(_tool); }
    NeutralTool(const NeutralTool &) = delete;
    NeutralTool &operator=(const NeutralTool &) = delete;

private:
    DiagramSceneMode &_mode;
    int _tool;
};

} // namespace

void SavedDrawing::remember(DiagramScene &scene)
{
    _saved = digest(scene);
}

bool SavedDrawing::changed(DiagramScene &scene) const
{
    const std::optional<QByteArray> now = digest(scene);
    return !now || !_saved || *now != *_saved;
}

std::optional<QByteArray> SavedDrawing::digest(DiagramScene &scene)
{
    if (!scene.mode)
        return std::nullopt;
    std::optional<std::string> text;
    std::string error;
    {
        const NeutralTool neutral(*scene.mode);
        text = ProjectFile::text(scene, error);
    }
    if (!text)
        return std::nullopt;
    return QCryptographicHash::hash(QByteArrayView(text->data(), static_cast<qsizetype>(text->size())),
                                    QCryptographicHash::Sha256);
}
