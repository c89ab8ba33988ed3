/*
 * Checks which texts are refused as too costly to parse or lay out, by length, nesting, style
 * rules, floating tables, fonts, pictures, table cells and unbroken words. Small builders produce
 * HTML of an exact size, and tables of cases pair each text with the start of the expected fault,
 * empty for a text that is taken. Most limits get one case exactly at the boundary and one just
 * past it. Plain text goes through its own entry point, where markup has no meaning.
 */
#include "scene/TextLimits.h"

#include "scene/DiagramItemText.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

QString repeated(const QString &text, qsizetype times)
{
    return text.repeated(times);
}

/// Tables inside one another, depth deep, with one cell each.
QString nestedTables(int depth)
{
    // The end tags matter: they leave the tables properly nested, with a single letter in the
    // innermost cell.
    return repeated("<table><tr><td>", depth) + "x" + repeated("</td></tr></table>", depth);
}

/// One table of rows by columns cells, written as short as HTML allows.
QString table(int rows, int columns)
{
    // Cells stay unclosed because the next cell or the end of the row closes them.
    return "<table>" + repeated("<tr>" + repeated("<td>x", columns), rows) + "</table>";
}

/// Spans in that many different fonts (the text's own font one more).
QString fonts(int count)
{
    QString html;
    // Families are called f0, f1 and so on, so no two spans share a font.
    for (int font = 0; font < count; ++font)
        html += QStringLiteral("<span style=\"font-family:f%1\">x</span>").arg(font);
    return html;
}

QString word(qsizetype length)
{
    return QString(length, u'w');
}

struct Case {
    const char *name;
    QString html;
    /// The start of the fault; empty when the text is taken.
    QString fault;
};

void expectFaults(const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        // An empty fault has to match exactly, while a refusal is compared by its start so that a
        // case can leave out the rest of the message. The expectations do not stop the loop, so
        // one run reports each failing case.
        const QString fault = TextLimits::htmlFault(c.html);
        if (c.fault.isEmpty())
            EXPECT_EQ(fault, QString()) << c.name;
        else
            EXPECT_TRUE(fault.startsWith(c.fault)) << c.name << ": " << fault.toStdString();
    }
}

TEST(TextLimits, EachLimitIsTheBoundary)
{
    const int depth = TextLimits::maxNesting;
    // 5792 squared is 33547264 and 5793 squared is 33558849; two words of 4096 characters give
    // 33554432 as the sum of their squares. Texts up to that last number are taken and those above
    // it refused, so long words weigh far more than their share of the length.
    const QString longest = word(5792);
    // 1024 rules times 8192 elements at depth 1 (the style element one of them).
    const QString rules = "<style>" + repeated("a{}", 1024) + "</style>";
    // For style rules, depth multiplies: the style element and the bold one count 1 each and 4095
    // elements inside the bold one count 2, together 8192. With two sheets the selectors are added
    // up, 512 + 2 * 256 = 1024, and the second style element makes 8193. Cells are counted over
    // all tables, so a one-cell table after 8192 cells is too much, and nesting costs far more
    // than width: 14 tables of one cell each are already refused.
    expectFaults({
        {"length at the limit", repeated("a ", TextLimits::maxLength / 2), ""},
        {"length past the limit", repeated("a ", TextLimits::maxLength / 2) + "a", "it has more than 131072 characters"},
        {"nesting at the limit", repeated("<b>", depth) + "x" + repeated("</b>", depth), ""},
        {"nesting past the limit", repeated("<b>", depth + 1) + "x", "it nests elements more than 256 deep"},
        {"style rules at the limit", rules + repeated("<i></i>", 8191), ""},
        {"style rules past the limit", rules + repeated("<i></i>", 8192),
         "it has too many style rules for the number and nesting of its elements"},
        {"style rules of two sheets and selector lists", "<style>" + repeated("a{}", 512) + "</style><style>"
                                                             + repeated("a,b{}", 256) + "</style>" + repeated("<i></i>", 8191),
         "it has too many style rules"},
        {"style rules nested deeper", rules + "<b>" + repeated("<i></i>", 4095) + "</b>", ""},
        {"style rules nested one deeper", rules + "<b>" + repeated("<i></i>", 4096) + "</b>", "it has too many style rules"},
        {"floating tables at the limit", repeated("<table style=\"float:left\"><tr><td>x</td></tr></table>", 256), ""},
        {"floating tables past the limit", repeated("<table style=\"float:left\"><tr><td>x</td></tr></table>", 257),
         "it has more than 256 floating tables"},
        {"fonts at the limit", fonts(255), ""},
        {"fonts past the limit", fonts(256), "it is set in more than 256 different fonts"},
        {"pictures at the limit", repeated("<img src=\"p.png\">", TextLimits::maxPictures), ""},
        {"pictures past the limit", repeated("<img src=\"p.png\">", TextLimits::maxPictures + 1),
         "it has more than 256 pictures"},
        {"tables nested 13 deep", nestedTables(13), ""},
        {"tables nested 14 deep", nestedTables(14), "its tables are nested too deeply or have too many cells"},
        {"8192 cells", table(64, 128), ""},
        {"8193 cells", table(64, 128) + table(1, 1), "its tables are nested too deeply"},
        {"the longest word", longest, ""},
        {"a word longer", longest + "w", "it has unbroken words too long to be laid out (the longest has 5793 characters)"},
        {"two words of 4096 characters", word(4096) + " " + word(4096), ""},
        {"two words of 4097 characters", word(4097) + " " + word(4097), "it has unbroken words too long"},
    });
}

TEST(TextLimits, CountsNestingAsDeepAsQtCouldParseIt)
{
    // One more than the deepest nesting allowed. The harmless cases use four times as many
    // elements, so counting start tags alone would refuse them.
    const int over = TextLimits::maxNesting + 1;
    // The bold element between two list items keeps the second from closing the first, so both
    // kinds pile up. The stray end tags come first because a counter that went below zero on them
    // would then miss the 257 open elements.
    expectFaults({
        // Elements without content, and those a start tag of their own name
        // closes, do not nest.
        {"line breaks", repeated("a<br>", 4 * over), ""},
        {"paragraphs left open", repeated("<p>a", 4 * over), ""},
        {"list items left open", "<ul>" + repeated("<li>a", 4 * over) + "</ul>", ""},
        {"rows and cells left open", "<table>" + repeated("<tr><td>a<td>b", over) + "</table>", ""},
        {"closed elements", repeated("<b>a</b>", 4 * over), ""},
        // Everything else counts, whatever hides it from a careless reader.
        {"list items in bold", repeated("<li><b>", over), "it nests elements more than"},
        {"elements inside quotes", "<b title='" + repeated("<i>", over) + "'>x", "it nests elements more than"},
        {"elements inside a comment", "<!--" + repeated("<i>", over) + "-->x", "it nests elements more than"},
        {"unknown elements", repeated("<wbr>", over), "it nests elements more than"},
        {"end tags of elements never opened", repeated("</q>", over) + repeated("<b>", over), "it nests"},
    });
}

TEST(TextLimits, WordsAreWhatTheLayoutCannotBreak)
{
    // One character more than the longest word taken. A letter with its space makes two, and 5793
    // / 2 rounds down to 2896, so one repeat is added: 2897 pairs give 5794 characters.
    const qsizetype over = 5793;
    // Ordinary spaces and ideographs allow a line break, so even 20000 ideographs pass. Markup
    // inside a word allows none, and spaces lose their break through an attribute, a style sheet
    // or the nobr element.
    expectFaults({
        {"spaces", repeated("abcdefghi ", TextLimits::maxLength / 10), ""},
        {"ideographs", QString(20000, QChar(0x4E00)), ""},
        {"non-breaking spaces", repeated("a&nbsp;", over / 2 + 1), "it has unbroken words too long"},
        {"a word split by markup", repeated("<b>w</b>", over), "it has unbroken words too long"},
        {"spaces kept from breaking by style",
         "<span style=\"white-space:nowrap\">" + repeated("a ", over / 2 + 1) + "</span>",
         "it has unbroken words too long"},
        {"spaces kept from breaking by a style sheet",
         "<style>span { white-space: nowrap }</style><span>" + repeated("a ", over / 2 + 1) + "</span>",
         "it has unbroken words too long"},
        {"spaces kept from breaking by nobr", "<nobr>" + repeated("a ", over / 2 + 1) + "</nobr>",
         "it has unbroken words too long"},
    });
}

TEST(TextLimits, WhatTheEditorWritesIsTaken)
{
    // A text as the dialog leaves it: formats, a table in a table, a list.
    DiagramItemText item;
    item.setHtml("<h1>Title</h1><p><b>bold</b> <i>italic</i> <span style=\"color:#ff0000\">red</span></p>"
                 "<ul><li>one</li><li>two<ul><li>inner</li></ul></li></ul>"
                 "<table border=\"1\"><tr><td>a</td><td><table><tr><td>b</td></tr></table></td></tr></table>");
    QTextCursor cursor(item.document());
    cursor.movePosition(QTextCursor::End);
    // Inserted through the cursor, so this table reaches the HTML only by way of Qt's own writer.
    cursor.insertTable(3, 3);
    // Qt writes far more markup than was put in, and a saved text must still be taken when it is
    // read again.
    const QString html = item.toHtml();
    EXPECT_EQ(TextLimits::htmlFault(html), QString());
    EXPECT_EQ(TextLimits::plainTextFault(item.toPlainText()), QString());
}

TEST(TextLimits, PlainTextHasTheSameLimits)
{
    // A thousand "<b>" would nest too deeply as HTML, but here they are just 3000 characters
    // without a break, below the 5792 allowed. The text of spaces can break anywhere, so only its
    // length is at fault.
    const struct {
        QString text;
        const char *fault;
    } cases[] = {
        {QString(5792, u'w'), ""},
        {QString(5793, u'w'), "it has unbroken words too long to be laid out (the longest has 5793 characters)"},
        {repeated("<b>", 1000), ""},
        {QString(TextLimits::maxLength + 1, u' '), "it has more than 131072 characters"},
    };
    // Faults are compared in full here. The failure message shows just the first 20 characters, as
    // a text may have over 131072.
    for (const auto &c : cases)
        EXPECT_EQ(TextLimits::plainTextFault(c.text), QString::fromLatin1(c.fault)) << c.text.left(20).toStdString();
}

} // namespace
