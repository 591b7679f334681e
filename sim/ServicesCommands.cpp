// Driver commands for the platform services around the game: the analytics and attribution
// events sent so far, the pending reminders, the web page view, the rating prompt's and the page
// view's buttons, and their parts of `state`. Leaving and quitting (pause, quit-app) are the app
// commands; they schedule the reminders.
#include <string>
#include <variant>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/WallClock.h"
#include "services/analytics/AnalyticsController.h"
#include "services/analytics/AttributionTracking.h"
#include "services/notifications/NotificationController.h"
#include "services/rating/AppRating.h"
#include "services/web/WebView.h"
#include "services/web/WebviewCreate.h"
#include "sim/Commands.h"
#include "sim/JsonWriter.h"
#include "sim/SimArgs.h"
#include "sim/SimDriver.h"

namespace hexolo {

namespace {

// Gives the page commands an error to report when the view is absent; the state part tests
// Instance itself, because there an absent view is no error.
WebviewCreate& Web() {
    if (WebviewCreate::Instance == nullptr) throw SimError{"the scene has no web page view"};
    return *WebviewCreate::Instance;
}

std::string_view PermissionName(NotificationPermission permission) {
    switch (permission) {
        case NotificationPermission::NotAsked:
            return "not-asked";
        case NotificationPermission::Granted:
            return "granted";
        case NotificationPermission::Denied:
            return "denied";
    }
    // Reached only by a value outside the enumerators, so the field is still written with some
    // text.
    return "?";
}

void WriteParameters(JsonWriter& out, const AnalyticsEvent& event) {
    out.Key("parameters").BeginObject();
    for (const AnalyticsParameter& parameter : event.Parameters) {
        out.Key(parameter.Name);
        // A value that is not text is read as a double, and std::get throws if the variant holds
        // something else. A further parameter type therefore needs its own branch here.
        if (const auto* text = std::get_if<std::string>(&parameter.Value))
            out.String(*text);
        else
            out.Float(std::get<double>(parameter.Value));
    }
    out.EndObject();
}

void Events(const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 0, 0, "events");
    const AnalyticsController* analytics = AnalyticsController::Instance;
    // Analytics is required, while attribution further down is optional: without it the answer
    // simply lacks that key.
    if (analytics == nullptr) throw SimError{"the scene has no analytics"};
    // Readiness is reported beside the list, because an empty list alone does not tell whether the
    // service has started.
    out.Key("ready").Bool(AnalyticsController::Ready());
    out.Key("events").BeginArray();
    for (const AnalyticsEvent& event : analytics->Sent()) {
        out.BeginObject().Key("name").String(event.Name);
        WriteParameters(out, event);
        out.EndObject();
    }
    out.EndArray();
    if (const AttributionTracking* attribution = AttributionTracking::GetInstance()) {
        out.Key("attribution").BeginObject();
        out.Key("started").Bool(attribution->Started());
        out.Key("milestones").BeginArray();
        for (const int32_t level : attribution->SentMilestones()) out.Int(level);
        out.EndArray();
        out.Key("adRevenue").Int(attribution->CountAdRevenue());
        out.EndObject();
    }
}

// Only reads the pending list and keeps its order; nothing is scheduled or cancelled by asking.
// With no reminders the array is still written, empty, and the permission after it helps to tell
// why.
void Reminders(const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 0, 0, "reminders");
    const NotificationController* notifications = NotificationController::Instance;
    if (notifications == nullptr) throw SimError{"the scene has no notifications"};
    out.Key("reminders").BeginArray();
    for (const Reminder& reminder : notifications->Pending()) {
        out.BeginObject();
        out.Key("at").String(FormatDateTime(reminder.FireTime));
        out.Key("title").String(reminder.Title);
        out.Key("text").String(reminder.Text);
        out.EndObject();
    }
    out.EndArray();
    out.Key("permission").String(PermissionName(notifications->Scheduler().Permission()));
}

// Shared by both page commands, so that their answers have the same fields. Both call it after one
// frame, and the status is thus the one after that frame, not necessarily that of a finished load.
void WriteWebAnswer(const WebviewCreate& web, JsonWriter& out) {
    out.Key("open").Bool(web.Owner().ActiveSelf());
    out.Key("url").String(web.Url);
    out.Key("status").String(web.status);
}

void OpenPage(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 1, 1, "web URL");
    WebviewCreate& web = Web();
    web.Open(command.Args[0]);
    driver.Frame();
    WriteWebAnswer(web, out);
}

void OpenPicturePage(SimDriver& driver, const SimCommand& command, JsonWriter& out) {
    SimArgs::Expect(command, 1, 1, "picture-page ID");
    // The id is read before the view is looked up, so a bad number is reported even in a scene
    // without one. The bounds of 0 and 999 also make the narrowing cast exact.
    const auto id = static_cast<int32_t>(SimArgs::Int(command.Args[0], 0, 999, "picture id"));
    WebviewCreate& web = Web();
    web.ShowPicturePage(id);
    driver.Frame();
    WriteWebAnswer(web, out);
}

// Each part depends on its own controller and is left out when that one is missing. Asking for the
// state thus works in any scene, where the matching commands would raise an error.
void WriteServices(JsonWriter& out) {
    if (const AppRating* rating = AppRating::Instance) {
        out.Key("rating").BeginObject();
        out.Key("shown").Bool(rating->Shown());
        out.Key("count").Int(rating->CountShow);
        out.Key("prepared").Bool(rating->HasReviewInfo());
        out.EndObject();
    }
    if (const WebviewCreate* web = WebviewCreate::Instance) {
        out.Key("web").BeginObject();
        out.Key("open").Bool(web->Owner().ActiveSelf());
        out.Key("url").String(web->Url);
        out.EndObject();
    }
    if (const NotificationController* notifications = NotificationController::Instance) {
        out.Key("notifications").BeginObject();
        // Gives the number alone; the times and texts are left to the "reminders" command.
        out.Key("pending").Int(static_cast<int64_t>(notifications->Pending().size()));
        out.Key("permissionRequests").Int(notifications->CountRequestAuth);
        out.EndObject();
    }
}

void AddButtons(SimDriver& driver) {
    World* world = &driver.GetWorld();
    // Builds a function that looks the root up by name each time it is called, so the object need
    // not exist at registration. It keeps the bare name pointer, which is fine for the string
    // literals below but would dangle for a temporary string. The world's address is kept too, so
    // the world must outlive the buttons.
    const auto root = [world](const char* name) {
        return [world, name]() -> Object* { return world->Find(name); };
    };
    driver.AddButton("AppRating.OnButtonYes", root("PopupRating"), "ButtonYes");
    driver.AddButton("AppRating.OnButtonNo", root("PopupRating"), "ButtonNo");
    driver.AddButton("WebviewCreate.OnClickBack", root("WebView"), "ButtonBack");
    driver.AddButton("WebviewCreate.OnClickForward", root("WebView"), "ButtonForward");
    driver.AddButton("WebviewCreate.OnClickReload", root("WebView"), "ButtonReload");
    driver.AddButton("WebviewCreate.OnClickClose", root("WebView"), "ButtonClose");
}

}  // namespace

// Handlers that run frames capture the driver's address, so the driver must stay in place while
// they can be called. Those that only read the controllers capture nothing.
void RegisterServicesCommands(SimDriver& driver) {
    SimDriver* d = &driver;
    driver.Register("events", [](const SimCommand& c, JsonWriter& o) { Events(c, o); });
    driver.Register("reminders", [](const SimCommand& c, JsonWriter& o) { Reminders(c, o); });
    driver.Register("web", [d](const SimCommand& c, JsonWriter& o) { OpenPage(*d, c, o); });
    driver.Register("picture-page",
                    [d](const SimCommand& c, JsonWriter& o) { OpenPicturePage(*d, c, o); });
    driver.AddState([](JsonWriter& o) { WriteServices(o); });
    AddButtons(driver);
}

}  // namespace hexolo
