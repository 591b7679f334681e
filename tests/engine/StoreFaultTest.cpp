// Faults of the store's file and disk, with real SQLite files: damaged rows, a damaged
// write-ahead log, a full file system (a small tmpfs) and another process holding the lock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/SqliteStore.h"
#include "tests/engine/KilledChild.h"
#include "tests/engine/StoreTestSupport.h"

namespace hexolo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

void Exec(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

void WriteProgress(const fs::path& file) {
    auto store = OpenClean(file);
    ASSERT_NE(store, nullptr);
    store->SetInt("CurrentLevel", 41);
    store->SetInt("CurrencyCoin", 1250);
    store->SetString("DataLevelSave", "10;300;8;6,24");
}

// ------------------------------------------------------------------ damaged rows

TEST(StoreRepair, ARowOfNoKnownTypeIsDroppedAndTheRestKept) {
    ScopedLogCapture log;
    const fs::path file = MakeTestDir() / "store.db";
    WriteProgress(file);
    // A row the table's check forbids: the integrity check fails on it.
    Exec(file,
         "PRAGMA ignore_check_constraints = 1;"
         "INSERT INTO entries (key, type, value) VALUES ('Heart', 7, 3);");

    StoreOpenReport report;
    auto store = SqliteStore::Open(file, &report);
    ASSERT_NE(store, nullptr) << report.Message;
    EXPECT_TRUE(report.Recovered);
    EXPECT_EQ(report.Kept, 3u);
    EXPECT_EQ(report.Dropped, 1u);
    EXPECT_EQ(store->GetInt("CurrentLevel"), 41);
    EXPECT_EQ(store->GetInt("CurrencyCoin"), 1250);
    EXPECT_EQ(store->GetString("DataLevelSave"), "10;300;8;6,24");
    EXPECT_FALSE(store->HasKey("Heart"));
    EXPECT_EQ(store->TakeNotices(), std::vector<StoreNotice>{StoreNotice::Repaired});
    EXPECT_TRUE(log.Contains("ERROR " + report.Message));

    // The bad row is kept in the aside copy; the repaired store is whole on disk.
    sqlite3* aside = nullptr;
    ASSERT_EQ(sqlite3_open_v2(report.MovedTo.c_str(), &aside, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* row = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(aside, "SELECT type FROM entries WHERE key = 'Heart'", -1, &row,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(row, 0), 7);
    sqlite3_finalize(row);
    sqlite3_close(aside);
    store.reset();
    auto reopened = OpenClean(file);
    EXPECT_EQ(reopened->GetInt("CurrencyCoin"), 1250);
    EXPECT_TRUE(reopened->TakeNotices().empty());
}

// ------------------------------------------------------------------ write-ahead log

// The child writes and dies, so its changes are only in the write-ahead log.
fs::path KilledWithChangesInTheLog(const fs::path& dir) {
    const fs::path file = dir / "store.db";
    WriteProgress(file);
    EXPECT_TRUE(testing::RunAndKill([&] {
        // Never closed: the kill comes with the connection open, as on a phone.
        SqliteStore* store = SqliteStore::Open(file).release();
        store->SetInt("CountMove", 3);
        store->SetString("DataLevelSave", "10;300;8;6,24;18,33");
        store->SetInt("CountMove", 4);
    }));
    return file;
}

void FlipByte(const fs::path& file, std::streamoff at) {
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    io.seekg(at);
    const char byte = static_cast<char>(io.get() ^ 0x5a);
    io.seekp(at);
    io.put(byte);
}

TEST(StoreWal, ADamagedLogIsCopiedLoggedAndTold) {
    ScopedLogCapture log;
    const fs::path dir = MakeTestDir();
    const fs::path file = KilledWithChangesInTheLog(dir);
    const fs::path wal = file.string() + "-wal";
    ASSERT_GT(fs::file_size(wal), 32u + 24u);
    FlipByte(wal, 32 + 24 + 100);  // inside the page of the first frame

    StoreOpenReport report;
    auto store = SqliteStore::Open(file, &report);
    ASSERT_NE(store, nullptr) << report.Message;
    EXPECT_TRUE(report.WalDamaged);
    EXPECT_FALSE(report.Recovered) << "the file itself is whole";
    EXPECT_EQ(store->TakeNotices(), std::vector<StoreNotice>{StoreNotice::RecentChangesLost});
    EXPECT_TRUE(log.Contains("write-ahead log is damaged"));
    bool copied = false;
    for (const auto& item : fs::directory_iterator(dir))
        copied =
            copied || item.path().filename().string().find("-wal.damaged-") != std::string::npos;
    EXPECT_TRUE(copied) << "a copy of the damaged log is kept";
    EXPECT_EQ(store->GetInt("CurrentLevel"), 41) << "what was checkpointed before stays";
}

TEST(StoreWal, ALogCutInsideItsLastFrameLostNothingCommitted) {
    ScopedLogCapture log;
    const fs::path file = KilledWithChangesInTheLog(MakeTestDir());
    const fs::path wal = file.string() + "-wal";
    fs::resize_file(wal, fs::file_size(wal) - 100);  // a write that never finished
    StoreOpenReport report;
    auto store = SqliteStore::Open(file, &report);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(report.WalDamaged);
    EXPECT_TRUE(store->TakeNotices().empty());
    EXPECT_EQ(store->GetInt("CountMove"), 3) << "the commits before the cut frame stay";
}

// ------------------------------------------------------------------ another process's lock

// A second process that takes the store's write lock (BEGIN EXCLUSIVE) and keeps it until told.
class LockingProcess {
  public:
    explicit LockingProcess(const fs::path& file) {
        int up[2];
        int down[2];
        if (::pipe(up) != 0 || ::pipe(down) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::alarm(60);  // never outlives a broken test
            sqlite3* db = nullptr;
            char go = 0;
            const bool locked =
                sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                sqlite3_exec(db, "BEGIN EXCLUSIVE; INSERT INTO entries VALUES ('Lock', 0, 1);",
                             nullptr, nullptr, nullptr) == SQLITE_OK;
            const char state = locked ? 'L' : 'F';
            if (::write(up[1], &state, 1) != 1 || ::read(down[0], &go, 1) != 1) ::_exit(2);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            ::_exit(locked ? 0 : 1);
        }
        ::close(up[1]);
        ::close(down[0]);
        toChild_ = down[1];
        char state = 0;
        locked_ = ::read(up[0], &state, 1) == 1 && state == 'L';
        ::close(up[0]);
    }
    ~LockingProcess() { Release(); }

    bool Locked() const { return locked_; }
    // True once the child has let go of the lock and ended.
    bool Release() {
        if (pid_ <= 0) return false;
        const char go = 'G';
        const bool told = ::write(toChild_, &go, 1) == 1;
        ::close(toChild_);
        int status = 0;
        const bool ended = ::waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        return told && ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

  private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    bool locked_ = false;
};

TEST(StoreLock, WritesWhileAnotherProcessHoldsTheLockNeverWaitAndLandLater) {
    ScopedLogCapture log;
    const fs::path file = MakeTestDir() / "store.db";
    WriteProgress(file);
    LockingProcess other(file);
    ASSERT_TRUE(other.Locked());
    auto store = OpenClean(file);
    ASSERT_NE(store, nullptr);
    // Three drops' saves: each returns at once while the other process still has the lock.
    for (int move = 1; move <= 3; ++move) {
        store->WriteBatch([&] {
            store->SetInt("CountMove", move);
            store->SetString("DataLevelSave", "10;300;8;6,2" + std::to_string(move));
        });
        EXPECT_TRUE(store->WritesWaiting()) << move;
    }
    EXPECT_EQ(store->GetInt("CountMove"), 3);
    EXPECT_EQ(store->TakeNotices(), std::vector<StoreNotice>{StoreNotice::CannotSave});
    ASSERT_TRUE(other.Release());
    ASSERT_TRUE(store->Flush(std::chrono::seconds(10)));
    auto reader = OpenClean(file);
    EXPECT_EQ(reader->GetInt("CountMove"), 3);
    EXPECT_EQ(reader->GetString("DataLevelSave"), "10;300;8;6,23");
    EXPECT_FALSE(reader->HasKey("Lock")) << "the other process's change was rolled back";
}

// ------------------------------------------------------------------ a full disk

// A small tmpfs of the test's own; tests that need one skip where mounting is not allowed.
class SmallDisk {
  public:
    explicit SmallDisk(const fs::path& dir) : dir_(dir) {
        fs::create_directories(dir_);
        mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=256k") == 0;
        if (!mounted_) why_ = std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    // Fills every free byte with a file of its own; false when the disk did not fill.
    bool Fill() {
        std::FILE* filler = std::fopen((dir_ / "filler").c_str(), "wb");
        if (filler == nullptr) return false;
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
        }
        while (std::fputc('x', filler) != EOF && std::fflush(filler) == 0) {
        }
        std::fclose(filler);
        return fs::space(dir_).available == 0;
    }
    void Free() { fs::remove(dir_ / "filler"); }

  private:
    fs::path dir_;
    bool mounted_ = false;
    std::string why_;
};

// The test's folder with a place for the disk; a run that crashed may have left one mounted.
fs::path DiskFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path disk =
        TestTmpRoot() / (std::string(test->test_suite_name()) + "." + test->name()) / "disk";
    ::umount2(disk.c_str(), MNT_DETACH);
    return MakeTestDir() / "disk";
}

TEST(StoreFullDisk, RefusedWritesAreKeptToldOnceAndWrittenWhenThereIsRoom) {
    ScopedLogCapture log;
    const fs::path dir = DiskFolder();
    SmallDisk disk(dir);
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a tmpfs needs root (" << disk.Why() << "); not tested here";
    const fs::path file = dir / "store.db";
    auto store = OpenClean(file);
    ASSERT_NE(store, nullptr);
    store->SetInt("CountMove", 1);
    ASSERT_TRUE(disk.Fill());

    for (int move = 2; move <= 11; ++move) {
        store->WriteBatch([&] {
            store->SetInt("CountMove", move);
            store->SetString("DataLevelSave", std::string(3000, 'a' + static_cast<char>(move)));
        });
    }
    ASSERT_TRUE(store->WritesWaiting()) << "the full disk took the writes";
    EXPECT_EQ(store->GetInt("CountMove"), 11);
    EXPECT_EQ(store->TakeNotices(), std::vector<StoreNotice>{StoreNotice::CannotSave});
    EXPECT_TRUE(log.Contains("cannot write"));

    disk.Free();
    ASSERT_TRUE(store->Flush(std::chrono::seconds(10)));
    auto reader = OpenClean(file);
    EXPECT_EQ(reader->GetInt("CountMove"), 11) << "no move lost";
    EXPECT_EQ(reader->GetString("DataLevelSave"), std::string(3000, 'a' + 11));
    EXPECT_TRUE(store->TakeNotices().empty()) << "told once";
}

}  // namespace
}  // namespace hexolo
