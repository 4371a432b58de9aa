#pragma once

#include "platform/ui_thread.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtGlobal>
#include <functional>
#include <memory>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;

namespace kv {

// One download of the downloader object: a HEAD request for the length the
// server announces, then a GET whose body goes into a device the caller
// owns. Qt Network does the work off the UI thread; its answers, the
// progress calls and the end come on the UI thread, where it is started.
//
// What scene data can make it fetch is held in: http and https only, with
// the platform's certificate checks; at most MaxRedirects redirects for
// each request, each to http or https and never from https to http; at most
// the size cap, both as announced (by the HEAD or the GET answer) and as
// received; a server that sends nothing for StallMs ends it.
class TDownloadTransfer {
public:
    static constexpr int MaxRedirects = 5;
    // A lesson fetches a picture, a sound or a table: 64 MiB is far more
    // than any of them, and what a download to memory can hold twice.
    static constexpr qint64 MaxBytes = qint64(64) << 20;
    static constexpr int StallMs = 30000;
    // The most of a body that waits in the reply between two reads.
    static constexpr qint64 ReadChunk = qint64(1) << 20;

    // The body goes to sink, which must stay open until the end is told.
    TDownloadTransfer(const QUrl& url, QIODevice& sink, qint64 maxBytes = MaxBytes);
    // A download under way is aborted, and nothing more is called.
    ~TDownloadTransfer();
    TDownloadTransfer(const TDownloadTransfer&) = delete;
    TDownloadTransfer& operator=(const TDownloadTransfer&) = delete;

    // Called once the HEAD answer is in (position 0), then as the body
    // arrives, with the bytes received and the length the HEAD announced
    // (-1 for none); an answer of true cancels the download.
    std::function<bool(qint64 position, qint64 length)> OnProgress;
    // Once, after the last progress call, never inside Start or a progress
    // call: whether the whole body arrived, and else why not.
    std::function<void(bool ok, const QString& error)> OnEnd;

    void Start();
    // Started and not ended yet.
    bool Running() const { return FStarted && !FEnded; }

private:
    void Send(bool head);
    void HeadDone();
    // False once it ended or went in the progress call.
    bool BodyArrived();
    void GetDone();
    // The answer's status, or why it failed; true for 2xx.
    bool Answered(QString& error) const;
    // The progress handler; false when the transfer ended in it or went.
    bool Progress();
    void End(bool ok, const QString& error);
    void DropReply();

    QUrl FUrl;
    QIODevice& FSink;
    const qint64 FMaxBytes;
    std::unique_ptr<QNetworkAccessManager, void (*)(QNetworkAccessManager*)> FNet;
    QNetworkReply* FReply = nullptr;
    // Receives the reply's signals; they stop with it.
    std::unique_ptr<QObject> FContext;
    qint64 FLength = -1;
    qint64 FPos = 0;
    bool FStarted = false;
    bool FEnded = false;
    const TUiToken FAlive = MakeUiToken();
};

}  // namespace kv
