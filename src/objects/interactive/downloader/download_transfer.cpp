/*
 * Fetches one URL in two requests. Start checks the address and sends a HEAD, HeadDone notes the
 * announced length and sends the GET, and BodyArrived moves the body in parts into the sink until
 * GetDone judges the answer. Success and failure both finish in End, which acts once, drops the
 * reply and posts OnEnd. A progress handler may free the transfer, so after a false from Progress
 * or BodyArrived the callers return without touching a member.
 */
#include "objects/interactive/downloader/download_transfer.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>
#include <utility>

namespace kv {
namespace {

bool IsHttp(const QUrl& url)
{
    return url.scheme().compare(u"http", Qt::CaseInsensitive) == 0 ||
        url.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
}

// A reply in flight may still be inside one of its own signals: it and the
// manager go at the next pass of the event loop.
void DeleteLater(QNetworkAccessManager* net)
{
    net->deleteLater();
}

QString TooLarge(const char* what, qint64 bytes, qint64 most)
{
    return QStringLiteral("%1 %2 bytes, more than the %3 a download may have")
        .arg(QString::fromLatin1(what))
        .arg(bytes)
        .arg(most);
}

}  // namespace

TDownloadTransfer::TDownloadTransfer(const QUrl& url, QIODevice& sink, qint64 maxBytes)
    : FUrl(url), FSink(sink), FMaxBytes(maxBytes), FNet(new QNetworkAccessManager, &DeleteLater),
      FContext(std::make_unique<QObject>())
{
}

TDownloadTransfer::~TDownloadTransfer()
{
    DropReply();
}

void TDownloadTransfer::Start()
{
    Q_ASSERT(!FStarted);
    FStarted = true;
    // A refused address also goes through End, so the caller hears of it after Start has returned.
    if (!FUrl.isValid() || FUrl.host().isEmpty() || !IsHttp(FUrl)) {
        End(false, QStringLiteral("not an http or https address: ") + FUrl.toDisplayString());
        return;
    }
    Send(true);
}

void TDownloadTransfer::Send(bool head)
{
    QNetworkRequest request(FUrl);
    // Qt follows redirects to http and https only, and this policy never
    // from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaxRedirects);
    // A stalled request finishes with an error, which Answered then reports like other network
    // errors.
    request.setTransferTimeout(StallMs);
    FReply = head ? FNet->head(request) : FNet->get(request);
    // Qt stops reading from the server while this much waits unread, so a
    // body never piles up in memory past the cap between two reads.
    FReply->setReadBufferSize(std::min(FMaxBytes + 1, ReadChunk));
    // Tying the connections to this object lets DropReply cut exactly these.
    QObject* context = FContext.get();
    if (head) {
        QObject::connect(FReply, &QNetworkReply::finished, context, [this] { HeadDone(); });
        return;
    }
    // The GET is checked again because a server may announce another length than it did for the
    // HEAD, or none there.
    QObject::connect(FReply, &QNetworkReply::metaDataChanged, context, [this] {
        bool known = false;
        const qint64 length = FReply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && length > FMaxBytes)
            End(false, TooLarge("the answer announces", length, FMaxBytes));
    });
    QObject::connect(FReply, &QNetworkReply::readyRead, context, [this] { BodyArrived(); });
    QObject::connect(FReply, &QNetworkReply::finished, context, [this] { GetDone(); });
}

bool TDownloadTransfer::Answered(QString& error) const
{
    if (FReply->error() != QNetworkReply::NoError) {
        error = FReply->errorString();
        return false;
    }
    // A reply without a status gives 0 here and is refused like a 304 or a 404.
    const int status = FReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status >= 300) {
        error = QStringLiteral("the server answered %1").arg(status);
        return false;
    }
    return true;
}

void TDownloadTransfer::HeadDone()
{
    QString error;
    if (!Answered(error)) {
        End(false, QStringLiteral("HEAD ") + FUrl.toDisplayString() + QStringLiteral(": ") + error);
        return;
    }
    bool known = false;
    const qint64 length = FReply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    // An unknown length of -1 passes the cap test below; the count in BodyArrived then holds the
    // limit alone.
    FLength = known ? length : -1;
    // The header has to be read before this, as it clears FReply, and Send must find no old reply
    // to overwrite.
    DropReply();
    if (FLength > FMaxBytes) {
        End(false, TooLarge("the server announces", FLength, FMaxBytes));
        return;
    }
    FPos = 0;
    // The handler can cancel here, before any of the body is asked for.
    if (Progress())
        Send(false);
}

bool TDownloadTransfer::BodyArrived()
{
    bool arrived = false;
    // Never more than one byte past the cap is taken from the reply.
    while (const qint64 waiting = FReply->bytesAvailable()) {
        // With a cap of 10 and 8 bytes taken, 100 waiting bytes give a read of 3, and the total of
        // 11 ends the download. Had 2 been waiting, the total of 10 would pass.
        const QByteArray part = FReply->read(std::min(waiting, FMaxBytes - FPos + 1));
        // An empty read would otherwise leave the loop spinning on the same waiting count.
        if (part.isEmpty())
            break;
        arrived = true;
        FPos += part.size();
        if (FPos > FMaxBytes) {
            End(false, QStringLiteral("the body passes the %1 bytes a download may have").arg(FMaxBytes));
            return false;
        }
        if (FSink.write(part) != part.size()) {
            End(false, QStringLiteral("the body cannot be stored: ") + FSink.errorString());
            return false;
        }
    }
    // When nothing was read the handler is not called, so GetDone adds no repeated progress call.
    return !arrived || Progress();
}

void TDownloadTransfer::GetDone()
{
    // Bytes can still be unread when the reply finishes. The body of an error answer lands in the
    // sink too, so the sink's owner must discard it when the end is not ok.
    if (!BodyArrived())
        return;
    QString error;
    if (!Answered(error)) {
        End(false, QStringLiteral("GET ") + FUrl.toDisplayString() + QStringLiteral(": ") + error);
        return;
    }
    End(true, {});
}

bool TDownloadTransfer::Progress()
{
    if (!OnProgress)
        return true;
    // Kept on the stack so that it can be asked after the handler has freed this object; it is
    // tested before FEnded, which would be gone as well.
    const std::weak_ptr<const int> alive = FAlive;
    const bool cancel = OnProgress(FPos, FLength);
    if (alive.expired() || FEnded)
        return false;
    if (cancel) {
        End(false, QStringLiteral("cancelled by its progress script"));
        return false;
    }
    return true;
}

void TDownloadTransfer::End(bool ok, const QString& error)
{
    if (FEnded)
        return;
    // Running() is false from here on, although OnEnd is still to come.
    FEnded = true;
    DropReply();
    PostToUiThread(FAlive, [this, ok, error] {
        // A copy: the handler may free this transfer (a script that starts
        // the next download).
        if (const auto ended = OnEnd)
            ended(ok, error);
    });
}

void TDownloadTransfer::DropReply()
{
    QNetworkReply* reply = std::exchange(FReply, nullptr);
    if (!reply)
        return;
    // Must come before abort, which emits finished and would lead back into HeadDone or GetDone.
    QObject::disconnect(reply, nullptr, FContext.get(), nullptr);
    reply->abort();
    // Deletion waits for the event loop because this may run inside a signal of the reply itself.
    reply->deleteLater();
}

}  // namespace kv
