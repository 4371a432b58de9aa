#pragma once

#include <QString>

#include <functional>

class QObject;

namespace kv {

// Errors and log lines of scene, player and viewer. The sender is the player
// or the viewer that relays the report, or null.
using TZuvatErrorEvent = std::function<void(QObject* sender, int ErrorCode, const QString& Msg)>;
using TDGSceneLogEvent = std::function<void(QObject* sender, const QString& Msg)>;

}  // namespace kv
