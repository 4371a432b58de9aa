#include "scene/scene/dg_scene.h"

#include "platform/byte_reader.h"
#include "scene/media/dib_entry.h"
#include "scene/media/sound_entry.h"
#include "scene/scene/dg_scene_entry_host.h"
#include "scene/scene/scene_content.h"
#include "scene/scene/scene_file_head.h"

#include <QFile>

namespace kv {

bool TDGScene::ImportFromFile(const QString& fileName)
{
    QFile file(QString(fileName).replace(u'\\', u'/'));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    TByteReader in(file);
    TSceneFileHead head;
    if (!head.ReadSignature(in) || !head.KnownVersion() || !head.ReadHeader(in))
        return false;
    in.Skip(head.NotesSize);
    in.Skip(head.ImportNamesBytes);
    in.Skip(TSceneFileHead::SizesSize);
    if (!in.Ok())
        return false;

    // The entries are read whole and kept in memory, and objects take their
    // picture ids past the scene's own pictures.
    TSceneContent content;
    FImporting = &content;
    FOffsetDibID = DibCount();
    FOffsetSoundID = SoundCount();
    const bool ok = ReadBody(in, head, content, true);
    FImporting = nullptr;
    FOffsetDibID = 0;
    FOffsetSoundID = 0;
    if (!ok) {
        if (OnLog)
            OnLog(nullptr, QStringLiteral("%1 cannot be imported: %2").arg(file.fileName(), FLoadError));
        return false;
    }

    // The objects hold pictures of these entries already.
    for (auto& entry : content.Pictures)
        FDibEntries.push_back(std::move(entry));
    for (auto& entry : content.Sounds)
        FSoundEntries.push_back(std::move(entry));
    MergeScripts(content, true);
    for (auto& obj : content.Objects) {
        bool taken = false;
        for (const auto& other : FObjList)
            taken = taken || TDGObjBase::SameName(other->ObjName(), obj->ObjName());
        if (!taken)
            FObjList.push_back(std::move(obj));
    }
    // While editing, imported objects settle at once; a playing scene does
    // that at its start of play.
    if (FDesigning) {
        for (const auto& obj : FObjList)
            obj->Update();
    }
    return true;
}

}  // namespace kv
