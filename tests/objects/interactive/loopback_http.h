#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTcpServer>
#include <functional>
#include <memory>
#include <vector>

class QTcpSocket;

namespace kv::test {

struct THttpRequest {
    QByteArray Method;
    QByteArray Path;
};

// What the server answers a request. A HEAD answer carries the headers of
// the GET answer and no body.
struct THttpAnswer {
    int Status = 200;
    QList<QPair<QByteArray, QByteArray>> Headers;
    QByteArray Body;
    // No Content-Length: the body ends with the connection.
    bool NoLength = false;
    // The headers and the body go out, then the connection stays open and
    // silent until the server goes.
    bool Hold = false;
};

// An HTTP/1.1 server on 127.0.0.1, on the test's own event loop, one request
// a connection. Over TLS with the certificate of tests/data/loopback_tls,
// made for 127.0.0.1, when asked (a test key: it guards nothing).
class TLoopbackHttp {
public:
    explicit TLoopbackHttp(bool tls = false);
    ~TLoopbackHttp();

    // "http://127.0.0.1:port" + path, or https.
    QString Url(const QString& path) const;
    quint16 Port() const { return FServer->serverPort(); }
    // Whether Qt here can speak TLS at all.
    static bool TlsAvailable();
    // The certificate of the TLS server, for trusting it.
    static QByteArray CertificatePem();

    // By default 404 for every path.
    std::function<THttpAnswer(const THttpRequest&)> Answer;
    std::vector<THttpRequest> Requests;
    // Connections the client closed while the server held them.
    int Dropped = 0;

    // The methods of the requests so far, in order ("HEAD /a").
    QStringList Log() const;

private:
    void Serve(QTcpSocket* socket);

    std::unique_ptr<QTcpServer> FServer;
    bool FTls;
};

}  // namespace kv::test
