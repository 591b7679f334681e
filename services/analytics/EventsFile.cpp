/*
 * Formats service events as JSON lines and appends them to a file in the background. Append builds
 * the complete line on the calling thread and posts it to the work queue, whose task calls Write;
 * the stream and the failure flag are touched only there, so they need no lock.
 */
#include "services/analytics/EventsFile.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"

namespace hexolo {

namespace {

// Fields are zero-padded and carry no zone offset: 5 March 2026, 9:07:03 becomes
// 2026-03-05T09:07:03.
std::string IsoLocalTime(const DateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.Year, t.Month, t.Day,
                  t.Hour, t.Minute, t.Second);
    return text;
}

}  // namespace

EventsFile::EventsFile(std::filesystem::path file)
    : file_(std::move(file)), writer_("events file") {}

EventsFile::~EventsFile() {
    writer_.Drain();
}

std::string EventsFile::Line(const DateTime& localTime, std::string_view service,
                             std::string_view name,
                             const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json line;
    line["time"] = IsoLocalTime(localTime);
    line["service"] = service;
    line["name"] = name;
    // Starting from an object makes an event without parameters write {} instead of null.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters)
        std::visit([&](const auto& value) { values[parameter.Name] = value; }, parameter.Value);
    line["parameters"] = std::move(values);
    // Parameters come from outside (network names, ad units): text that is no UTF-8 must not
    // make the line unreadable or the write throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void EventsFile::Append(const DateTime& localTime, std::string_view service, std::string_view name,
                        const std::vector<AnalyticsParameter>& parameters) {
    std::string line = Line(localTime, service, name, parameters);
    writer_.Post([this, line = std::move(line)] { Write(line); });
}

void EventsFile::Flush() {
    writer_.Drain();
}

void EventsFile::Write(const std::string& line) {
    // The file is opened at the first line, in append mode, so lines of earlier runs stay. An
    // error in creating the folder is not examined here: it shows up as a failed open.
    if (!out_.is_open()) {
        std::error_code ec;
        if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
        out_.open(file_, std::ios::app);
    }
    if (out_.is_open()) out_ << line << '\n' << std::flush;
    if (out_.good()) {
        failing_ = false;
        return;
    }
    // Reported once per run of failures; the next line tries the file again.
    if (!failing_) Log::Error("analytics: cannot append to " + file_.string());
    failing_ = true;
    // Closing makes is_open false, so the next Write goes through the open branch again; clear
    // drops the error bits left by this failure.
    out_.close();
    out_.clear();
}

}  // namespace hexolo
