#ifndef VAXLOR_EDITOR_SCENE_TEXTLIMITS_H
#define VAXLOR_EDITOR_SCENE_TEXTLIMITS_H

#include <QString>

/// What a text item takes: Qt's rich-text engine needs time that grows with
/// the square of an element's nesting, of an unbroken word's length and of a
/// style sheet's size, and doubles with each table nested in another, so a
/// small file could freeze the editor for minutes. Texts beyond these limits
/// are refused before Qt lays them out; the limits lie far beyond any text
/// written by hand (which nests a dozen elements, and has words of tens of
/// characters and tables inside tables at most twice), and keep the worst
/// text they let through to well under a second.
class TextLimits {
public:
    /// Characters of HTML (or plain text) in one text item.
    static constexpr qsizetype maxLength = 256 * 1024;
    /// Elements open inside one another, counted on the HTML before Qt
    /// parses it.
    static constexpr int maxNesting = 256;
    /// Characters of the style sheets of one text (Qt compares every rule
    /// with every element).
    static constexpr qsizetype maxStyleSheet = 4 * 1024;
    /// The table cells of one text, each counted 2 to the power of the
    /// number of tables it is in: a table is laid out twice for each table
    /// around it. A chain of 14 nested tables or 16 384 cells of plain tables.
    static constexpr qint64 maxTableWork = qint64(1) << 15;
    /// The squares of the lengths of the unbroken words of one text (between
    /// two places where a line may break): a word longer than its line is
    /// laid out again for every line it fills. One word of 5 792 characters.
    static constexpr qint64 maxWordWork = qint64(1) << 25;

    /// Why the HTML cannot be given to a text item, worded to follow "it"
    /// ("it has more than ..."); empty when it can.
    static QString htmlFault(const QString &html);
    /// The same for a plain text.
    static QString plainTextFault(const QString &text);
};

#endif
