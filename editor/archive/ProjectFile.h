#ifndef VAXLOR_EDITOR_ARCHIVE_PROJECTFILE_H
#define VAXLOR_EDITOR_ARCHIVE_PROJECTFILE_H

#include <optional>
#include <string>

class DiagramScene;
class QString;

/// Project files: the whole drawing as one XML archive whose root "scene"
/// holds the scene, its mode object with the graph kind and the eight model
/// graphs, and the registry of every diagram item.
///
/// The archive names no class: 22 classes are registered first, in a fixed
/// order that gives them the numbers 0 to 21 in every file (the node classes
/// of the graph files, then the item classes reached only through item
/// pointers); every other class takes the next number where the walk first
/// meets it, the scene 22 at the root.
class ProjectFile {
public:
    /// Replaces the file by the scene's archive, or leaves it as it was and
    /// says why (false).
    static bool write(const DiagramScene &scene, const QString &fileName, std::string &error);

    /// The archive text that write puts into the file, or nothing and error
    /// says why.
    static std::optional<std::string> text(const DiagramScene &scene, std::string &error);

    /// A new scene read from the file, with every registered top-level item
    /// added to it and laid out against its links; its model graphs are
    /// checked like those of graph files. On failure null, nothing read is
    /// kept, and error says why.
    static DiagramScene *read(const QString &fileName, std::string &error);
};

#endif
