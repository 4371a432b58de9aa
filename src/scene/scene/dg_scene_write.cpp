/*
 * Saves a scene to a file, and stores its procedure library in a stream or reads it back.
 * SaveToFile refuses what the format's 16-bit fields cannot hold, then lets WriteScene fill a
 * QSaveFile, so the target is replaced only at the commit. Places noted while writing are used
 * afterwards to point entries at the new file. A failure travels back as false, and WriteFailure
 * words it for the log, with FFailedObject telling an object that does not fit from a failed
 * write.
 */
#include "scene/scene/dg_scene.h"

#include "graphics/image/dib_object.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/commit_file.h"
#include "scene/media/dib_entry.h"
#include "scene/media/entry_data.h"
#include "scene/media/sound_entry.h"
#include "scene/scene/dg_scene_entry_host.h"
#include "scene/scene/scene_file_head.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>

namespace kv {

namespace {

constexpr qsizetype MaxNotes = 0xFFFF;
// The 160-byte field holds 80 UTF-16 units; one is kept back, so even 79 characters leave a
// terminating zero.
constexpr qsizetype MaxImportNames = TSceneFileHead::ImportNamesSize / 2 - 1;
constexpr int64_t MaxScriptRecords = 0xFFFF;
// Offset and size at four bytes each and one flag byte stand before the data. A record begun at
// byte 1000 therefore stores 1009 as its data offset.
constexpr qint64 PictureRecordHead = 9;

}  // namespace

void TDGScene::LoadAllSounds()
{
    for (const auto& entry : FSoundEntries)
        if (entry->Buffer().isNull())
            entry->Reload();
}

bool TDGScene::WritePicture(TByteWriter& out, TDibEntry& entry, bool& copied)
{
    copied = false;
    QByteArray data;
    // A picture that is not in memory but has a place to read from is copied as raw bytes, without
    // being loaded. If that read fails, control falls through to the reload below.
    if (!entry.Dib() && !entry.StoredInFile() && entry.Position() != 0 &&
        ReadEntryData(*FEntryHost, u"picture", entry.Position(), entry.Size(), data) == TEntryRead::Read) {
        // The record as the entry writes it: the data's offset, its size,
        // and the flags, of which only load-on-use can be set here.
        out.U32(uint32_t(out.Written() + PictureRecordHead));
        out.U32(uint32_t(data.size()));
        out.U8(entry.LoadWhenUsed() ? 1 : 0);
        out.Bytes(data);
        copied = true;
        return out.Ok();
    }
    if (!entry.Dib())
        entry.Reload();
    return entry.SaveToStream(out);
}

bool TDGScene::SaveToFile(const QString& fileName)
{
    const QString name = QString(fileName).replace(u'\\', u'/');
    auto refuse = [this](const QString& why) {
        if (OnLog)
            OnLog(nullptr, QStringLiteral("the scene is not saved: %1").arg(why));
        return false;
    };
    // Scripts and procedures share one header count, of which only the low 16 bits are read: 65536
    // records would read as none.
    const int64_t scripts = int64_t(FScripts.Count()) + int64_t(FProcList.size());
    if (scripts > MaxScriptRecords)
        return refuse(QStringLiteral("%1 scripts and procedures, at most %2").arg(scripts).arg(MaxScriptRecords));
    if (FNotes.size() > MaxNotes)
        return refuse(QStringLiteral("notes of %1 bytes, at most %2").arg(FNotes.size()).arg(MaxNotes));
    if (SceneToImport.size() > MaxImportNames)
        return refuse(QStringLiteral("the import list has %1 characters, at most %2")
                          .arg(SceneToImport.size())
                          .arg(MaxImportNames));

    // The writer needs every sound in memory; those that load on use come
    // from the open file, which the new one may be about to replace.
    LoadAllSounds();
    QSaveFile file(name);
    TWrittenPlaces places;
    // Cleared so that a failure of this save is not blamed on an object from an earlier one.
    FFailedObject.clear();
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        TByteWriter out(file);
        ok = WriteScene(out, name, places) && out.Ok();
    }
    if (!ok || !CommitFile(file)) {
        file.cancelWriting();
        PinEntries();
        return refuse(WriteFailure(name));
    }
    // The old handle is dropped first, so that FileHandle() below cannot hand back the file that
    // was replaced.
    FFileHandle.reset();
    SceneFilename = name;
    RealSceneFilename = name;
    FScenePath = QFileInfo(name).absolutePath() + u'/';
    // Sound records and copied pictures keep their old places; reading their
    // records in the new file again puts each entry where its bytes now lie.
    if (QIODevice* written = FileHandle()) {
        TByteReader in(*written);
        for (const auto& [entry, start] : places.Pictures) {
            in.Seek(start);
            entry->LoadFromStream(in);
        }
        // One seek serves all sounds: their records were written back to back in this list's
        // order.
        in.Seek(places.SoundStart);
        for (const auto& entry : FSoundEntries)
            entry->LoadFromStream(in);
    }
    return true;
}

// The header goes out first with all its counts, so each must equal the number of records written
// further down.
bool TDGScene::WriteScene(TByteWriter& out, const QString& fileName, TWrittenPlaces& places)
{
    TSceneFileHead head;
    head.ObjectCount = int32_t(FObjList.size());
    head.PictureCount = DibCount();
    head.SoundCount = SoundCount();
    head.ScriptCount = FScripts.Count() + int32_t(FProcList.size());
    head.EnableSizeX = FEnableSizeX;
    head.EnableSizeY = FEnableSizeY;
    head.NotesSize = uint16_t(FNotes.size());
    head.ImportNamesBytes = SceneToImport.isEmpty() ? 0 : TSceneFileHead::ImportNamesSize;
    head.DisableAutoDrawing = DisableAutoDrawing;
    head.Digest = SceneNameDigest(fileName);
    head.PictureQuality = uint16_t(GetPictureQuality());
    // With 5 pictures the maximum is 8: pictures report 1 to 5, sounds 6, scripts 7 and objects 8.
    // The guard keeps the sum from overflowing.
    const int32_t progressMax = head.PictureCount < INT32_MAX - 3 ? head.PictureCount + 3 : INT32_MAX;
    Progress(progressMax, 1);
    head.Write(out);
    out.Bytes(FNotes);
    if (!SceneToImport.isEmpty()) {
        for (const QChar c : SceneToImport)
            out.U16(c.unicode());
        // Ten characters take 20 bytes and get 140 zeros, which keeps the field at the size the
        // header announces.
        out.Zeros(TSceneFileHead::ImportNamesSize - 2 * SceneToImport.size());
    }
    out.I32(FWidth);
    out.I32(FHeight);
    out.I32(FViewWidth);
    out.I32(FViewHeight);
    for (int k = 0; k < DibCount(); ++k) {
        TDibEntry& entry = *FDibEntries[size_t(k)];
        const qint64 start = out.Written();
        bool copied = false;
        if (!WritePicture(out, entry, copied))
            return false;
        if (copied)
            places.Pictures.emplace_back(&entry, start);
        Progress(progressMax, k + 1);
    }
    places.SoundStart = out.Written();
    for (const auto& entry : FSoundEntries)
        if (!entry->SaveToStream(out))
            return false;
    Progress(progressMax, head.PictureCount + 1);
    if (!FScripts.Write(out))
        return false;
    for (const auto& proc : FProcList)
        if (!proc->Write(out))
            return false;
    Progress(progressMax, head.PictureCount + 2);
    if (!WriteObjects(out))
        return false;
    Progress(progressMax, progressMax);
    return out.Ok();
}

bool TDGScene::WriteObjects(TByteWriter& out)
{
    for (const auto& obj : FObjList) {
        // A script or property text over its 16-bit length would be stored
        // cut at a whole line, and whatever came after the cut lost on the
        // next read: nothing is stored rather than that.
        if (!obj->Write(out)) {
            // A refusal while the writer is still good means the object itself does not fit. With
            // a failed writer the name stays empty, and WriteFailure reports the file instead.
            if (out.Ok())
                FFailedObject = obj->ObjName();
            return false;
        }
    }
    return out.Ok();
}

QString TDGScene::WriteFailure(const QString& target) const
{
    if (FFailedObject.isEmpty())
        return QStringLiteral("%1 cannot be written").arg(target);
    return QStringLiteral("object '%1' cannot be stored whole: a script, a property text or a member count, "
                          "of it or of a member, is longer than its record holds")
        .arg(FFailedObject);
}

bool TDGScene::SaveProcsToStream(QIODevice& f)
{
    // The count is stored as a u16: 65536 procedures would be written as 0.
    if (FProcList.size() > 0xFFFF)
        return false;
    TByteWriter out(f);
    out.U16(uint16_t(FProcList.size()));
    for (const auto& proc : FProcList)
        if (!proc->Write(out))
            return false;
    return out.Ok();
}

// The present library is dropped before anything is read, so a failed load does not bring it back;
// procedures read before the failure stay in the list.
bool TDGScene::LoadProcsFromStream(QIODevice& f)
{
    FProcList.clear();
    if (!f.seek(0))
        return false;
    TByteReader in(f);
    const uint16_t count = in.U16();
    for (uint16_t i = 0; i < count && in.Ok(); ++i) {
        in.U8();  // the tag
        auto proc = std::make_unique<TSceneProcedure>();
        if (!proc->Read(in, FEngine))
            break;
        FProcList.push_back(std::move(proc));
    }
    if (!in.Ok() && OnLog)
        OnLog(nullptr, QStringLiteral("procedures: %1").arg(in.Error()));
    return in.Ok();
}

}  // namespace kv
