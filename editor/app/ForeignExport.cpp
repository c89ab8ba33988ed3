// The writers before any Qt header: they name variables "slots", which Qt
// defines as a keyword macro.
#include "writers/CodeGenCPP.h"
#include "writers/CodeGenDOT.h"
#include "writers/CodeGenIPXACT.h"
#include "writers/CodeGenSDF3.h"
#include "writers/CodeGenUMLMarte.h"

#include "app/ForeignExport.h"

#include "common/AtomicSave.h"
#include "scene/DiagramSceneMyMode.h"

#include <QFileInfo>

namespace {

/// The header and the body of a writer as one file.
std::vector<ForeignExport::File> headerAndBody(CodeGen &writer, const DiagramSceneMyMode &mode, const QString &name)
{
    // The writer must hold its graphs and its mode before either text is generated. The name is
    // used as given, with no extension added.
    ForeignExport::handGraphs(writer, mode);
    std::string text = writer.generateHeader();
    text += writer.generateBody();
    return {{name, std::move(text)}};
}

} // namespace

void ForeignExport::handGraphs(CodeGen &writer, const DiagramSceneMyMode &mode)
{
    // The writers get plain pointers and do not own the graphs, which must outlive the writer's
    // use of them. A pointer can be null for a kind that the scene does not hold.
    writer.setGraphMG(mode.graphMG());
    writer.setGraphMGCapacity(mode.graphMGCapacity());
    writer.setGraphSDF(mode.graphSDF());
    writer.setGraphSDFCapacity(mode.graphSDFCapacity());
    writer.setGraphUniformSDF(mode.graphUniformSDF());
    writer.setGraphUniformSDFCapacity(mode.graphUniformSDFCapacity());
    writer.setGraphLID(mode.graphLID());
    writer.setGraphKMEG(mode.graphKMEG());
    // The enum's number serves directly as the writer's mode number, so renumbering GraphKind
    // would make the writers pick another graph.
    writer.setMode(static_cast<unsigned int>(mode.graphKind()));
}

// Every file starts with the same header. For the name top and two components the files are top,
// top_bus_input.ipxact, top_bus_output.ipxact, top_component0.ipxact and top_component1.ipxact, in
// that order; an empty body drops the first and leaves four.
std::vector<ForeignExport::File> ForeignExport::ipxact(const DiagramSceneMyMode &mode, const QString &name,
                                                       bool componentsOnly)
{
    CodeGenIPXACT writer;
    if (componentsOnly)
        writer.setGenerateOnlyComponent(true);
    handGraphs(writer, mode);
    const std::string header = writer.generateHeader();
    // The body's generation also makes the bus definitions and components.
    const std::string body = writer.generateBody();
    std::vector<File> files;
    if (!body.empty())
        files.push_back({name, header + body});
    files.push_back({name + QStringLiteral("_bus_input.ipxact"), header + writer.getInputBusDef()});
    files.push_back({name + QStringLiteral("_bus_output.ipxact"), header + writer.getOutputBusDef()});
    const std::vector<std::string> components = writer.getAllComponents();
    for (std::size_t i = 0; i < components.size(); ++i)
        files.push_back({name + QStringLiteral("_component%1.ipxact").arg(i), header + components[i]});
    return files;
}

std::vector<ForeignExport::File> ForeignExport::umlMarte(const DiagramSceneMyMode &mode, const QString &name)
{
    CodeGenUMLMarte writer;
    return headerAndBody(writer, mode, name);
}

std::vector<ForeignExport::File> ForeignExport::dot(const DiagramSceneMyMode &mode, const QString &name)
{
    CodeGenDOT writer;
    return headerAndBody(writer, mode, name);
}

std::vector<ForeignExport::File> ForeignExport::cpp(const DiagramSceneMyMode &mode, const QString &name)
{
    const QString headerName = name + QStringLiteral(".h");
    CodeGenCPP writer;
    // Only the file name goes into the include, without its directory, so the .cc file finds its
    // header beside it: for out/ring the writer is given ring.h.
    writer.setClassHeaderInclude(QFileInfo(headerName).fileName().toStdString());
    handGraphs(writer, mode);
    std::string header = writer.generateHeader();
    std::string body = writer.generateBody();
    return {{headerName, std::move(header)}, {name + QStringLiteral(".cc"), std::move(body)}};
}

std::vector<ForeignExport::File> ForeignExport::sdf3(const DiagramSceneMyMode &mode, const QString &name,
                                                     unsigned int kind)
{
    CodeGenSDF3 writer;
    // Does not go through handGraphs(): just the two SDF graphs are handed over, and the mode
    // comes from the caller's kind, not from the scene's current one.
    writer.setGraphSDF(mode.graphSDF());
    writer.setGraphSDFCapacity(mode.graphSDFCapacity());
    writer.setMode(kind);
    std::string text = writer.generateHeader();
    text += writer.generateTopology("foo");
    return {{name, std::move(text)}};
}

// A failure does not stop the loop, and files already written stay. If the second of three files
// fails, written is called for the first and the third and the result holds one text; an empty
// result means that no file failed.
QStringList ForeignExport::write(const std::vector<File> &files, const std::function<void(const QString &)> &written)
{
    QStringList failures;
    for (const File &file : files) {
        QString reason;
        if (AtomicSave::write(file.name, QByteArray::fromStdString(file.text), &reason))
            written(file.name);
        else
            failures.append(AtomicSave::failureText(file.name, reason));
    }
    return failures;
}
