/*
 * Turns a scene stream into a running scene and reports what stopped it when that fails. Control
 * goes from LoadFromFile through LoadFromStream and ReadRest to ReadBody, which takes pictures,
 * sounds, script records and objects in file order. ImportFromFile enters at ReadBody too, with
 * its results held in a TSceneContent until it merges them. The text of a failure travels in
 * FLoadError, and FFailedObject adds the name of the object that did not read. A failed
 * LoadFromFile leaves the scene empty and not ready.
 */
#include "scene/scene/dg_scene.h"

#include "graphics/files/data_file_name.h"
#include "graphics/image/dib_object.h"
#include "graphics/text/narrow_buffer.h"
#include "platform/byte_reader.h"
#include "scene/media/dib_entry.h"
#include "scene/media/sound_entry.h"
#include "scene/object/macro_list.h"
#include "scene/scene/dg_scene_entry_host.h"
#include "scene/scene/scene_content.h"
#include "scene/scene/scene_file_head.h"

#include <QFile>
#include <QFileInfo>
#include <exception>

namespace kv {

namespace {

// The smallest record of each section, to check a count before a loop.
constexpr int MinPictureRecord = 9;
constexpr int MinSoundRecord = 11;
constexpr int MinScriptRecord = 3;
// ReadAnObject takes a two-byte id and a one-byte kind before anything else, hence 3.
constexpr int MinObjectRecord = 3;

// Stops a damaged count before the loop starts allocating: 100 pictures need at least 100 * 9 =
// 900 bytes. A negative count turns into a number close to 2^64 in the unsigned product, so it is
// refused by the same test.
bool CountFits(TByteReader& in, int64_t count, int minRecord, const char* what)
{
    if (in.CanTake(uint64_t(count) * uint64_t(minRecord)))
        return true;
    return in.Fail(QStringLiteral("%1 %2 cannot fit in the %3 bytes left")
                       .arg(count)
                       .arg(QLatin1String(what))
                       .arg(in.Remaining()));
}

// An imported entry keeps its data for as long as it lives: the file it
// came from is closed after the import, and its places mean nothing in the
// scene's own file.
std::unique_ptr<TDibEntry> KeptInMemory(TEntryScene& host, const TDibEntry& read)
{
    // An entry read without a picture in memory passes on a null one and keeps its file name.
    std::unique_ptr<TDibObject> dib;
    if (read.Dib()) {
        dib = std::make_unique<TDibObject>(true);
        dib->CopyFrom(read.Dib());
    }
    auto own = std::make_unique<TDibEntry>(host, std::move(dib), read.Filename());
    own->SetStoredInFile(read.StoredInFile());
    return own;
}

std::unique_ptr<TSoundEntry> KeptInMemory(TEntryScene& host, const TSoundEntry& read)
{
    auto own = std::make_unique<TSoundEntry>(host, read.Buffer());
    own->SetSoundStyle(read.SoundStyle());
    own->SetSoundName(read.SoundName());
    return own;
}

}  // namespace

// The reader may run over a copy of part of the file, so base is where that part starts: a failure
// at 40 in a copy taken from 1000 is told as byte 1040.
QString TDGScene::FailText(const TByteReader& in, qint64 base)
{
    return QStringLiteral("byte %1: %2").arg(base + in.FailPos()).arg(in.FailReason());
}

// ReadBody clears FFailedObject before the script records, so a failure among those is told
// without an object name.
QString TDGScene::ObjectFailText(const TByteReader& in, qint64 base) const
{
    const QString text = FailText(in, base);
    return FFailedObject.isEmpty() ? text : QStringLiteral("object '%1': %2").arg(FFailedObject, text);
}

void TDGScene::Progress(int32_t max, int32_t position)
{
    if (OnProgress)
        OnProgress(this, max, position);
}

void TDGScene::ReportLoadError(const QString& detail)
{
    ErrorInfo = SceneFilename;
    if (OnError)
        OnError(nullptr, ThisIsSubScene ? 2 : 1,
                detail.isEmpty() ? SceneFilename : SceneFilename + QStringLiteral(": ") + detail);
}

// Opens the file again on demand, since entries ask for it through TEntryHost after the load as
// well. The scene owns the handle, and LoadFromFile drops it, so callers must not keep the pointer
// across a load.
QIODevice* TDGScene::FileHandle()
{
    if (FFileHandle && FFileHandle->isOpen())
        return FFileHandle.get();
    if (SceneFilename.isEmpty())
        return nullptr;
    auto file = std::make_unique<QFile>(SceneFilename);
    if (!file->open(QIODevice::ReadOnly)) {
        ReportLoadError({});
        return nullptr;
    }
    FFileHandle = std::move(file);
    return FFileHandle.get();
}

bool TDGScene::LoadFromFile(const QString& fileName)
{
    // DoAction does nothing while this is false, and it becomes true again only after a complete
    // load.
    FSceneReady = false;
    FFileHandle.reset();
    SubSceneBelow = false;
    SceneFilename = QString(fileName).replace(u'\\', u'/');
    RealSceneFilename = SceneFilename;
    auto file = std::make_unique<QFile>(SceneFilename);
    if (!QFileInfo(SceneFilename).isFile() || !file->open(QIODevice::ReadOnly)) {
        Empty();
        ResetRunState();
        FLoadError = QStringLiteral("the file cannot be opened");
        ReportLoadError({});
        return false;
    }
    // The member must hold the file before reading starts, so that an entry asking for
    // FileHandle() gets this open one.
    FFileHandle = std::move(file);
    // A path that is already set is kept, so a second load from another folder still resolves
    // names against the first.
    if (FScenePath.isEmpty()) {
        FScenePath = QFileInfo(SceneFilename).absolutePath() + u'/';
        if (OnGetScenePath)
            OnGetScenePath(this, FScenePath);
    }
    if (DataPath.isEmpty())
        SetDataPath(FScenePath);
    bool ok = false;
    try {
        ok = LoadFromStream(*FFileHandle);
    } catch (const std::exception& e) {
        FLoadError = QStringLiteral("reading stopped: %1").arg(QString::fromLocal8Bit(e.what()));
    }
    // LoadFromStream skips its own cleanup when an exception leaves it, and returns before
    // emptying anything on a bad signature. Emptying here covers both cases.
    if (!ok) {
        Empty();
        ResetRunState();
        ReportLoadError(FLoadError);
        return false;
    }
    FSceneReady = true;
    RunResizeScript();
    return true;
}

bool TDGScene::LoadFromStream(QIODevice& f)
{
    FLoadError.clear();
    TByteReader in(f);
    TSceneFileHead head;
    if (!head.ReadSignature(in)) {
        FLoadError = in.Error();
        return false;
    }
    Empty();
    ResetRunState();
    bool ok = false;
    if (!head.KnownVersion()) {
        // Steps back over the four version bytes, so the error names where the version stands and
        // not the byte after it.
        in.Seek(in.Pos() - 4);
        in.Fail(QStringLiteral("version %1 is not read").arg(head.Version, 0, 16));
    } else if (head.ReadHeader(in)) {
        ok = ReadRest(in, head);
    }
    // ReadBody has already written its own text when a script or object fails, because that
    // failure sits in a second reader that this one knows nothing of.
    if (!ok && FLoadError.isEmpty())
        FLoadError = in.Error();
    if (!ok) {
        Empty();
        ResetRunState();
    } else {
        // A listed import that failed may have left its text here, though the scene itself has
        // loaded.
        FLoadError.clear();
    }
    SetViewTo(FViewWidth, FViewHeight);
    return ok;
}

bool TDGScene::ReadRest(TByteReader& in, const TSceneFileHead& head)
{
    FNotes.clear();
    if (head.NotesSize > 0) {
        if (!in.CanTake(head.NotesSize))
            return in.Fail(QStringLiteral("notes of %1 bytes run past the data").arg(head.NotesSize));
        FNotes = in.Bytes(head.NotesSize);
    }
    // A failure in here also returns an empty string; it is the in.Ok() test after the sizes that
    // ends the load.
    SceneToImport = ReadImportNames(in, head);
    FEnableSizeX = head.EnableSizeX;
    FEnableSizeY = head.EnableSizeY;
    const qint64 sizesAt = in.Pos();
    const int32_t w = in.I32(), h = in.I32();
    const int32_t vw = in.I32(), vh = in.I32();
    if (!in.Ok())
        return false;
    // Far beyond any screen, yet small enough that the scroll and view
    // arithmetic on these sides cannot overflow.
    constexpr int32_t LargestSide = 1'000'000;
    const auto side = [](int32_t v) { return v >= 0 && v <= LargestSide; };
    // Zero and 1000000 pass, -1 and 1000001 do not. The error points at the first of the four
    // numbers, whichever is wrong.
    if (!side(w) || !side(h) || !side(vw) || !side(vh)) {
        return in.FailAt(sizesAt,
                         QStringLiteral("a scene of %1 x %2 with a view of %3 x %4 is out of range")
                             .arg(w)
                             .arg(h)
                             .arg(vw)
                             .arg(vh));
    }
    SetDibAttr(w, h);
    FViewWidth = vw;
    FViewHeight = vh;

    TSceneContent content;
    if (!ReadBody(in, head, content, false))
        return false;
    DisableAutoDrawing = head.DisableAutoDrawing;
    // Runs after the scene's own body, because the merge favours names that are already present.
    // While editing, the list is kept but nothing is imported.
    if (!SceneToImport.isEmpty() && !FDesigning)
        ImportListedScenes();
    // Kinds that hold fonts or measure text settle once every object is
    // there, the imported ones too, since a font object may come after the
    // labels using it.
    for (const auto& obj : FObjList)
        obj->DibFontChanged();
    for (const auto& obj : FObjList)
        obj->Update();
    FVisibleBounds = QRect(0, 0, FViewWidth, FViewHeight);
    FValidFilename = true;
    // A digest that differs does not fail the load; it is only recorded in FValidFilename.
    if (FAutoCheckFileSecurity)
        FValidFilename = head.Digest.compare(SceneNameDigest(SceneFilename), Qt::CaseInsensitive) == 0;
    return true;
}

QString TDGScene::ReadImportNames(TByteReader& in, const TSceneFileHead& head)
{
    if (head.ImportNamesBytes == 0)
        return {};
    if (!in.CanTake(head.ImportNamesBytes)) {
        in.Fail(QStringLiteral("import names of %1 bytes run past the data").arg(head.ImportNamesBytes));
        return {};
    }
    const QByteArray bytes = in.Bytes(head.ImportNamesBytes);
    return WideBytesToStr(bytes);
}

// With importing set, entries go to content as copies in memory and the caller merges them.
// Otherwise entries go straight to the scene, and scripts and objects follow once all of them have
// read.
bool TDGScene::ReadBody(TByteReader& in, const TSceneFileHead& head, TSceneContent& content, bool importing)
{
    // Two steps beyond the pictures: with 10 of them the maximum is 12, position 11 follows the
    // sounds and 12 the objects. The test keeps the addition from overflowing.
    const int32_t progressMax = head.PictureCount < INT32_MAX - 2 ? head.PictureCount + 2 : INT32_MAX;
    Progress(progressMax, 0);
    if (!CountFits(in, head.PictureCount, MinPictureRecord, "pictures"))
        return false;
    for (int32_t k = 0; k < head.PictureCount; ++k) {
        auto entry = std::make_unique<TDibEntry>(*FEntryHost);
        if (!entry->LoadFromStream(in))
            return false;
        if (importing)
            content.Pictures.push_back(KeptInMemory(*FEntryHost, *entry));
        else
            FDibEntries.push_back(std::move(entry));
        Progress(progressMax, k + 1);
    }
    if (!CountFits(in, head.SoundCount, MinSoundRecord, "sounds"))
        return false;
    for (int32_t k = 0; k < head.SoundCount; ++k) {
        auto entry = std::make_unique<TSoundEntry>(*FEntryHost);
        if (!entry->LoadFromStream(in))
            return false;
        if (importing)
            content.Sounds.push_back(KeptInMemory(*FEntryHost, *entry));
        else
            FSoundEntries.push_back(std::move(entry));
    }
    Progress(progressMax, head.PictureCount + 1);
    if (!importing)
        FObjectPositionInFile = in.Pos();

    // The many small reads of scripts and objects go to one copy in memory.
    const qint64 restStart = in.Pos();
    const QByteArray rest = in.Bytes(in.Remaining());
    TByteReader r(rest);
    FFailedObject.clear();
    const bool ok = ReadScriptRecords(r, head.ScriptRecords(), content) &&
        ReadObjects(r, head.ObjectCount, head.Version, content.Objects);
    if (!ok) {
        // The byte is the file's, not the memory copy's.
        FLoadError = ObjectFailText(r, restStart);
        return false;
    }
    if (!importing) {
        MergeScripts(content, false);
        for (auto& obj : content.Objects)
            FObjList.push_back(std::move(obj));
        content.Objects.clear();
    }
    Progress(progressMax, progressMax);
    return true;
}

bool TDGScene::ReadScriptRecords(TByteReader& in, int count, TSceneContent& content)
{
    if (!CountFits(in, count, MinScriptRecord, "script records"))
        return false;
    for (int i = 0; i < count; ++i) {
        const uint8_t id = in.U8();
        if (id == TSceneProcedure::BlockTag) {
            auto proc = std::make_unique<TSceneProcedure>();
            if (!proc->Read(in, FEngine))
                return false;
            // The body is the last text the procedure's reader compiles.
            if (!proc->Body && FEngine.MacroErrorLine() > 0)
                Log(MacroCompileFailure(QStringLiteral("procedure '%1'").arg(proc->Name),
                                        FEngine.MacroErrorLine()));
            content.Procs.push_back(std::move(proc));
            continue;
        }
        // The record is read before its id is judged, since skipping an unwanted one without
        // reading it would leave the reader in its middle.
        std::unique_ptr<TMacroList> macro = ReadMacroList(in, FEngine);
        if (!in.Ok())
            return false;
        if (!TSceneScripts::IsSceneScript(id))
            continue;
        // A script that does not compile is logged and left out, and the load goes on.
        if (macro)
            content.Scripts.emplace_back(id, std::move(macro));
        else if (FEngine.MacroErrorLine() > 0)
            Log(MacroCompileFailure(MacroOwner(nullptr, id), FEngine.MacroErrorLine()));
    }
    return in.Ok();
}

bool TDGScene::ReadObjects(TByteReader& in, int32_t count, int32_t version, TDGObjectList& objects)
{
    if (!CountFits(in, count, MinObjectRecord, "objects"))
        return false;
    for (int32_t k = 0; k < count; ++k) {
        std::unique_ptr<TDGObjBase> obj = ReadAnObject(in, version);
        // Records carry no length: after one that cannot be read, nothing
        // else can be found, and the data is damaged.
        if (!obj)
            return false;
        objects.push_back(std::move(obj));
    }
    return true;
}

// On import the scene's own script wins, except for the two ids that are joined. Procedures whose
// name is taken are dropped, also when the first of that name came from the same import.
void TDGScene::MergeScripts(TSceneContent& content, bool importing)
{
    for (auto& [id, macro] : content.Scripts) {
        TMacroList* own = FScripts.Get(id);
        if (!importing || !own) {
            FScripts.Set(id, std::move(macro));
        } else if (id == smOnInit || id == smOnApp) {
            // The imported lines run first.
            FScripts.Set(id, FEngine.ParseMacroText(macro->Decode(0) + QStringLiteral("\r\n") + own->Decode(0)));
        }
    }
    for (auto& proc : content.Procs)
        if (!importing || !FindProcedure(FProcList, proc->Name))
            FProcList.push_back(std::move(proc));
}

void TDGScene::ImportListedScenes()
{
    const QString ext = QFileInfo(SceneFilename).suffix();
    for (const QString& line : SceneToImport.split(u';')) {
        const QString trimmed = line.trimmed().replace(u'\\', u'/');
        if (trimmed.isEmpty())
            continue;
        // Folder and extension of the listed name are replaced: "lib/menu.old" listed in main.abc
        // is looked for as menu.abc.
        const QString name = QFileInfo(trimmed).completeBaseName() + (ext.isEmpty() ? QString() : u'.' + ext);
        const QString path = ResolveDataFileName(FScenePath, name);
        // The result is ignored, so one bad import does not stop the others or the load.
        // ImportFromFile skips the import names of the file it reads, so imports do not nest.
        if (!path.isEmpty() && QFileInfo(path).isFile())
            ImportFromFile(path);
    }
}

}  // namespace kv
