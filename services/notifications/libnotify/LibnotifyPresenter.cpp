/*
 * Shows notifications through libnotify, connecting on first use. Show goes through Available,
 * which initialises the library and queries the service once, then keeps that answer for the life
 * of the object.
 */
#include "services/notifications/libnotify/LibnotifyPresenter.h"

#include <libnotify/notify.h>

#include "engine/platform/Log.h"

namespace hexolo {

namespace {

// Takes over the error: its message is copied before the error is freed, and a null error reads as
// "unknown".
std::string ErrorText(GError* error) {
    std::string text = error != nullptr && error->message != nullptr ? error->message : "unknown";
    if (error != nullptr) g_error_free(error);
    return text;
}

}  // namespace

LibnotifyPresenter::~LibnotifyPresenter() {
    // Follows initialised_ and not available_, since the library may be initialised while no
    // service answers.
    if (initialised_) notify_uninit();
}

bool LibnotifyPresenter::Available() {
    if (probed_) return available_;
    probed_ = true;
    initialised_ = notify_init("Hexolo");
    if (!initialised_) return false;
    // Asks the service for its name: fails at once where nothing answers on the session bus.
    char* name = nullptr;
    char* vendor = nullptr;
    char* version = nullptr;
    char* specVersion = nullptr;
    // The returned strings belong to the caller; g_free accepts null, so success and failure share
    // the same clean-up.
    available_ = notify_get_server_info(&name, &vendor, &version, &specVersion);
    if (available_) Log::Info(std::string("notifications: the desktop's service is ") + name);
    g_free(name);
    g_free(vendor);
    g_free(version);
    g_free(specVersion);
    return available_;
}

bool LibnotifyPresenter::Show(const std::string& title, const std::string& text) {
    if (!Available()) return false;
    NotifyNotification* notification =
        notify_notification_new(title.c_str(), text.c_str(), nullptr);
    notify_notification_set_app_name(notification, "Hexolo");
    notify_notification_set_urgency(notification, NOTIFY_URGENCY_NORMAL);
    GError* error = nullptr;
    const bool shown = notify_notification_show(notification, &error);
    g_object_unref(G_OBJECT(notification));
    if (!shown) Log::Error("notifications: the desktop's service refused: " + ErrorText(error));
    return shown;
}

}  // namespace hexolo
