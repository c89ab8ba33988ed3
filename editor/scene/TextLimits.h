#ifndef VAXLOR_EDITOR_SCENE_TEXTLIMITS_H
#define VAXLOR_EDITOR_SCENE_TEXTLIMITS_H

#include <QString>

/// What a text item takes. Qt's rich-text engine needs time that grows with
/// the square of an element's nesting, of an unbroken word's length, of the
/// number of pictures and of floating tables, with the product of style
/// rules and elements, and with each font it looks up, and doubles with each
/// table nested in another: a small file could freeze the editor for
/// minutes. Texts beyond these limits are refused before Qt lays them out.
/// The limits lie far beyond any text written by hand or saved by the editor
/// (a dozen elements deep, words of tens of characters, a handful of
/// pictures, fonts and style rules, tables inside tables at most twice), and
/// hold the worst text they let through to well under a second.
class TextLimits {
public:
    /// Characters of HTML (or plain text) in one text item: some 40 pages of
    /// formatted text.
    static constexpr qsizetype maxLength = 128 * 1024;
    /// Elements open inside one another, counted on the HTML before Qt
    /// parses it.
    static constexpr int maxNesting = 256;
    /// Pictures (img elements) of one text.
    static constexpr int maxPictures = 256;
    /// Tables that float beside the text.
    static constexpr int maxFloats = 256;
    /// Different fonts (family, size, weight, style ...) of one text.
    static constexpr int maxFonts = 256;
    /// The style rules of one text (each selector of a list counted) times
    /// the depths at which its elements stand, added up: Qt matches every
    /// rule with every element and its ancestors.
    static constexpr qint64 maxStyleWork = qint64(1) << 23;
    /// The table cells of one text, each counted 2 to the power of the
    /// number of tables it is in: a table is laid out twice for each table
    /// around it. A chain of 13 nested tables or 8 192 cells of plain tables.
    /// Counted on the HTML first, with the columns and rows that cells span,
    /// so that a few cells spanning thousands of columns are refused before
    /// Qt builds their table.
    static constexpr qint64 maxTableWork = qint64(1) << 14;
    /// The squares of the lengths of the unbroken words of one text (between
    /// two places where a line may break): a word longer than its line is
    /// laid out again for every line it fills. One word of 5 792 characters.
    static constexpr qint64 maxWordWork = qint64(1) << 25;

    /// The height, and the width of any line, that the text could take at
    /// most, in pixels, reckoned from its characters, fonts, line heights,
    /// margins, paddings, borders and pictures before Qt lays it out: Qt
    /// lays text out in 26.6 fixed-point numbers, which wrap past 2^25
    /// pixels and can make its layout run without end (a line height of
    /// a million per cent). The reckoning takes every character for a line of
    /// its own, twice its font's size high: the longest text set in 24-point
    /// type stays within it.
    static constexpr double maxExtent = double(1 << 24);

    /// Why the HTML cannot be given to a text item, worded to follow "it"
    /// ("it has more than ..."); empty when it can.
    static QString htmlFault(const QString &html);
    /// The same for a plain text.
    static QString plainTextFault(const QString &text);
};

#endif
