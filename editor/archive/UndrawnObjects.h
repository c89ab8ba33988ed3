#ifndef VAXLOR_EDITOR_ARCHIVE_UNDRAWNOBJECTS_H
#define VAXLOR_EDITOR_ARCHIVE_UNDRAWNOBJECTS_H

class DiagramScene;

/// What a project file holds besides its drawing.
///
/// Edit > Delete and Cut take an item off the canvas and out of the registry
/// and delete nothing: the copy history keeps the item for Paste, and the
/// links that end at it keep it as their end (and it keeps them in its list).
/// A project saved then reaches such items through those links. Its model
/// objects left the graphs with it (GraphMembership), but files of earlier
/// builds still list them, and arcs that lost an end with them, in their
/// graphs; they also list in the registry the parts (arrow strokes, marks)
/// that such an item left registered: they go with their item.
///
/// A project opens without its copy history, so nothing could bring these
/// objects back: the reader lets them go as Clear All of the history does,
/// and the drawing is what the user saw. Links and the link lists of their
/// ends must agree first, drawn or not: every deletion relies on it.
class UndrawnObjects {
public:
    /// Throws ArchiveFault unless every link that the file reaches stands in
    /// the link list of each of its ends, and every link list holds only
    /// links that end there. Drawn places stand twice in the lists of their
    /// ports, so entries count as sets.
    static void checkLinks(const DiagramScene &scene);

    /// Deletes the items that the canvas would not show (those whose topmost
    /// item is not registered), then takes the nodes and arcs that no drawn
    /// item stands for out of every graph and deletes them. The scene must
    /// have its mode object. A link that loses an end keeps its line.
    static void drop(DiagramScene &scene);
};

#endif
