#include "scene/TextLimits.h"

#include "scene/TextItemDocument.h"

#include <QCoreApplication>
#include <QHash>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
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

/// The faults found on the HTML text itself: nesting and style sheets.
/// A tag ends at its first ">" whatever the quotes say, and comments are
/// read as markup: either way the count can only come out higher than the
/// parser's.
QString markupFault(QStringView html)
{
    OpenElements open;
    qsizetype styleStart = -1;
    qsizetype styleLength = 0;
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
            if (closing && styleStart >= 0)
                styleLength += start - styleStart;
            // Qt reads a style sheet to its end tag: a second start tag before it
            // belongs to the first sheet.
            if (closing)
                styleStart = -1;
            else if (styleStart < 0)
                styleStart = end + 1;
        }
        if (closing) {
            open.close(name);
            continue;
        }
        open.open(name);
        if (open.depth() > static_cast<std::size_t>(TextLimits::maxNesting))
            return tr("it nests elements more than %1 deep").arg(TextLimits::maxNesting);
    }
    if (styleStart >= 0)
        styleLength += html.size() - styleStart;
    if (styleLength > TextLimits::maxStyleSheet)
        return tr("its style sheets have more than %1 characters").arg(TextLimits::maxStyleSheet);
    return {};
}

/// The cells of the tables in frame, each counted 2 to the power of the
/// tables it is in; more than the limit as soon as it is reached.
qint64 tableWork(const QTextFrame &frame, int depth)
{
    // Past 40 tables the count is beyond the limit anyway, and the shift
    // below stays clear of overflow (a text has fewer than 2^20 cells).
    constexpr int deepest = 40;
    qint64 work = 0;
    for (const QTextFrame *child : frame.childFrames()) {
        const int inner = depth + 1;
        if (inner > deepest)
            return TextLimits::maxTableWork + 1;
        if (const auto *table = qobject_cast<const QTextTable *>(child))
            work += qint64(table->rows()) * table->columns() << inner;
        if (work <= TextLimits::maxTableWork)
            work += tableWork(*child, inner);
        if (work > TextLimits::maxTableWork)
            return work;
    }
    return work;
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

/// The faults of the text as Qt parsed it, before anything is laid out: a
/// document that no view shows has no layout yet.
QString structureFault(const QTextDocument &document)
{
    if (tableWork(*document.rootFrame(), 0) > TextLimits::maxTableWork)
        return tr("its tables are nested too deeply or have too many cells to be laid out");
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
