#ifndef VAXLOR_EDITOR_APP_TERMINATIONSIGNALS_H
#define VAXLOR_EDITOR_APP_TERMINATIONSIGNALS_H

#include <QObject>

class QSocketNotifier;

/// Turns SIGTERM and SIGINT into a Qt signal delivered by the event loop, so
/// that the program can close its window and leave the loop normally
/// instead of dying in the middle of whatever it was doing. One object at a
/// time; the default handling comes back when it is destroyed.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    /// Whether a termination signal has been delivered.
    bool wasRequested() const { return _requested; }
    /// Whether a termination signal has arrived while an object lives, even
    /// before the event loop delivers it: a long run that asks this between
    /// its steps ends at once, and the loop then closes the program.
    static bool received();

signals:
    void requested();

private:
    void deliver();

    QSocketNotifier *_notifier = nullptr;
    bool _requested = false;
};

#endif
