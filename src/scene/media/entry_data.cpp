/*
 * Fetches one stored block of an entry's data from the open scene file and sorts the outcome into
 * three results, logging only a failure.
 */
#include "scene/media/entry_data.h"

#include "platform/byte_reader.h"
#include "scene/media/entry_scene.h"

#include <QIODevice>

namespace kv {

TEntryRead ReadEntryData(TEntryScene& scene, QStringView what, uint32_t position, uint32_t size, QByteArray& data)
{
    QIODevice* file = scene.FileHandle();
    if (!file)
        return TEntryRead::NoFile;
    const bool reached = file->seek(position);
    TByteReader in(*file, size);
    // A failed seek goes through the reader too, so it ends in the same log line as a short read.
    if (!reached)
        in.Fail(QStringLiteral("the scene file does not reach it"));
    data = in.Bytes(size);
    if (in.Ok())
        return TEntryRead::Read;
    scene.Log(QStringLiteral("%1 at byte %2: %3").arg(what).arg(position).arg(in.FailReason()));
    return TEntryRead::Failed;
}

}  // namespace kv
