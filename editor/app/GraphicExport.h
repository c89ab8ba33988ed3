#ifndef VAXLOR_EDITOR_APP_GRAPHICEXPORT_H
#define VAXLOR_EDITOR_APP_GRAPHICEXPORT_H

#include <QString>

class QGraphicsScene;
class QPaintDevice;

/// Pictures of a whole scene: its full scene rectangle with every item,
/// whatever a view shows of it. Files are written whole or not at all; each
/// writer returns false and says why when the file could not be made.
class GraphicExport {
public:
    /// The scene onto the whole device, antialiased, keeping its proportions.
    static void render(QGraphicsScene &scene, QPaintDevice &device);

    /// A PNG picture as large as the scene rectangle on white, in PNG
    /// whatever the name's suffix.
    static bool writePng(QGraphicsScene &scene, const QString &fileName, QString &reason);
    /// One page of the default size at screen resolution.
    static bool writePdf(QGraphicsScene &scene, const QString &fileName, QString &reason);
    /// The PDF page converted to PostScript.
    static bool writePostScript(QGraphicsScene &scene, const QString &fileName, QString &reason);

    /// The PDF document of the scene, or empty when it could not be made.
    static QByteArray pdf(QGraphicsScene &scene);
};

#endif
