#ifndef VAXLOR_TESTS_EDITOR_SUPPORT_SCRIPTEDPROMPTS_H
#define VAXLOR_TESTS_EDITOR_SUPPORT_SCRIPTEDPROMPTS_H

#include "common/Prompts.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace vaxlor::test {

/// Prompts answered from a script, installed for its lifetime. Every prompt
/// is recorded. Message boxes without a scripted answer take their default
/// button (else their first one); any other prompt without one fails the
/// test and is cancelled. Answers left unused at the end fail the test too.
class ScriptedPrompts : public Prompts {
public:
    /// One prompt as it was shown: its kind ("warning", "information",
    /// "critical", "question", "openFileName", "saveFileName", "text",
    /// "color", "menu", "dialog", "print", "progress", "sound", ...), title
    /// and text (the dialog's window title for "dialog", the file for "sound").
    struct Shown {
        QString kind;
        QString title;
        QString text;
    };
    using DialogScript = std::function<int(QDialog &)>;
    using MenuScript = std::function<QAction *(QMenu &)>;
    using MessageScript = std::function<QMessageBox::StandardButton()>;

    ScriptedPrompts();
    ~ScriptedPrompts() override;
    ScriptedPrompts(const ScriptedPrompts &) = delete;
    ScriptedPrompts &operator=(const ScriptedPrompts &) = delete;

    void answerMessage(QMessageBox::StandardButton button);
    /// Runs while the box is shown (to see the window as the user sees it
    /// then) and returns the button pressed.
    void answerMessage(MessageScript script);
    /// For open, save and directory choices; an empty name cancels.
    void answerFileName(const QString &fileName);
    void answerFileNames(const QStringList &fileNames);
    void answerText(std::optional<QString> text);
    void answerInteger(std::optional<int> value);
    void answerReal(std::optional<double> value);
    void answerItem(std::optional<QString> item);
    /// Nothing cancels the colour dialog.
    void answerColor(std::optional<QColor> color);
    /// Runs against the menu and returns the action chosen (null: none).
    void answerMenu(MenuScript script);
    /// Chooses the entry with this text (none when there is no such entry).
    void answerMenuEntry(const QString &text);
    /// Runs against the dialog (fill its fields, click its buttons) and
    /// returns its result code.
    void answerDialog(DialogScript script);
    void answerDialog(int result);
    void answerPrintDialog(int result);
    /// The progress reports canceled once it has reached this value.
    void cancelProgressAt(int value);
    /// Every progress value lets the event loop run, as Qt's modal progress
    /// dialog does: what a command leaves to the loop happens meanwhile.
    void runEventsOnProgress();

    const std::vector<Shown> &shown() const { return _shown; }
    /// The prompts of one kind, in order.
    std::vector<Shown> shown(const QString &kind) const;
    /// The lists that item choices offered, in order.
    const std::vector<QStringList> &offeredItems() const { return _offeredItems; }
    const std::vector<int> &progressValues() const { return _progressValues; }
    /// The window titles and labels that progress indications took after
    /// they opened, in order.
    const std::vector<QString> &progressTexts() const { return _progressTexts; }

    QMessageBox::StandardButton message(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &directory,
                         const QString &filter) override;
    QStringList openFileNames(QWidget *parent, const QString &caption, const QString &directory,
                              const QString &filter) override;
    QString existingDirectory(QWidget *parent, const QString &caption, const QString &directory) override;
    std::optional<QString> text(QWidget *parent, const QString &title, const QString &label,
                                const QString &initial) override;
    std::optional<int> integer(QWidget *parent, const QString &title, const QString &label, int value,
                               int minimum, int maximum, int step) override;
    std::optional<double> real(QWidget *parent, const QString &title, const QString &label, double value,
                               double minimum, double maximum, int decimals) override;
    std::optional<QString> item(QWidget *parent, const QString &title, const QString &label,
                                const QStringList &items, int current, bool editable) override;
    std::optional<QColor> color(const QColor &initial, QWidget *parent, const QString &title,
                                QColorDialog::ColorDialogOptions options) override;
    QAction *execMenu(QMenu &menu, const QPoint &screenPos) override;
    int execDialog(QDialog &dialog) override;
    int execPrintDialog(QPrinter &printer, QWidget *parent) override;
    std::unique_ptr<Progress> progress(QWidget *parent, const QString &label, const QString &cancelText,
                                       int minimum, int maximum) override;
    void playSound(const QString &fileName) override;

protected:
    QString chooseSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                               const QString &filter) override;

private:
    /// The next scripted answer, or (failing the test) the given one.
    template <typename Answer>
    Answer next(std::deque<Answer> &answers, const char *kind, Answer unanswered);
    static std::optional<QString> nextText(std::deque<std::optional<QString>> &answers, const char *kind);

    Prompts *_previous = nullptr;
    std::vector<Shown> _shown;
    std::deque<MessageScript> _messages;
    std::deque<QString> _fileNames;
    std::deque<QStringList> _fileNameLists;
    std::deque<std::optional<QString>> _texts;
    std::deque<std::optional<int>> _integers;
    std::deque<std::optional<double>> _reals;
    std::deque<std::optional<QString>> _items;
    std::vector<QStringList> _offeredItems;
    std::deque<std::optional<QColor>> _colors;
    std::deque<MenuScript> _menus;
    std::deque<DialogScript> _dialogs;
    std::deque<int> _printDialogs;
    std::optional<int> _cancelProgressAt;
    bool _runEventsOnProgress = false;
    std::vector<int> _progressValues;
    std::vector<QString> _progressTexts;
};

} // namespace vaxlor::test

#endif
