/*
 * Serves HTTP on the loopback address from the event loop of the test, plain or over TLS. A new
 * connection goes to Serve, which collects bytes until the request's head is complete, records the
 * request, asks Answer for the reply and writes it. A connection gets closed after its answer
 * unless the answer is held; then the server waits for it to end and counts that in Dropped.
 * Answer is called anew for each request, so a test may replace it between downloads.
 */
#include "loopback_http.h"

#include "test_support.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStringList>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

QByteArray TlsFile(const char* name)
{
    return DataFile(QStringLiteral("loopback_tls/") + QString::fromLatin1(name));
}

QByteArray Reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    default: return "Status";
    }
}

}  // namespace

TLoopbackHttp::TLoopbackHttp(bool tls) : FTls(tls)
{
    // Stands until a test sets its own, so that a request gets a reply in any case.
    Answer = [](const THttpRequest&) { return THttpAnswer{404, {}, "not here", false, false}; };
    if (tls) {
        auto server = std::make_unique<QSslServer>();
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(QSslCertificate(CertificatePem()));
        config.setPrivateKey(QSslKey(TlsFile("loopback_key.pem"), QSsl::Rsa));
        // The server asks the client for no certificate; the client's check of the server is not
        // touched by this.
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        server->setSslConfiguration(config);
        FServer = std::move(server);
    } else {
        FServer = std::make_unique<QTcpServer>();
    }
    // No port is given, so the system picks a free one and servers can run side by side.
    EXPECT_TRUE(FServer->listen(QHostAddress::LocalHost)) << FServer->errorString().toStdString();
    // The signal comes when a connection is in the queue, which for the TLS server is after the
    // handshake.
    QObject::connect(FServer.get(), &QTcpServer::pendingConnectionAvailable, FServer.get(), [this] {
        while (QTcpSocket* socket = FServer->nextPendingConnection())
            Serve(socket);
    });
}

TLoopbackHttp::~TLoopbackHttp() = default;

bool TLoopbackHttp::TlsAvailable()
{
    return QSslSocket::supportsSsl();
}

QByteArray TLoopbackHttp::CertificatePem()
{
    return TlsFile("loopback_cert.pem");
}

QString TLoopbackHttp::Url(const QString& path) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(FTls ? u"https" : u"http").arg(Port()).arg(path);
}

QStringList TLoopbackHttp::Log() const
{
    QStringList lines;
    for (const THttpRequest& r : Requests)
        lines.append(QString::fromLatin1(r.Method + ' ' + r.Path));
    return lines;
}

void TLoopbackHttp::Serve(QTcpSocket* socket)
{
    auto buffer = std::make_shared<QByteArray>();
    // Shared by the two handlers below: the reading one sets it and the closing one looks at it.
    auto held = std::make_shared<bool>(false);
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket, held] {
        if (*held)
            ++Dropped;
        // Deleted later, as this runs inside a signal of the socket itself.
        socket->deleteLater();
    });
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer, held] {
        *buffer += socket->readAll();
        // A request may arrive in pieces; until the empty line that ends its head is there, the
        // bytes stay in the buffer.
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> line = buffer->left(buffer->indexOf("\r\n")).split(' ');
        buffer->clear();
        // From "GET /a HTTP/1.1" this takes "GET" and "/a"; value gives an empty array where a
        // part is missing.
        THttpRequest request{line.value(0), line.value(1)};
        Requests.push_back(request);
        const THttpAnswer answer = Answer(request);
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.Status) + ' ' + Reason(answer.Status) + "\r\n";
        bool lengthGiven = false;
        for (const auto& [name, value] : answer.Headers) {
            head += name + ": " + value + "\r\n";
            lengthGiven = lengthGiven || name.compare("Content-Length", Qt::CaseInsensitive) == 0;
        }
        // A length among the answer's own headers wins, even if it does not fit the body. A HEAD
        // is told the body's size too, though it gets no body.
        if (!lengthGiven && !answer.NoLength)
            head += "Content-Length: " + QByteArray::number(answer.Body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket->write(head);
        if (request.Method != "HEAD")
            socket->write(answer.Body);
        // A HEAD is not held, so that the client can go on to its GET. Otherwise the socket sends
        // what is queued and then closes, which also marks the end of a body without a length.
        if (answer.Hold && request.Method != "HEAD")
            *held = true;
        else
            socket->disconnectFromHost();
    });
}

}  // namespace kv::test
