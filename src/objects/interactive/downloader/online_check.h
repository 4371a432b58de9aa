#pragma once

#include <QString>
#include <QtGlobal>

namespace kv {

class TDGPlayerAbstract;

// The web host whose port the online test connects to.
struct TOnlineHost {
    QString Host;
    quint16 Port = 80;
};

// The host of the variable KAVOTI5_ONLINE_HOST ("host" or "host:port"),
// else example.com on port 80.
TOnlineHost OnlineHost();

// Whether a TCP connection to the host is made within OnlineTimeoutMs. The
// script that asks waits for the answer as one that waits on itself does:
// the UI thread goes on with its events and the player's frames meanwhile.
bool CheckOnline(const TOnlineHost& host, TDGPlayerAbstract* player);
constexpr int OnlineTimeoutMs = 3000;

}  // namespace kv
