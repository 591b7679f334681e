#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteHandles.h"

namespace hexolo {

// What Open found. A damaged file is moved to MovedTo and replaced by an empty store.
struct StoreOpenReport {
    bool Recovered = false;
    std::filesystem::path MovedTo;
    std::string Message;
};

// The file backend: SQLite in WAL mode with synchronous=FULL, one transaction per write (or per
// batch), so a value is on disk when its setter (or the batch) returns. Reads come from an
// in-memory copy loaded at open; a write the disk refuses is logged and the in-memory copy keeps
// the value.
class SqliteStore : public KeyValueStore {
  public:
    // Returns nullptr (with the reason in the report and the log) when no store can be opened.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file,
                                             StoreOpenReport* report = nullptr);
    // Same, for secrets: the file and its journal are readable by the owner only (0600).
    static std::unique_ptr<SqliteStore> OpenPrivate(const std::filesystem::path& file,
                                                    StoreOpenReport* report = nullptr);

    bool HasKey(std::string_view key) const override { return cache_.HasKey(key); }
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    std::vector<int> GetIntArray(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override { Write(key, value); }
    void SetFloat(std::string_view key, float value) override { Write(key, value); }
    void SetString(std::string_view key, std::string_view value) override;
    void SetIntArray(std::string_view key, const std::vector<int>& values) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // One transaction (BEGIN IMMEDIATE ... COMMIT) around every write `writes` makes; a batch
    // inside a batch joins the outer one.
    void WriteBatch(const std::function<void()>& writes) override;

    const std::filesystem::path& File() const { return file_; }

  private:
    SqliteStore(std::filesystem::path file, SqliteDatabase db);
    static std::unique_ptr<SqliteStore> OpenWithMode(const std::filesystem::path& file,
                                                     bool ownerOnly, StoreOpenReport* report);
    // nullptr on failure, with the reason and whether the file itself is damaged.
    static std::unique_ptr<SqliteStore> TryOpen(const std::filesystem::path& file, bool ownerOnly,
                                                std::string& problem, bool& damaged);

    bool Prepare(std::string& error);
    int Load(std::string& error);  // an SQLite result code
    void Write(std::string_view key, StoreValue value);
    void Run(sqlite3_stmt* statement, std::string_view what);

    std::filesystem::path file_;
    MemoryStore cache_;
    SqliteDatabase db_;  // declared before the statements so it is closed after them
    SqliteStatement upsert_;
    SqliteStatement delete_;
    SqliteStatement deleteAll_;
    bool inBatch_ = false;
};

}  // namespace hexolo
