#ifndef VAXLOR_TESTS_EDITOR_SUPPORT_FORMINSPECTION_H
#define VAXLOR_TESTS_EDITOR_SUPPORT_FORMINSPECTION_H

#include <QDialog>
#include <QPair>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

class QAction;
class QComboBox;
class QLayout;
class QWidget;

// Lets GoogleTest print Qt strings as text in its failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace vaxlor::test {

/// Remembers every (context, text) pair that asks for a translation while it
/// is installed, and translates nothing. Texts that a form sets without the
/// translation system never show up here.
class RecordingTranslator : public QTranslator {
public:
    RecordingTranslator();
    ~RecordingTranslator() override;
    RecordingTranslator(const RecordingTranslator &) = delete;
    RecordingTranslator &operator=(const RecordingTranslator &) = delete;

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }

    bool recorded(const QString &context, const QString &text) const;
    /// The contexts that asked, but Qt's own (those of its Q classes).
    QSet<QString> applicationContexts() const;

private:
    mutable QSet<QPair<QString, QString>> _seen;
};

/// Every text of the widget tree that a user reads: window titles, labels,
/// button texts (but Qt's own standard buttons and the tool buttons that
/// show an action), group box titles, combo
/// entries, tab titles, line edit contents, menu titles, action texts and
/// shortcuts.
QStringList userTexts(const QWidget *root);

/// The entries of a layout by object name, in order; a nested layout counts by
/// its own name.
QStringList layoutItemNames(const QLayout *layout);

/// A menu's or tool bar's entries: object names, "|" for a separator and the
/// menu's object name for a sub-menu, joined by blanks.
QString entryNames(const QList<QAction *> &actions);

QStringList comboTexts(const QComboBox *combo);

/// One widget of a form placed by geometry: its class, the object name of its
/// parent widget, its geometry and its text (label, button, line edit, check
/// box text or group box title; nullptr when the row does not check a text).
struct PlacedWidget {
    const char *name;
    const char *className;
    const char *parent;
    QRect geometry;
    const char *text;
};

/// Checks each row against the widget of that name below root (gtest failures).
void expectPlacedWidgets(const QWidget *root, const std::vector<PlacedWidget> &rows);

/// A dialog with its form built on it, as the editor makes them.
template <typename Form>
struct BuiltForm {
    BuiltForm() { ui.setupUi(&dialog); }
    QDialog dialog;
    Form ui;
};

/// Builds the form on a given dialog (for tables of different forms).
template <typename Form>
std::function<void(QDialog &)> formSetup()
{
    return [](QDialog &dialog) {
        Form ui;
        ui.setupUi(&dialog);
    };
}

/// Builds the form on a fresh dialog and checks that every text a user reads
/// there asked for its translation, all in the form's own context.
template <typename Form>
void expectTextsTranslatedInContext(const QString &context)
{
    SCOPED_TRACE(context.toStdString());
    RecordingTranslator translator;
    QDialog dialog;
    Form ui;
    ui.setupUi(&dialog);
    EXPECT_EQ(dialog.objectName(), context);
    EXPECT_EQ(translator.applicationContexts(), QSet<QString>{context});
    const QStringList texts = userTexts(&dialog);
    EXPECT_FALSE(texts.isEmpty());
    for (const QString &text : texts)
        EXPECT_TRUE(translator.recorded(context, text)) << text.toStdString();
}

} // namespace vaxlor::test

#endif
