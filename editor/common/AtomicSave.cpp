/*
 * Writes a file through a temporary one that takes the target's place only at commit. Both write
 * overloads end in failure(), whose text is empty on success, and turn that into a bool;
 * writeOrWarn adds a message box to the byte version. The device a writer receives is the
 * temporary file, valid only during that call.
 */
#include "common/AtomicSave.h"

#include "common/Prompts.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace {

/// A failure always has a reason, so that an empty one can mean success.
QString reasonOrDefault(const QString &reason)
{
    return reason.isEmpty() ? QCoreApplication::translate("AtomicSave", "the data could not be written") : reason;
}

} // namespace

bool AtomicSave::write(const QString &fileName, const QByteArray &bytes, QString *reason)
{
    // A short count or -1 counts as failure; the reason stays empty, so failure() asks the device
    // for it.
    return write(
        fileName,
        [&bytes](QIODevice &device, QString &) { return device.write(bytes) == bytes.size(); },
        reason);
}

bool AtomicSave::write(const QString &fileName, const Writer &writer, QString *reason)
{
    QString why = failure(fileName, writer);
    if (reason)
        *reason = why;
    return why.isEmpty();
}

QString AtomicSave::failure(const QString &fileName, const Writer &writer)
{
    QSaveFile file(fileName);
    // Never fall back to writing the target in place: that is the partial
    // file this class exists to avoid.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return reasonOrDefault(file.errorString());
    QString why;
    if (!writer(file, why)) {
        // Read before cancelWriting, which sets an error text of its own.
        if (why.isEmpty())
            why = file.errorString();
        file.cancelWriting();
        return reasonOrDefault(why);
    }
    // commit also fails after an earlier failed write, even if the writer returned true.
    if (!file.commit())
        return reasonOrDefault(file.errorString());
    return QString();
}

QString AtomicSave::failureText(const QString &fileName, const QString &reason)
{
    return QCoreApplication::translate("AtomicSave", "Could not write %1: %2").arg(fileName, reason);
}

bool AtomicSave::writeOrWarn(QWidget *parent, const QString &title, const QString &fileName,
                             const QByteArray &bytes)
{
    QString reason;
    if (write(fileName, bytes, &reason))
        return true;
    Prompts::current().warning(parent, title, failureText(fileName, reason));
    return false;
}
