/*
 * Carries out one fetch at a time for a scene object. Activation ends in StartDownload, which
 * drops the previous result, opens a sink (a file or a memory buffer) and gives it to a transfer.
 * The transfer calls back into RunProgress while bytes come in and into Ended once at the end,
 * where the result is committed or stored before the end event runs. The transfer holds a
 * reference to the stream and the buffer points at FBytes, so they are taken down in that order.
 */
#include "objects/interactive/downloader/dg_obj_downloader.h"

#include "objects/interactive/downloader/download_target.h"
#include "objects/interactive/downloader/download_transfer.h"
#include "objects/interactive/downloader/online_check.h"
#include "platform/commit_file.h"
#include "scene/handles/object_manager.h"
#include "scene/object/custom_script_slots.h"
#include "scene/object/macro_list.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "scene/scene/dg_scene.h"
#include "script/macro/custom_script.h"
#include "script/variables/variable_list.h"

#include <QBuffer>
#include <QLoggingCategory>
#include <QSaveFile>

namespace kv {
namespace {

Q_LOGGING_CATEGORY(lcDownloads, "kv.downloads")

}  // namespace

TDGObjDownloader::TDGObjDownloader() : TDGObjBase(BlankObject)
{
    TDGObjDownloader::Create();
}

TDGObjDownloader::TDGObjDownloader(TBlankObject blank) : TDGObjBase(blank) {}

TDGObjDownloader::~TDGObjDownloader() = default;

void TDGObjDownloader::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FID = -1;
    FDib = nullptr;
    FActive = false;
    FSuccess = false;
    FURL.clear();
    FToFile = false;
    FFilename.clear();
    FDataID = 0;
    macroOnProgress.reset();
}

// --- the property text and scripts ---

void TDGObjDownloader::KindProps(TPropTextIo& io)
{
    io.Text({u"URL", pnURL}, FURL);
    io.Bool({u"ToFile", pnSaveToFile}, FToFile);
    io.Text({u"Filename", pnFilename}, FFilename);
}

void TDGObjDownloader::CopyFrom(const TDGObjBase& source)
{
    // The data id and its life token are not copied, so a clone never frees the data item of its
    // source.
    TDGObjBase::CopyFrom(source);
    // A clone fetches nothing until a script names what.
    FURL.clear();
    FToFile = false;
    FFilename.clear();
}

void TDGObjDownloader::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // Data written 0 frees the data item; another value of it does nothing.
    if (number != pnData)
        TDGObjBase::SetValue(number, value, text, obj);
    else if (value == 0)
        FreeData();
}

uint8_t TDGObjDownloader::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    switch (number) {
    case pnData: value = DataID(); return 2;
    case pnSuccess: value = FSuccess; return 2;
    // Reading this property opens a connection and can hold the script for up to 3000 ms while
    // other events go on.
    case pnCheckOnline: {
        TDGScene* scene = FParent ? FParent->DGScene() : nullptr;
        value = CheckOnline(OnlineHost(), scene ? scene->Player : nullptr) ? 1 : 0;
        return 2;
    }
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
}

void TDGObjDownloader::OfferKindProps(TDataStringList& list)
{
    for (const int number : {pnData, pnURL, pnSuccess, pnFilename, pnSaveToFile, pnCheckOnline})
        AddPropertyName(list, number);
}

void TDGObjDownloader::CustomScripts(TCustomScriptSlots& list)
{
    // The three names must match the variables RunProgress adds, or the script could not reach
    // them.
    list.Add(u"OnProgress", u"OnProgress($Pos, $Max, $Cancel)", macroOnProgress);
}

// --- downloading ---

bool TDGObjDownloader::Downloading() const
{
    // An ended transfer stays in FTransfer until the next start, so a non-null pointer alone does
    // not mean a download is running.
    return FTransfer && FTransfer->Running();
}

void TDGObjDownloader::ChangeActive(bool value)
{
    if (!FParent || FParent->Designing()) {
        FActive = false;
        return;
    }
    // Activating an object that is still active starts nothing; a script has to switch it off
    // first to fetch again.
    if (value == FActive)
        return;
    TDGObjBase::ChangeActive(value);
    if (value && !FURL.isEmpty())
        StartDownload();
}

void TDGObjDownloader::StartDownload()
{
    if (Downloading()) {
        qCWarning(lcDownloads).noquote()
            << "downloader" << FName << ": still fetching, so" << FURL << "waits for another activation";
        return;
    }
    FreeData();
    // The transfer goes before the stream because it writes through a reference to it, and the
    // stream before FBytes is cleared because a buffer may still point there.
    FTransfer.reset();
    FStream.reset();
    if (FToFile) {
        if (FFilename.isEmpty())
            return;
        FStream = OpenTargetFile();
        // This failure is told at once: the end event runs inside the activation, not later as for
        // a started transfer.
        if (!FStream) {
            FSuccess = false;
            RunEndEvent();
            return;
        }
    } else {
        FBytes.clear();
        auto buffer = std::make_unique<QBuffer>(&FBytes);
        buffer->open(QIODevice::WriteOnly);
        FStream = std::move(buffer);
    }
    // A progress script that reads Success sees 0 until Ended has settled the outcome.
    FSuccess = false;
    FTransfer = std::make_unique<TDownloadTransfer>(QUrl(FURL), *FStream);
    // Both handlers are set before Start. They capture this, which holds because the object owns
    // the transfer and freeing the transfer stops its calls.
    FTransfer->OnProgress = [this](qint64 position, qint64 length) { return RunProgress(position, length); };
    FTransfer->OnEnd = [this](bool ok, const QString& error) { Ended(ok, error); };
    FTransfer->Start();
}

std::unique_ptr<QIODevice> TDGObjDownloader::OpenTargetFile()
{
    QString why;
    // FParent needs no test here: ChangeActive, the one way in, returns early without a parent.
    const QString path = DownloadTargetPath(FParent->ScenePath(), FFilename, why);
    if (path.isEmpty()) {
        qCWarning(lcDownloads).noquote() << "downloader" << FName << ":" << why;
        return nullptr;
    }
    // QSaveFile writes to a temporary file, so the target keeps its old content until Ended
    // commits.
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly)) {
        qCWarning(lcDownloads).noquote()
            << "downloader" << FName << ": cannot write" << path << ":" << file->errorString();
        return nullptr;
    }
    return file;
}

bool TDGObjDownloader::RunProgress(int64_t position, int64_t length)
{
    TVariableList vars;
    vars.AddVar(QStringLiteral("$Pos"), vkNumber, double(position));
    vars.AddVar(QStringLiteral("$Max"), vkNumber, double(length));
    // The script writes to this item and the result is read back from it. With 2048 of 8192 bytes
    // in, it sees $Pos 2048 and $Max 8192; setting $Cancel to 1 makes this return true and the
    // transfer ends. $Max is -1 when no length was announced.
    const TVariableItem* cancel = vars.AddVar(QStringLiteral("$Cancel"), vkNumber, 0);
    RunCustomScript(*this, macroOnProgress.get(), vars, QStringLiteral("OnProgress"));
    return cancel->Value != 0;
}

void TDGObjDownloader::Ended(bool ok, const QString& error)
{
    if (!ok)
        qCWarning(lcDownloads).noquote() << "downloader" << FName << ":" << FURL << "not fetched:" << error;
    // The sink's own type decides what to do, not FToFile, which a script may have changed during
    // the download. A failed commit turns the whole download into a failed one.
    if (auto* file = dynamic_cast<QSaveFile*>(FStream.get()); file && ok && !CommitFile(*file)) {
        qCWarning(lcDownloads).noquote()
            << "downloader" << FName << ": cannot write" << file->fileName() << ":" << file->errorString();
        ok = false;
    }
    TDGScene* scene = FParent ? FParent->DGScene() : nullptr;
    // An empty body adds no item, so a successful fetch of 0 bytes leaves Success at 1 and Data at
    // 0.
    if (ok && dynamic_cast<QBuffer*>(FStream.get()) && !FBytes.isEmpty() && scene) {
        FDataID = scene->ObjectManager().AddDataFromBuffer(FBytes);
        if (const TDGData* data = scene->ObjectManager().GetData(FDataID))
            FDataLife = data->Life();
    }
    FBytes.clear();
    // An uncommitted file takes its temporary twin with it; the old file stays.
    FStream.reset();
    FSuccess = ok;
    // Last on purpose: the script may activate the object again, which replaces the stream and the
    // transfer.
    RunEndEvent();
}

void TDGObjDownloader::FreeData()
{
    TDGScene* scene = FParent ? FParent->DGScene() : nullptr;
    // DataID() is asked instead of FDataID because a script may have freed the item already and
    // its number may now belong to another one.
    if (DataID() > 0 && scene)
        scene->ObjectManager().FreeData(FDataID);
    FDataID = 0;
    FDataLife.reset();
}

}  // namespace kv
