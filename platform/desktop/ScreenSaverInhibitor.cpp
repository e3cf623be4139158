/*
 * Turns the screen saver off and on again through the org.freedesktop.ScreenSaver service on the
 * session bus. Create hands out an object only when that service is present, and SetInhibited
 * keeps the cookie from Inhibit for the later UnInhibit. The destructor releases any inhibit still
 * held. Without D-Bus support in the build, Create always gives null and SetInhibited does
 * nothing.
 */
#include "platform/desktop/ScreenSaverInhibitor.h"

#ifdef MIRTH_HAVE_QTDBUS
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#endif

namespace platform {

#ifdef MIRTH_HAVE_QTDBUS
namespace {
// The same name serves as the bus service and as the interface name.
constexpr const char* kService = "org.freedesktop.ScreenSaver";
constexpr const char* kPath = "/org/freedesktop/ScreenSaver";

// A new proxy on the session bus is made for each call.
QDBusInterface Service()
{
    return QDBusInterface(kService, kPath, kService, QDBusConnection::sessionBus());
}
}  // namespace

std::unique_ptr<ScreenSaverInhibitor> ScreenSaverInhibitor::Create()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The service is checked up front, so callers get null rather than an object whose calls reach
    // nothing.
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kService))
        return nullptr;
    return std::unique_ptr<ScreenSaverInhibitor>(new ScreenSaverInhibitor());
}

void ScreenSaverInhibitor::SetInhibited(bool on)
{
    // The early return stops a second Inhibit from replacing the cookie still held.
    if (on == inhibited_) return;
    QDBusInterface service = Service();
    if (on) {
        // The reply is the cookie for this request. The application name and "playing" are what
        // the service is told about it.
        QDBusReply<uint32_t> reply = service.call("Inhibit", QCoreApplication::applicationName(), "playing");
        if (!reply.isValid()) return;  // the screen saver stays as the desktop wants it
        cookie_ = reply.value();
    } else {
        // The reply is not checked, so the state becomes released whatever the service answers.
        service.call("UnInhibit", cookie_);
    }
    inhibited_ = on;
}
#else
std::unique_ptr<ScreenSaverInhibitor> ScreenSaverInhibitor::Create()
{
    return nullptr;
}

void ScreenSaverInhibitor::SetInhibited(bool) {}
#endif

ScreenSaverInhibitor::~ScreenSaverInhibitor()
{
    // No-op when nothing is inhibited. Otherwise the screen saver comes back once the object is
    // destroyed.
    SetInhibited(false);
}

}  // namespace platform
