/*
 * Asks the desktop to hold off its screen saver and gives that request back, through calls that do
 * not block. The latest wish, an unanswered request and the cookie of a granted one are kept
 * apart, so at most one request is pending or held. The reply handler settles any difference
 * between the wish and the answer.
 */
#include "app/display/display_sleep.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <cstdio>

namespace kv {
namespace {

const QString Service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString Path = QStringLiteral("/org/freedesktop/ScreenSaver");

void Log(const char* text)
{
    std::fprintf(stderr, "Kavoti5: %s\n", text);
}

}  // namespace

TDisplaySleep::TDisplaySleep(const QDBusConnection& bus, QObject* parent) : QObject(parent), FBus(bus) {}

// The desktop drops a request when our connection goes, so the program's
// end lets the display sleep without a call.
TDisplaySleep::~TDisplaySleep() = default;

void TDisplaySleep::SetDisplaySleep(bool allow)
{
    if (allow)
        AllowDisplaySleep();
    else
        KeepDisplayOn();
}

void TDisplaySleep::KeepDisplayOn()
{
    FWanted = true;
    // A second request would bring a second cookie with room for only one. Keep, allow, keep
    // before the answer thus sends a single Inhibit.
    if (FCookie || FPending)
        return;
    FPending = true;
    Call(QStringLiteral("Inhibit"), {QStringLiteral("Kavoti5"), QStringLiteral("a lesson is playing")}, true);
}

void TDisplaySleep::AllowDisplaySleep()
{
    FWanted = false;
    // Without a cookie there is nothing to give back yet; if a request is pending, its reply
    // handler sees the changed wish and releases it.
    if (!FCookie)
        return;
    const uint32_t cookie = *FCookie;
    // Cleared before the desktop answers, so a new wish to keep the display on sends a fresh
    // request at once.
    FCookie.reset();
    Call(QStringLiteral("UnInhibit"), {cookie}, false);
}

void TDisplaySleep::Call(const QString& method, const QVariantList& args, bool inhibit)
{
    QDBusMessage message = QDBusMessage::createMethodCall(Service, Path, Service, method);
    message.setArguments(args);
    auto* watcher = new QDBusPendingCallWatcher(FBus.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, inhibit](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        if (!inhibit) {
            if (call->isError())
                Log("Failed to re-enable screensaver");
            return;
        }
        // Cleared on failure too, so a later call can ask again; nothing retries by itself.
        FPending = false;
        const QDBusPendingReply<uint32_t> reply = *call;
        if (reply.isError()) {
            Log("Failed to disable screensaver");
            return;
        }
        FCookie = reply.value();
        // Sleep was allowed again while the desktop was answering.
        if (!FWanted)
            AllowDisplaySleep();
    });
}

}  // namespace kv
