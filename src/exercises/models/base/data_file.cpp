/*
 * Reads and writes whole files as byte arrays, with both directions sending the path through
 * NativePath first.
 */
#include "exercises/models/base/data_file.h"

#include "exercises/models/base/data_text.h"
#include "platform/commit_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace kv {

namespace {

// Also resolves dots: "a\\b\\..\\c.txt" becomes "a/c.txt".
QString NativePath(const QString& file)
{
    QString path = file;
    path.replace(u'\\', u'/');
    return QDir::cleanPath(path);
}

}  // namespace

bool WriteDataFile(const QString& file, const QByteArray& bytes, const QString& what)
{
    QSaveFile out(NativePath(file));
    // The order matters: a short write stops before CommitFile, and a QSaveFile that is never
    // committed drops its temporary file.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !CommitFile(out)) {
        qCWarning(lcExercises).noquote()
            << QStringLiteral("%1: %2 could not be written: %3").arg(what, file, out.errorString());
        return false;
    }
    return true;
}

bool ReadDataFile(const QString& file, QByteArray& bytes)
{
    QFile in(NativePath(file));
    if (!in.open(QIODevice::ReadOnly))
        return false;
    bytes = in.readAll();
    return true;
}

}  // namespace kv
