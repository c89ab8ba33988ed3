#ifndef VAXLOR_EDITOR_APP_SAVEDDRAWING_H
#define VAXLOR_EDITOR_APP_SAVEDDRAWING_H

#include <cstddef>
#include <optional>
#include <string>

class DiagramScene;

/// Whether a drawing changed since it was last saved or opened.
///
/// What counts is what a save would write: the project text of the scene
/// is compared, by a digest, with its text at that moment. Every edit that a
/// save would keep counts whichever command made it (drawing, deleting,
/// moving, properties, imports, paste, the tokens a simulation step moved),
/// and nothing else does, without any command having to report itself. The
/// tool in use is written too but left out here: choosing one changes no
/// drawing.
class SavedDrawing {
public:
    /// Takes the scene as it is now as the saved drawing.
    void remember(DiagramScene &scene);
    /// The same from the project text just written for the scene, which
    /// spares writing it once more.
    void remember(const DiagramScene &scene, const std::string &text);
    /// Whether a save would now write another drawing. A scene that cannot be
    /// written counts as changed: nothing says that it was saved.
    bool changed(DiagramScene &scene) const;

private:
    struct Digest {
        std::size_t hash = 0;
        std::size_t size = 0;
        bool operator==(const Digest &other) const { return hash == other.hash && size == other.size; }
    };

    static Digest digest(const std::string &text);

    std::optional<Digest> _saved;
    /// The tool when the drawing was saved, which the comparison gives the
    /// scene while it writes the text.
    int _tool = 0;
};

#endif
