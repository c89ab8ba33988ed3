/*
 * Turns finished Qt forms into plain strings and lists that a test can compare. A
 * RecordingTranslator is installed first, then the form is built, and userTexts walks the
 * resulting widget tree; a text found there but missing from the record was set without a lookup.
 * Lookups made before the translator is installed leave no trace, so that order matters. The other
 * functions flatten layouts, menus and combo boxes to names or texts, and expectPlacedWidgets
 * reports differences from a table as gtest failures.
 */
#include "editor/support/FormInspection.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vaxlor::test {

RecordingTranslator::RecordingTranslator()
{
    // Qt asks the newest translator first, so this one sees a lookup before older ones can answer
    // it. Without an application object nothing gets installed.
    QCoreApplication::installTranslator(this);
}

RecordingTranslator::~RecordingTranslator()
{
    // Done here because _seen still exists; by the time the base destructor runs, the members are
    // gone and a late lookup would have nowhere to go.
    QCoreApplication::removeTranslator(this);
}

QString RecordingTranslator::translate(const char *context, const char *sourceText,
                                       const char *, int) const
{
    // The disambiguation and the plural count are dropped, so lookups that differ only in these
    // share one entry. _seen is mutable because Qt declares translate() const.
    _seen.insert({QString::fromUtf8(context), QString::fromUtf8(sourceText)});
    // A null string means "not translated here": Qt goes on to older translators and at last to
    // the source text. With no other translator the form shows its source texts, which recorded()
    // can match.
    return {};
}

bool RecordingTranslator::recorded(const QString &context, const QString &text) const
{
    return _seen.contains({context, text});
}

QSet<QString> RecordingTranslator::applicationContexts() const
{
    QSet<QString> result;
    for (const auto &entry : _seen) {
        // Only the first letter decides: QPlatformTheme is left out, and so would be an
        // application context that starts with a capital Q.
        if (!entry.first.startsWith(QLatin1Char('Q')))
            result.insert(entry.first);
    }
    return result;
}

namespace {

void addText(QStringList &texts, const QString &text)
{
    if (!text.isEmpty())
        texts.append(text);
}

// Texts that Qt or an action put there, not the form.
bool showsOthersText(const QAbstractButton *button)
{
    if (qobject_cast<const QDialogButtonBox *>(button->parentWidget()))
        return true;
    const auto *toolButton = qobject_cast<const QToolButton *>(button);
    // The text of such a button comes from its default action, which userTexts reads among the
    // QActions.
    return toolButton && toolButton->defaultAction();
}

} // namespace

QStringList userTexts(const QWidget *root)
{
    // findChildren searches the whole tree below root but not root itself, hence the separate
    // title. The result is grouped by widget kind, not by screen position, and keeps duplicates.
    QStringList texts;
    addText(texts, root->windowTitle());
    for (const auto *label : root->findChildren<QLabel *>())
        addText(texts, label->text());
    for (const auto *button : root->findChildren<QAbstractButton *>()) {
        if (showsOthersText(button))
            continue;
        addText(texts, button->text());
        addText(texts, button->shortcut().toString());
    }
    for (const auto *group : root->findChildren<QGroupBox *>())
        addText(texts, group->title());
    for (const auto *combo : root->findChildren<QComboBox *>()) {
        // One side is a QString, so this compares characters, not pointers.
        if (combo->metaObject()->className() == QStringLiteral("QFontComboBox"))
            continue; // lists the system's fonts
        texts += comboTexts(combo);
    }
    for (const auto *tabs : root->findChildren<QTabWidget *>()) {
        for (int index = 0; index < tabs->count(); ++index)
            addText(texts, tabs->tabText(index));
    }
    for (const auto *edit : root->findChildren<QLineEdit *>()) {
        // The line edit inside an editable combo box repeats an entry or holds a font name.
        if (qobject_cast<QComboBox *>(edit->parentWidget()))
            continue;
        addText(texts, edit->text());
    }
    for (const auto *menu : root->findChildren<QMenu *>())
        addText(texts, menu->title());
    for (const auto *bar : root->findChildren<QToolBar *>())
        addText(texts, bar->windowTitle());
    for (const auto *action : root->findChildren<QAction *>()) {
        addText(texts, action->text());
        addText(texts, action->shortcut().toString());
    }
    return texts;
}

QStringList layoutItemNames(const QLayout *layout)
{
    QStringList names;
    for (int index = 0; index < layout->count(); ++index) {
        // Every item adds one entry, even an unnamed widget with its empty name, so list positions
        // equal layout indexes.
        QLayoutItem *item = layout->itemAt(index);
        if (item->widget())
            names.append(item->widget()->objectName());
        else if (item->layout())
            names.append(item->layout()->objectName());
        else
            names.append(QStringLiteral("<spacer>"));
    }
    return names;
}

QString entryNames(const QList<QAction *> &actions)
{
    // For example, actionNew, a separator and the sub-menu menuExport give "actionNew |
    // menuExport"; an empty list gives an empty string.
    QStringList names;
    for (const auto *action : actions) {
        if (action->isSeparator())
            names.append(QStringLiteral("|"));
        else if (action->menu())
            names.append(action->menu()->objectName());
        else
            names.append(action->objectName());
    }
    return names.join(QLatin1Char(' '));
}

QStringList comboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int index = 0; index < combo->count(); ++index)
        texts.append(combo->itemText(index));
    return texts;
}

namespace {

QString widgetText(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text();
    if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        return group->title();
    // A null string equals an empty one in a QString comparison, so a row with the text "" passes
    // for a widget of any other class.
    return {};
}

} // namespace

void expectPlacedWidgets(const QWidget *root, const std::vector<PlacedWidget> &rows)
{
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto *widget = root->findChild<QWidget *>(QString::fromLatin1(row.name));
        // ASSERT_NE returns from the function, so a missing widget leaves the later rows
        // unchecked.
        ASSERT_NE(widget, nullptr);
        // Compares the exact class name; a subclass of the expected class fails.
        EXPECT_STREQ(widget->metaObject()->className(), row.className);
        ASSERT_NE(widget->parentWidget(), nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(row.parent));
        // A default QRect() is invalid and skips this check. Geometry is relative to the parent
        // widget.
        if (row.geometry.isValid()) {
            EXPECT_EQ(widget->geometry(), row.geometry);
        }
        if (row.text) {
            EXPECT_EQ(widgetText(widget), QString::fromUtf8(row.text));
        }
    }
}

} // namespace vaxlor::test
