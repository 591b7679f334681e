#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/StoreValue.h"

namespace hexolo {

// How a value sits in a row of the store's table: (key TEXT, type INTEGER, value BLOB), the
// type being the value's index in StoreValue.
namespace StoreRows {

// Integer arrays as little-endian 32-bit words.
std::string EncodeInts(const std::vector<int>& values);
// The value of a row read as SELECT key, type, value; nothing when the type code or the value
// does not fit.
std::optional<StoreValue> Decode(sqlite3_stmt* row);
// Binds key, type and value as ?1, ?2, ?3. `bytes` keeps an array's encoding alive until the
// statement has run.
void Bind(sqlite3_stmt* statement, std::string_view key, const StoreValue& value,
          std::string& bytes);
// Binds text by length; an empty view may have no data pointer, which SQLite would store as NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text);

}  // namespace StoreRows

}  // namespace hexolo
