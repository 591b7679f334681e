#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "services/WorkQueue.h"
#include "services/analytics/AnalyticsSink.h"

namespace hexolo {

struct DateTime;

// The desktop's record of what the analytics and attribution services were sent: events.jsonl
// in the data folder, one JSON object per line:
//   {"time":"2026-12-22T10:00:00","service":"analytics","name":"Done_Level_6","parameters":{}}
// with the local time of sending. The lines are formatted on the caller's thread (every text is
// escaped by the JSON library; bytes that are no UTF-8 become U+FFFD) and written on a thread of
// its own. Shared by the two desktop services.
class EventsFile {
  public:
    static constexpr const char* FileName = "events.jsonl";

    explicit EventsFile(std::filesystem::path file);
    ~EventsFile();

    void Append(const DateTime& localTime, std::string_view service, std::string_view name,
                const std::vector<AnalyticsParameter>& parameters);
    // Waits until every line appended so far is in the file.
    void Flush();
    const std::filesystem::path& Path() const { return file_; }

    // The line Append writes, without its newline.
    static std::string Line(const DateTime& localTime, std::string_view service,
                            std::string_view name,
                            const std::vector<AnalyticsParameter>& parameters);

  private:
    void Write(const std::string& line);

    const std::filesystem::path file_;
    std::ofstream out_;  // used on the writer's thread only
    bool failing_ = false;
    // Last: it stops (and writes what it holds) before the stream it writes to goes.
    WorkQueue writer_;
};

}  // namespace hexolo
