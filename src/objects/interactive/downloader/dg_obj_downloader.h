#pragma once

#include "scene/object/dg_obj_base.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

class QIODevice;

namespace kv {

class TCustomScriptSlots;
class TDownloadTransfer;
class TMacroList;
class TPropTextIo;

// The downloader object: draws nothing and takes no input. Activated, it
// fetches its URL (TDownloadTransfer: HEAD, then GET), runs its own script
// "OnProgress($Pos, $Max, $Cancel)" as the body arrives, which may cancel,
// and at the end either hands the bytes to the scene as a data item (Data)
// or leaves them in a file of the scene's folder (SaveToFile, Filename),
// then runs OnEnd. The file is written beside the old one and takes its
// place only when the download succeeded, so a failed or cancelled one
// leaves the old file as it was. CheckOnline tells whether the machine
// reaches a web host.
//
// A download still running when the object goes is aborted, and nothing of
// it reaches the object; one running when the object is activated again
// goes on, and the activation starts nothing.
class TDGObjDownloader : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 58;

    TDGObjDownloader();
    explicit TDGObjDownloader(TBlankObject blank);
    ~TDGObjDownloader() override;

    void Create() override;
    // The base copy; the clone has no URL and no file.
    void CopyFrom(const TDGObjBase& source) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    // Switched on in a playing scene with a URL: a download starts. Off
    // leaves a running one alone.
    void ChangeActive(bool value) override;
    void Draw(TDGDibContext&) override {}
    bool MouseMove(float, float) override { return false; }
    bool MouseDown(float, float) override { return false; }
    bool MouseUp(float, float, TMouseGestureInfo&) override { return false; }

    bool Success() const { return FSuccess; }
    // 0 also once a script freed the data item through its handle.
    int32_t DataID() const { return FDataLife.expired() ? 0 : FDataID; }
    bool Downloading() const;

protected:
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;
    void CustomScripts(TCustomScriptSlots& list) override;

private:
    void StartDownload();
    // The sink of a download to a file; null, with a log line, when the
    // file cannot be made.
    std::unique_ptr<QIODevice> OpenTargetFile();
    bool RunProgress(int64_t position, int64_t length);
    void Ended(bool ok, const QString& error);
    void FreeData();

    std::unique_ptr<TMacroList> macroOnProgress;
    bool FSuccess = false;
    QString FURL;
    bool FToFile = false;
    QString FFilename;
    int32_t FDataID = 0;
    // Handles are used again: the id is this object's only while the item lives.
    std::weak_ptr<const int> FDataLife;
    // What the running download writes to: a buffer over FBytes, or the
    // file's temporary twin.
    QByteArray FBytes;
    std::unique_ptr<QIODevice> FStream;
    // Declared after the stream it writes to, so it goes first.
    std::unique_ptr<TDownloadTransfer> FTransfer;
};

}  // namespace kv
