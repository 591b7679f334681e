/*
 * Converts between StoreValue and the columns of a SQLite row. The type column steers both
 * directions: Bind stores the variant's index there and Decode switches on it, so the case numbers
 * must follow the variant's order. Decode compares the column's storage class with the type code
 * and returns nothing on a mismatch. Integer arrays pass through EncodeInts and DecodeInts, which
 * fix the byte order whatever the machine's own is.
 */
#include "engine/store/StoreRows.h"

#include <cstdint>
#include <limits>
#include <variant>

namespace hexolo::StoreRows {

namespace {

std::vector<int> DecodeInts(const unsigned char* bytes, size_t size) {
    std::vector<int> values(size / 4);
    for (size_t i = 0; i < values.size(); ++i) {
        uint32_t bits = 0;
        // Goes from the highest byte down, so the first byte ends up lowest: 2C 01 00 00 becomes
        // 0x12C, which is 300.
        for (int b = 3; b >= 0; --b) bits = (bits << 8) | bytes[i * 4 + static_cast<size_t>(b)];
        values[i] = static_cast<int>(bits);
    }
    return values;
}

}  // namespace

std::string EncodeInts(const std::vector<int>& values) {
    std::string bytes;
    bytes.reserve(values.size() * 4);
    for (const int value : values) {
        const auto bits = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<char>(bits >> shift));
    }
    return bytes;
}

std::optional<StoreValue> Decode(sqlite3_stmt* row) {
    // Read before any value accessor, since those may convert the column and leave its reported
    // type undefined.
    const int kind = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int(row, 1)) {
        case 0: {
            // Read as 64 bits so the range check sees the whole number; a 32-bit read would turn
            // 4294967301 into 5.
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (kind != SQLITE_INTEGER || value < std::numeric_limits<int>::min() ||
                value > std::numeric_limits<int>::max()) {
                return std::nullopt;
            }
            return static_cast<int>(value);
        }
        case 1:
            // SQLite stores a NaN as NULL.
            if (kind == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
            if (kind != SQLITE_FLOAT && kind != SQLITE_INTEGER) return std::nullopt;
            return static_cast<float>(sqlite3_column_double(row, 2));
        case 2: {
            if (kind != SQLITE_TEXT && kind != SQLITE_BLOB) return std::nullopt;
            // The text call comes before the byte count, so the count is that of the UTF-8 form.
            // Passing the length keeps embedded zero bytes.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            return std::string(text != nullptr ? text : "",
                               static_cast<size_t>(sqlite3_column_bytes(row, 2)));
        }
        case 3: {
            const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(row, 2));
            const auto size = static_cast<size_t>(sqlite3_column_bytes(row, 2));
            // An empty blob passes with a null pointer, which is fine because DecodeInts then has
            // no element to read. Five bytes are refused.
            if (kind != SQLITE_BLOB || size % 4 != 0) return std::nullopt;
            return DecodeInts(bytes, size);
        }
        default:
            return std::nullopt;
    }
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC means SQLite keeps the pointer, so the text must outlive the step that uses
    // it.
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_STATIC);
}

void Bind(sqlite3_stmt* statement, std::string_view key, const StoreValue& value,
          std::string& bytes) {
    BindText(statement, 1, key);
    sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
    if (const auto* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, 3, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        // Widening to double is exact, so Decode's narrowing gives back the same float.
        sqlite3_bind_double(statement, 3, static_cast<double>(*real));
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        BindText(statement, 3, *text);
    } else {
        bytes = EncodeInts(std::get<std::vector<int>>(value));
        sqlite3_bind_blob(statement, 3, bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_STATIC);
    }
}

}  // namespace hexolo::StoreRows
