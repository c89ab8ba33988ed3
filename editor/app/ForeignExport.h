#ifndef VAXLOR_EDITOR_APP_FOREIGNEXPORT_H
#define VAXLOR_EDITOR_APP_FOREIGNEXPORT_H

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class CodeGen;
class DiagramSceneMyMode;

/// The exports of the drawn graph through the library's writers: the texts
/// of one export file by file, then written whole or not at all. The texts
/// come from the scene's live graphs, which are only read.
class ForeignExport {
public:
    struct File {
        QString name;
        std::string text;
    };

    /// Hands the writer the scene's eight graphs and sets its mode to the
    /// scene's graph kind.
    static void handGraphs(CodeGen &writer, const DiagramSceneMyMode &mode);

    /// The design under name, then the two bus definitions and the
    /// components under name plus "_bus_input.ipxact", "_bus_output.ipxact"
    /// and "_component<i>.ipxact". A design without body (components only,
    /// or no graph) gives no file of its own.
    static std::vector<File> ipxact(const DiagramSceneMyMode &mode, const QString &name, bool componentsOnly);
    static std::vector<File> umlMarte(const DiagramSceneMyMode &mode, const QString &name);
    static std::vector<File> dot(const DiagramSceneMyMode &mode, const QString &name);
    /// name + ".h" and name + ".cc"; the body includes the header by its
    /// file name, so the pair compiles side by side.
    static std::vector<File> cpp(const DiagramSceneMyMode &mode, const QString &name);
    /// The SDF graph (kind 3) or the SDF graph with capacities (kind 4).
    static std::vector<File> sdf3(const DiagramSceneMyMode &mode, const QString &name, unsigned int kind);

    /// Writes the files in order, each on its own; written is told the name
    /// of every file written. Returns one failure text per file not written.
    static QStringList write(const std::vector<File> &files, const std::function<void(const QString &)> &written);
};

#endif
