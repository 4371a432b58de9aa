/*
 * Picks the host to probe from an environment variable, then tries one TCP connection to it.
 * CheckOnline looks synchronous to its caller, but it runs the event loop itself until the socket
 * connects, fails or the timer fires.
 */
#include "objects/interactive/downloader/online_check.h"

#include "scene/scene/dg_player_abstract.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>

namespace kv {

TOnlineHost OnlineHost()
{
    const QString setting = qEnvironmentVariable("KAVOTI5_ONLINE_HOST").trimmed();
    if (setting.isEmpty())
        return {QStringLiteral("example.com"), 80};
    // The text after the last colon counts as a port only when it reads as 1 to 65535:
    // "server:8080" gives "server" and 8080. With "server:0" or ":80" the test fails, and the
    // whole text is taken as the host, with port 80.
    const qsizetype colon = setting.lastIndexOf(u':');
    bool ok = false;
    const uint port = colon > 0 ? setting.sliced(colon + 1).toUInt(&ok) : 0;
    if (ok && port > 0 && port <= 0xFFFF)
        return {setting.first(colon), quint16(port)};
    return {setting, 80};
}

bool CheckOnline(const TOnlineHost& host, TDGPlayerAbstract* player)
{
    QTcpSocket socket;
    QTimer timeout;
    timeout.setSingleShot(true);
    bool waiting = true;
    bool online = false;
    QObject::connect(&socket, &QTcpSocket::connected, &socket, [&] {
        online = true;
        waiting = false;
    });
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &socket, [&] { waiting = false; });
    QObject::connect(&timeout, &QTimer::timeout, &socket, [&] { waiting = false; });
    timeout.start(OnlineTimeoutMs);
    socket.connectToHost(host.Host, host.Port);
    // Each pass waits for the next event: the socket's answer, the timeout
    // or a timer of the program (the player's frame among them).
    while (waiting) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (waiting && player)
            player->ProcessLoop();
    }
    socket.abort();
    return online;
}

}  // namespace kv
