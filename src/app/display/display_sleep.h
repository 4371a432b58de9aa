#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

namespace kv {

// Keeps the display awake, or lets it sleep again, through the desktop's
// screen-saver service (org.freedesktop.ScreenSaver on the session bus).
// The service's answer comes back through the event loop, so the window
// never waits for the desktop; a request made while an answer is due wins
// when it comes. Where there is no such service nothing changes but a line
// on the terminal.
class TDisplaySleep : public QObject {
public:
    // `bus` is the session bus unless a test gives a private one.
    explicit TDisplaySleep(const QDBusConnection& bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~TDisplaySleep() override;

    // Allow true lets the display sleep; false keeps it on.
    void SetDisplaySleep(bool allow);
    // The desktop holds our request to keep the display on.
    bool KeepingDisplayOn() const { return FCookie.has_value(); }
    // A request to keep the display on waits for the desktop's answer.
    bool Asking() const { return FPending; }

private:
    void KeepDisplayOn();
    void AllowDisplaySleep();
    void Call(const QString& method, const QVariantList& args, bool inhibit);

    QDBusConnection FBus;
    bool FWanted = false;
    bool FPending = false;
    std::optional<uint32_t> FCookie;
};

}  // namespace kv
