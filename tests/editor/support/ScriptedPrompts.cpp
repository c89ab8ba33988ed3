/*
 * Stands in for the user: tests queue answers in advance, and code that asks through Prompts
 * receives them without a window opening for the prompt itself. The answer methods fill one queue
 * per kind of prompt, and the overridden prompt methods log what was asked and then take the front
 * answer. An empty queue fails the test and yields a cancelling or empty value, except for message
 * boxes, which fall back to a button. The destructor puts the earlier prompts back and fails the
 * test if answers remain.
 */
#include "editor/support/ScriptedPrompts.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QMenu>

#include <gtest/gtest.h>

namespace vaxlor::test {

namespace {

// Logs into vectors owned by ScriptedPrompts, so it must not outlive that object. The cancel value
// and the event switch are copied on creation, and later changes to them reach only progress
// objects made afterwards.
class ScriptedProgress : public Progress {
public:
    ScriptedProgress(std::vector<int> &values, std::vector<QString> &texts, std::optional<int> cancelAt,
                     bool runEvents)
        : _values(values)
        , _texts(texts)
        , _cancelAt(cancelAt)
        , _runEvents(runEvents)
    {
    }

    void setValue(int value) override
    {
        _values.push_back(value);
        // Reaching or passing the mark cancels: with a mark of 3, the values 1 and 5 cancel at 5.
        // The state then stays, even if a lower value follows.
        if (_cancelAt && value >= *_cancelAt)
            _canceled = true;
        // Runs after the cancel state is set, so handlers called from here already see it.
        if (_runEvents)
            QCoreApplication::processEvents();
    }
    void setLabelText(const QString &text) override { _texts.push_back(text); }
    void setMaximum(int) override {}
    void setWindowTitle(const QString &title) override { _texts.push_back(title); }
    bool wasCanceled() const override { return _canceled; }

private:
    std::vector<int> &_values;
    std::vector<QString> &_texts;
    std::optional<int> _cancelAt;
    bool _runEvents;
    bool _canceled = false;
};

const char *kindOf(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Warning:
        return "warning";
    case QMessageBox::Information:
        return "information";
    case QMessageBox::Critical:
        return "critical";
    case QMessageBox::Question:
        return "question";
    default:
        return "message";
    }
}

// Goes by bit value, not by the order on screen: Yes | No gives Yes, whose bit 0x4000 is below
// 0x10000. An empty set gives NoButton.
QMessageBox::StandardButton firstButton(QMessageBox::StandardButtons buttons)
{
    for (int bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
        if (buttons.testFlag(static_cast<QMessageBox::StandardButton>(bit)))
            return static_cast<QMessageBox::StandardButton>(bit);
    }
    return QMessageBox::NoButton;
}

} // namespace

// Active from construction on. The earlier prompts are kept for the destructor, so nested
// instances must end in reverse order.
ScriptedPrompts::ScriptedPrompts()
    : _previous(Prompts::install(this))
{
}

ScriptedPrompts::~ScriptedPrompts()
{
    Prompts::install(_previous);
    // Counts queued answers only. Progress settings and logged prompts are not answers and may
    // remain.
    const std::size_t unused = _messages.size() + _fileNames.size() + _fileNameLists.size() + _texts.size()
                               + _integers.size() + _reals.size() + _items.size() + _colors.size()
                               + _menus.size() + _dialogs.size() + _printDialogs.size();
    // An answer left over means that a prompt the test expected never came.
    EXPECT_EQ(unused, 0u) << "scripted answers left unused";
}

// Reports a missing answer without throwing, so the code under test continues with the fallback
// and the test still ends as failed.
template <typename Answer>
Answer ScriptedPrompts::next(std::deque<Answer> &answers, const char *kind, Answer unanswered)
{
    if (answers.empty()) {
        ADD_FAILURE() << "no scripted answer for a " << kind << " prompt";
        return unanswered;
    }
    // Copied first, because pop_front destroys the element.
    Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<QString> ScriptedPrompts::nextText(std::deque<std::optional<QString>> &answers, const char *kind)
{
    // Taken apart by hand: copying a std::optional<QString> out of the queue
    // trips a false "maybe uninitialized" warning in GCC 12.
    if (answers.empty()) {
        ADD_FAILURE() << "no scripted answer for a " << kind << " prompt";
        return std::nullopt;
    }
    // Both parts are read before the pop. A queued nullopt is a real answer, a cancelled prompt,
    // and adds no failure.
    const bool given = answers.front().has_value();
    const QString value = given ? *answers.front() : QString();
    answers.pop_front();
    if (!given)
        return std::nullopt;
    return value;
}

void ScriptedPrompts::answerMessage(QMessageBox::StandardButton button)
{
    answerMessage([button] { return button; });
}

// The script runs when the box would appear, so it can examine the state at that moment before
// choosing a button.
void ScriptedPrompts::answerMessage(MessageScript script)
{
    _messages.push_back(std::move(script));
}

void ScriptedPrompts::answerFileName(const QString &fileName)
{
    _fileNames.push_back(fileName);
}

void ScriptedPrompts::answerFileNames(const QStringList &fileNames)
{
    _fileNameLists.push_back(fileNames);
}

void ScriptedPrompts::answerText(std::optional<QString> text)
{
    _texts.push_back(std::move(text));
}

void ScriptedPrompts::answerInteger(std::optional<int> value)
{
    _integers.push_back(value);
}

void ScriptedPrompts::answerReal(std::optional<double> value)
{
    _reals.push_back(value);
}

void ScriptedPrompts::answerItem(std::optional<QString> item)
{
    _items.push_back(std::move(item));
}

void ScriptedPrompts::answerColor(std::optional<QColor> color)
{
    _colors.push_back(color);
}

void ScriptedPrompts::answerMenu(MenuScript script)
{
    _menus.push_back(std::move(script));
}

void ScriptedPrompts::answerMenuEntry(const QString &text)
{
    answerMenu([text](QMenu &menu) -> QAction * {
        for (QAction *action : menu.actions()) {
            // The match is exact, including any & for a mnemonic, and does not look into submenus.
            // The first of several equal entries wins.
            if (action->text() == text)
                return action;
        }
        // No match acts like a menu closed without a choice and adds no failure here.
        return nullptr;
    });
}

void ScriptedPrompts::answerDialog(DialogScript script)
{
    _dialogs.push_back(std::move(script));
}

void ScriptedPrompts::answerDialog(int result)
{
    answerDialog([result](QDialog &) { return result; });
}

void ScriptedPrompts::answerPrintDialog(int result)
{
    _printDialogs.push_back(result);
}

void ScriptedPrompts::runEventsOnProgress()
{
    _runEventsOnProgress = true;
}

// Not used up by one progress: each one created later cancels at this value as well.
void ScriptedPrompts::cancelProgressAt(int value)
{
    _cancelProgressAt = value;
}

// Returns copies in the order the prompts came, or an empty vector if that kind was never asked
// for.
std::vector<ScriptedPrompts::Shown> ScriptedPrompts::shown(const QString &kind) const
{
    std::vector<Shown> result;
    for (const Shown &prompt : _shown) {
        if (prompt.kind == kind)
            result.push_back(prompt);
    }
    return result;
}

QMessageBox::StandardButton ScriptedPrompts::message(QMessageBox::Icon icon, QWidget *, const QString &title,
                                                     const QString &text, QMessageBox::StandardButtons buttons,
                                                     QMessageBox::StandardButton defaultButton)
{
    // Logged before the script runs, so the script can already find its own prompt through shown.
    _shown.push_back({kindOf(icon), title, text});
    if (!_messages.empty()) {
        // Moved out and removed before it is called, so a script may queue answers or trigger
        // further messages without disturbing itself.
        const MessageScript script = std::move(_messages.front());
        _messages.pop_front();
        return script();
    }
    // An unscripted message is no failure. It is answered with the default button, or else the
    // first one offered: Yes | No without a default gives Yes.
    return defaultButton != QMessageBox::NoButton ? defaultButton : firstButton(buttons);
}

QString ScriptedPrompts::openFileName(QWidget *, const QString &caption, const QString &, const QString &filter)
{
    _shown.push_back({"openFileName", caption, filter});
    // Opening, saving and choosing a directory share one queue, so their answers must be queued in
    // the order the prompts will come.
    return next(_fileNames, "file name", QString());
}

QStringList ScriptedPrompts::openFileNames(QWidget *, const QString &caption, const QString &,
                                           const QString &filter)
{
    _shown.push_back({"openFileNames", caption, filter});
    return next(_fileNameLists, "file names", QStringList());
}

QString ScriptedPrompts::chooseSaveFileName(QWidget *, const QString &caption, const QString &,
                                            const QString &filter)
{
    _shown.push_back({"saveFileName", caption, filter});
    return next(_fileNames, "file name", QString());
}

QString ScriptedPrompts::existingDirectory(QWidget *, const QString &caption, const QString &directory)
{
    _shown.push_back({"existingDirectory", caption, directory});
    return next(_fileNames, "directory", QString());
}

std::optional<QString> ScriptedPrompts::text(QWidget *, const QString &title, const QString &label,
                                             const QString &)
{
    _shown.push_back({"text", title, label});
    return nextText(_texts, "text");
}

std::optional<int> ScriptedPrompts::integer(QWidget *, const QString &title, const QString &label, int, int, int,
                                            int)
{
    _shown.push_back({"integer", title, label});
    return next(_integers, "integer", {});
}

std::optional<double> ScriptedPrompts::real(QWidget *, const QString &title, const QString &label, double,
                                            double, double, int)
{
    _shown.push_back({"real", title, label});
    return next(_reals, "real", {});
}

std::optional<QString> ScriptedPrompts::item(QWidget *, const QString &title, const QString &label,
                                             const QStringList &items, int, bool)
{
    _shown.push_back({"item", title, label});
    // The choices are kept apart from the log entry, which has room for the title and label only.
    _offeredItems.push_back(items);
    return nextText(_items, "item");
}

std::optional<QColor> ScriptedPrompts::color(const QColor &initial, QWidget *, const QString &title,
                                             QColorDialog::ColorDialogOptions)
{
    // The initial colour is logged with its alpha first, so opaque red reads #ffff0000.
    _shown.push_back({"color", title, initial.name(QColor::HexArgb)});
    return next(_colors, "colour", {});
}

QAction *ScriptedPrompts::execMenu(QMenu &menu, const QPoint &)
{
    // Entries are joined in menu order. A separator without text leaves a gap: Cut, a separator
    // and Paste give Cut||Paste.
    QStringList entries;
    for (QAction *action : menu.actions())
        entries.append(action->text());
    _shown.push_back({"menu", menu.title(), entries.join('|')});
    const MenuScript script = next(_menus, "menu", MenuScript());
    // The fallback script is empty, and calling it would throw, so a missing answer returns no
    // action.
    return script ? script(menu) : nullptr;
}

int ScriptedPrompts::execDialog(QDialog &dialog)
{
    _shown.push_back({"dialog", dialog.windowTitle(), dialog.objectName()});
    const DialogScript script = next(_dialogs, "dialog", DialogScript());
    // The script works on the live dialog and its return value becomes the result; the dialog's
    // own exec is not called here. Without a script the dialog counts as rejected.
    return script ? script(dialog) : int(QDialog::Rejected);
}

int ScriptedPrompts::execPrintDialog(QPrinter &, QWidget *)
{
    _shown.push_back({"print", QString(), QString()});
    return next(_printDialogs, "print dialog", int(QDialog::Rejected));
}

std::unique_ptr<Progress> ScriptedPrompts::progress(QWidget *, const QString &label, const QString &cancelText,
                                                    int, int)
{
    _shown.push_back({"progress", label, cancelText});
    // All progress objects append to the same two vectors, so values from several operations
    // follow one another.
    return std::make_unique<ScriptedProgress>(_progressValues, _progressTexts, _cancelProgressAt,
                                              _runEventsOnProgress);
}

void ScriptedPrompts::playSound(const QString &fileName)
{
    // Logged like a prompt, but nothing is played and no answer is taken.
    _shown.push_back({"sound", QString(), fileName});
}

} // namespace vaxlor::test
