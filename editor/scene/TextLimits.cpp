#include "scene/TextLimits.h"

#include "scene/TextItemDocument.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextFormat>
#include <QTextFrame>
#include <QTextLength>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TextLimits", text);
}

QString tooLong(qsizetype length)
{
    if (length <= TextLimits::maxLength)
        return {};
    return tr("it has more than %1 characters").arg(TextLimits::maxLength);
}

bool isLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

/// The element name at the start of a tag's text, in lower case; empty
/// when the tag is no element (a declaration, a comment, a stray "<").
QString elementName(QStringView tag)
{
    if (tag.isEmpty() || !isLetter(tag.front()))
        return {};
    const auto end = std::find_if(tag.begin(), tag.end(), [](QChar c) {
        return !(c.isLetterOrNumber() || c == u'-' || c == u':' || c == u'_' || c == u'.');
    });
    return tag.first(end - tag.begin()).toString().toLower();
}

/// The elements open at a point of the HTML, as Qt's parser nests them or
/// deeper: only what the parser surely does is modelled (elements without
/// content; paragraphs, list items, rows and cells that the next of their
/// kind closes when nothing else is open inside them), everything else
/// counts as nested.
class OpenElements {
public:
    void open(const QString &name)
    {
        if (name == u"br" || name == u"hr" || name == u"img" || name == u"meta")
            return;
        const bool cell = name == u"td" || name == u"th";
        if (cell || name == u"tr")
            closeInnermost({QStringLiteral("td"), QStringLiteral("th")});
        if (!cell && closesItsLikes(name))
            closeInnermost({name});
        _names.push_back(name);
        ++_counts[name];
    }

    void close(const QString &name)
    {
        if (_counts.value(name) == 0)
            return;
        while (_names.back() != name)
            popLast();
        popLast();
    }

    std::size_t depth() const { return _names.size(); }

private:
    static bool closesItsLikes(const QString &name)
    {
        return name == u"p" || name == u"li" || name == u"dt" || name == u"dd" || name == u"tr";
    }
    void closeInnermost(std::initializer_list<QString> names)
    {
        if (!_names.empty() && std::find(names.begin(), names.end(), _names.back()) != names.end())
            popLast();
    }
    void popLast()
    {
        --_counts[_names.back()];
        _names.pop_back();
    }

    std::vector<QString> _names;
    QHash<QString, int> _counts;
};

/// The number an attribute of a tag gives a span ("colspan", "rowspan"): at
/// least 1, and held far below overflow.
qint64 span(QStringView tag, QStringView name)
{
    constexpr qint64 largest = qint64(1) << 24;
    qsizetype at = tag.indexOf(name, 0, Qt::CaseInsensitive);
    if (at < 0)
        return 1;
    at += name.size();
    while (at < tag.size() && (tag.at(at).isSpace() || tag.at(at) == u'=' || tag.at(at) == u'"' || tag.at(at) == u'\''))
        ++at;
    qint64 value = 0;
    for (; at < tag.size() && tag.at(at).isDigit() && value <= largest; ++at)
        value = value * 10 + tag.at(at).digitValue();
    return std::clamp<qint64>(value, 1, largest);
}

/// The cells of the tables of the HTML as Qt builds them or more: each
/// table has as many columns as its widest row spans, and as many rows as
/// its rows or its cells span; each cell counts 2 to the power of the tables
/// it is in, as TextLimits::maxTableWork says.
class TableCells {
public:
    void open(const QString &name, QStringView tag)
    {
        if (name == u"table") {
            _tables.emplace_back();
            return;
        }
        if (_tables.empty())
            return;
        Table &table = _tables.back();
        if (name == u"tr") {
            ++table.rows;
            table.rowColumns = 0;
        } else if (name == u"td" || name == u"th") {
            table.rows = std::max<qint64>(table.rows, 1);
            const qint64 columns = span(tag, u"colspan");
            const qint64 rows = span(tag, u"rowspan");
            table.rowColumns += columns;
            table.columns = std::max(table.columns, table.rowColumns);
            table.spannedRows = std::max(table.spannedRows, table.rows - 1 + rows);
            // A cell spanning rows takes its columns in the rows below as well.
            if (rows > 1)
                table.carriedColumns += columns;
        }
    }

    void close(const QString &name)
    {
        if (name == u"table" && !_tables.empty())
            closeInnermost();
    }

    /// The cells counted so far, the tables still open included.
    qint64 work()
    {
        while (!_tables.empty())
            closeInnermost();
        return _work;
    }

    bool beyondLimit() const { return _work > TextLimits::maxTableWork; }

private:
    struct Table {
        qint64 rows = 0;
        qint64 rowColumns = 0;
        qint64 columns = 0;
        qint64 spannedRows = 0;
        qint64 carriedColumns = 0;
    };

    void closeInnermost()
    {
        // Past 40 tables the count is beyond the limit anyway.
        constexpr std::size_t deepest = 40;
        const Table &table = _tables.back();
        const qint64 cells = std::max(table.rows, table.spannedRows) * (table.columns + table.carriedColumns);
        _work = _tables.size() > deepest || cells > TextLimits::maxTableWork
                    ? TextLimits::maxTableWork + 1
                    : std::min(_work + (cells << _tables.size()), TextLimits::maxTableWork + 1);
        _tables.pop_back();
    }

    std::vector<Table> _tables;
    qint64 _work = 0;
};

QString tableFault()
{
    return tr("its tables are nested too deeply or have too many cells to be laid out");
}

/// Selectors of the style sheet text: each rule, and each further selector
/// of a list (a comma elsewhere counts as well, which only errs high).
qint64 styleRules(QStringView sheet)
{
    return sheet.count(u'{') + sheet.count(u',');
}

/// The faults found on the HTML text itself: nesting, pictures and style
/// rules. A tag ends at its first ">" whatever the quotes say, and comments
/// are read as markup: either way the counts can only come out higher than
/// the parser's.
QString markupFault(QStringView html)
{
    OpenElements open;
    TableCells tables;
    int pictures = 0;
    qint64 elementDepths = 0;
    qint64 rules = 0;
    qsizetype styleStart = -1;
    qsizetype end = -1;
    for (qsizetype start = html.indexOf(u'<'); start >= 0; start = html.indexOf(u'<', start + 1)) {
        // Found again only once passed: a run of "<" without ">" is read once.
        if (end <= start)
            end = html.indexOf(u'>', start + 1);
        if (end < 0)
            break;
        const QStringView tag = html.mid(start + 1, end - start - 1);
        const bool closing = tag.startsWith(u'/');
        const QString name = elementName(closing ? tag.mid(1) : tag);
        if (name.isEmpty())
            continue;
        if (name == u"style") {
            // Qt reads a style sheet to its end tag: a second start tag
            // before it belongs to the first sheet.
            if (closing && styleStart >= 0)
                rules += styleRules(html.mid(styleStart, start - styleStart));
            if (closing)
                styleStart = -1;
            else if (styleStart < 0)
                styleStart = end + 1;
        }
        if (closing) {
            open.close(name);
            tables.close(name);
            continue;
        }
        elementDepths += static_cast<qint64>(open.depth()) + 1;
        open.open(name);
        tables.open(name, tag);
        if (tables.beyondLimit())
            return tableFault();
        if (open.depth() > static_cast<std::size_t>(TextLimits::maxNesting))
            return tr("it nests elements more than %1 deep").arg(TextLimits::maxNesting);
        if (name == u"img" && ++pictures > TextLimits::maxPictures)
            return tr("it has more than %1 pictures").arg(TextLimits::maxPictures);
    }
    if (styleStart >= 0)
        rules += styleRules(html.mid(styleStart));
    if (rules * elementDepths > TextLimits::maxStyleWork)
        return tr("it has too many style rules for the number and nesting of its elements");
    if (tables.work() > TextLimits::maxTableWork)
        return tableFault();
    return {};
}

/// What the frames of a document cost to lay out: the cells of its tables,
/// each counted 2 to the power of the tables it is in, and the frames that
/// float (each placed against all the others).
struct Frames {
    qint64 tableWork = 0;
    int floats = 0;

    bool beyondLimits() const
    {
        return tableWork > TextLimits::maxTableWork || floats > TextLimits::maxFloats;
    }
};

/// Adds the frames inside frame; stops once a limit is passed.
void addFrames(const QTextFrame &frame, int depth, Frames &found)
{
    // Past 40 tables the count is beyond the limit anyway, and the shift
    // below stays clear of overflow (a text has fewer than 2^20 cells).
    constexpr int deepest = 40;
    const int inner = depth + 1;
    for (const QTextFrame *child : frame.childFrames()) {
        if (inner > deepest) {
            found.tableWork = TextLimits::maxTableWork + 1;
            return;
        }
        if (child->frameFormat().position() != QTextFrameFormat::InFlow)
            ++found.floats;
        if (const auto *table = qobject_cast<const QTextTable *>(child))
            found.tableWork += qint64(table->rows()) * table->columns() << inner;
        if (found.beyondLimits())
            return;
        addFrames(*child, inner, found);
    }
}

/// The fonts the text is set in: Qt looks each one up as it lays the text out.
qsizetype fonts(const QTextDocument &document)
{
    QSet<QString> keys;
    for (const QTextFormat &format : document.allFormats())
        if (format.isCharFormat())
            keys.insert(format.toCharFormat().font().key());
    return keys.size();
}

/// The squares of the lengths of the unbroken words of the document, and
/// the longest of them.
struct Words {
    qint64 work = 0;
    qsizetype longest = 0;
};

Words words(const QTextDocument &document)
{
    Words found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
        qsizetype start = 0;
        for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
            // The spaces after a word hang at the end of its line.
            qsizetype wordEnd = at;
            while (wordEnd > start && text.at(wordEnd - 1).isSpace())
                --wordEnd;
            const qsizetype length = wordEnd - start;
            found.work += qint64(length) * length;
            found.longest = std::max(found.longest, length);
            start = at;
        }
    }
    return found;
}

/// The size of an em of the format's font in pixels, or more: a point is
/// taken for two pixels.
double emOf(const QTextCharFormat &format, const QFont &fallback)
{
    const QFont font = format.font().resolve(fallback);
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return std::max(font.pointSizeF(), 1.0) * 2;
}

double length(const QTextLength &length)
{
    return length.type() == QTextLength::FixedLength ? std::abs(length.rawValue()) : 0.0;
}

/// What a frame's own margins, paddings and borders take, and a table's
/// spacing and padding between its cells, across and down.
QSizeF frameExtent(const QTextFrame &frame)
{
    const QTextFrameFormat format = frame.frameFormat();
    const double around = 2 * (std::abs(format.border()) + std::abs(format.padding()));
    double across = around + std::abs(format.leftMargin()) + std::abs(format.rightMargin()) + length(format.width());
    double down = around + std::abs(format.topMargin()) + std::abs(format.bottomMargin()) + length(format.height());
    if (const auto *table = qobject_cast<const QTextTable *>(&frame)) {
        const QTextTableFormat tableFormat = table->format();
        const double between = std::abs(tableFormat.cellSpacing()) + 2 * std::abs(tableFormat.cellPadding());
        across += between * (table->columns() + 1);
        down += between * (table->rows() + 1);
    }
    return {across, down};
}

/// The reckoning of TextLimits::maxExtent: the height of every block and
/// frame added up, and the widest of them.
struct Extent {
    double height = 0;
    double width = 0;

    void addFrames(const QTextFrame &frame, double around)
    {
        const QSizeF own = frameExtent(frame);
        height += own.height();
        const double across = around + own.width();
        width = std::max(width, across);
        for (const QTextFrame *child : frame.childFrames())
            addFrames(*child, across);
    }

    void addBlock(const QTextBlock &block, const QFont &defaultFont, double indentWidth)
    {
        const QTextBlockFormat format = block.blockFormat();
        double em = emOf(block.charFormat(), defaultFont);
        double pictures = 0;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat fragment = it.fragment().charFormat();
            em = std::max(em, emOf(fragment, defaultFont));
            if (fragment.isImageFormat()) {
                const QTextImageFormat image = fragment.toImageFormat();
                pictures += std::abs(image.width()) + std::abs(image.height());
            }
        }
        const double natural = 2 * em;
        const double lineHeight = std::abs(format.lineHeight());
        const double step = format.lineHeightType() == QTextBlockFormat::ProportionalHeight
                                ? natural * std::max(1.0, lineHeight / 100)
                                : natural + (format.lineHeightType() == QTextBlockFormat::SingleHeight ? 0 : lineHeight);
        const double characters = block.length();
        height += std::abs(format.topMargin()) + std::abs(format.bottomMargin()) + characters * step + pictures;
        width = std::max(width, std::abs(format.leftMargin()) + std::abs(format.rightMargin())
                                    + std::abs(format.textIndent()) + std::abs(format.indent()) * indentWidth
                                    + characters * natural + pictures);
    }

    bool beyondLimit() const { return !(height <= TextLimits::maxExtent && width <= TextLimits::maxExtent); }
};

bool beyondExtent(const QTextDocument &document)
{
    Extent extent;
    extent.addFrames(*document.rootFrame(), 0);
    for (QTextBlock block = document.begin(); block.isValid() && !extent.beyondLimit(); block = block.next())
        extent.addBlock(block, document.defaultFont(), document.indentWidth());
    return extent.beyondLimit();
}

/// The faults of the text as Qt parsed it, before anything is laid out: a
/// document that no view shows has no layout yet.
QString structureFault(const QTextDocument &document)
{
    Frames frames;
    addFrames(*document.rootFrame(), 0, frames);
    if (frames.tableWork > TextLimits::maxTableWork)
        return tableFault();
    if (frames.floats > TextLimits::maxFloats)
        return tr("it has more than %1 floating tables").arg(TextLimits::maxFloats);
    if (beyondExtent(document))
        return tr("it would be laid out over more than %1 pixels").arg(qint64(TextLimits::maxExtent));
    if (fonts(document) > TextLimits::maxFonts)
        return tr("it is set in more than %1 different fonts").arg(TextLimits::maxFonts);
    const Words found = words(document);
    if (found.work > TextLimits::maxWordWork)
        return tr("it has unbroken words too long to be laid out (the longest has %1 characters)")
            .arg(found.longest);
    return {};
}

} // namespace

QString TextLimits::htmlFault(const QString &html)
{
    QString fault = tooLong(html.size());
    if (fault.isEmpty())
        fault = markupFault(html);
    if (!fault.isEmpty())
        return fault;
    TextItemDocument parsed;
    parsed.setHtml(html);
    return structureFault(parsed);
}

QString TextLimits::plainTextFault(const QString &text)
{
    const QString fault = tooLong(text.size());
    if (!fault.isEmpty())
        return fault;
    TextItemDocument parsed;
    parsed.setPlainText(text);
    return structureFault(parsed);
}
