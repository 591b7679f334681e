#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hexolo {

// Writes one compact JSON text. Commas and key separators are placed automatically:
//   JsonWriter w; w.BeginObject().Key("ok").Bool(true).EndObject(); w.Text() == {"ok":true}
class JsonWriter {
  public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& Int(int64_t value);
    JsonWriter& Float(double value);
    JsonWriter& Bool(bool value);
    JsonWriter& String(std::string_view value);
    JsonWriter& Null();

    const std::string& Text() const { return out_; }

    static std::string Escape(std::string_view text);

  private:
    void BeforeValue();

    std::string out_;
    std::vector<bool> empty_;  // per open container: nothing written into it yet
    bool afterKey_ = false;
};

}  // namespace hexolo
