#ifndef VAXLOR_EDITOR_COMMON_ATOMICSAVE_H
#define VAXLOR_EDITOR_COMMON_ATOMICSAVE_H

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;
class QWidget;

/// How the editor writes every file the user keeps (exports, projects,
/// intermediate files): whole or not at all. The bytes go to a temporary
/// file in the same directory, which replaces the file only once everything
/// was written and flushed; on any failure the previous file stays as it was
/// and no temporary file is left behind.
class AtomicSave {
public:
    /// Fills the device; on failure returns false and says why in reason
    /// (left empty, the device's own error is reported).
    using Writer = std::function<bool(QIODevice &device, QString &reason)>;

    /// Writes the bytes; on failure returns false and, when given, the reason.
    static bool write(const QString &fileName, const QByteArray &bytes, QString *reason = nullptr);
    /// Writes what the writer puts on the device (for streams and archives).
    static bool write(const QString &fileName, const Writer &writer, QString *reason = nullptr);

    /// "Could not write <file>: <reason>", the text of every failed-save warning.
    static QString failureText(const QString &fileName, const QString &reason);
    /// Writes the bytes, and on failure shows a warning box with the given
    /// title (the caption of the command) and failureText.
    static bool writeOrWarn(QWidget *parent, const QString &title, const QString &fileName,
                            const QByteArray &bytes);

private:
    /// Why writing failed; empty on success.
    static QString failure(const QString &fileName, const Writer &writer);
};

#endif
