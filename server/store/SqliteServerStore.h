#pragma once

#include <filesystem>
#include <mutex>

#include "server/store/ServerStore.h"
#include "server/store/SqliteDb.h"

namespace hexolo::server {

// The embedded store: one SQLite file in write-ahead-log mode with full sync, so a change has
// reached the disk when its call returns. Calls are serialised on one connection.
class SqliteServerStore : public ServerStore {
  public:
    // Opens or creates the file (":memory:" for a private in-memory database). Throws
    // StoreError when it cannot, or when the file was written by a newer server.
    explicit SqliteServerStore(const std::filesystem::path& file);

    bool CreateAccount(const AccountRecord& account, int64_t now) override;
    std::optional<AccountRecord> FindAccount(std::string_view userId) override;
    void SetUserName(std::string_view userId, std::string_view name) override;
    void SetAvatar(std::string_view userId, int32_t avatarId) override;
    void SetLevel(std::string_view userId, int32_t level) override;
    void SetCountry(std::string_view userId, std::string_view country) override;
    void SetPasswordHash(std::string_view userId, std::string_view hash) override;

    void RecordLoginFailure(std::string_view userId, std::string_view address, int64_t now,
                            int64_t forgetBefore) override;
    int64_t CountAccountFailures(std::string_view userId, int64_t since) override;
    int64_t CountAddressFailures(std::string_view address, int64_t since) override;

    int32_t AddSeasonScore(int32_t seasonId, std::string_view userId, int32_t points,
                           int64_t now) override;
    std::vector<SeasonStanding> SeasonTop(int32_t seasonId, int32_t limit) override;
    std::optional<SeasonStanding> FindStanding(int32_t seasonId, std::string_view userId) override;

  private:
    void Migrate();
    // One UPDATE of a single account column (?1 the value, ?2 the id), in its own transaction.
    template <class Value>
    void UpdateAccount(std::string_view sql, std::string_view userId, Value value);
    int64_t CountFailures(int kind, std::string_view key, int64_t since);

    std::mutex mutex_;
    SqliteDb db_;
};

}  // namespace hexolo::server
