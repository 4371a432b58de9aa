// The data buffer of a picture with items kept as a file of its own. The
// host gives a path it has resolved; authors wrote "\" between folders.
#include "exercises/models/base/data_text.h"
#include "exercises/models/complex/exer_complex_model.h"
#include "platform/commit_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace kv {

namespace {

QString NativePath(const QString& file)
{
    QString path = file;
    path.replace(u'\\', u'/');
    return QDir::cleanPath(path);
}

}  // namespace

bool TExerComplexModel::SaveToFile(const QString& file) const
{
    const QByteArray bytes = GetDataBuffer(100);
    if (bytes.isEmpty())
        return false;
    QSaveFile out(NativePath(file));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !CommitFile(out)) {
        qCWarning(lcExercises).noquote()
            << QStringLiteral("complex exercise: %1 could not be written: %2").arg(file, out.errorString());
        return false;
    }
    return true;
}

bool TExerComplexModel::LoadFromFile(const QString& file)
{
    QFile in(NativePath(file));
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // A buffer that does not read still counts as loaded: the model says why.
    SetDataBuffer(in.readAll());
    return true;
}

}  // namespace kv
