#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteHandles.h"

namespace hexolo {

// The steps of opening the store's SQLite file: checking it without changing it, setting it up,
// moving a damaged one aside and reading back what a damaged one still holds.
namespace SqliteFile {

enum class Outcome { Ok, Damaged, Failed };

struct Problem {
    Outcome Result = Outcome::Ok;
    std::string Message;
};

// Damage (a corrupt file, not a database) or another failure, by SQLite result code.
Outcome Classify(int rc);

// Runs one statement and collects the first column of every row as text.
int Query(sqlite3* db, const char* sql, std::vector<std::string>& rows);
Problem SqliteProblem(sqlite3* db, int rc, std::string_view step);

// A file that exists with no bytes at all and no write-ahead log that could fill it: a new store
// never looks like that once it has been set up, so something emptied it.
bool IsEmptied(const std::filesystem::path& file);

// Secrets: create the file owner-only before SQLite does, and tighten a file made earlier.
bool MakeOwnerOnly(const std::filesystem::path& file, std::string& error);

// Opens and checks the file without writing to it: a damaged file and its WAL must reach the
// aside copy unchanged, so closing this connection must not checkpoint (or delete) the WAL.
// `isNew` tells an empty database (no schema yet).
Problem OpenAndCheck(const std::filesystem::path& file, bool ownerOnly, SqliteDatabase& db,
                     bool& isNew);

// Only for a file that passed the checks: WAL, synchronous commits, the table for a new store.
Problem Configure(sqlite3* db, const std::filesystem::path& file, bool isNew);

// Renames the damaged file and its WAL companions to FILE.corrupt-YYYYMMDD-HHMMSS[-n]. A WAL left
// behind would be replayed into the fresh store, so any failed rename fails the whole step.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& error);

// Copies a damaged write-ahead log next to itself (FILE-wal.damaged-YYYYMMDD-HHMMSS) before SQLite
// drops what it cannot read; empty when the copy failed.
std::filesystem::path CopyDamagedWal(const std::filesystem::path& wal);

// Every entry of a store file in our layout that can still be read, into `into`. Rows whose type
// code or value does not fit are counted in `dropped`; a read that breaks off on damage keeps
// what came before. False when the file is not in our layout at all.
bool Salvage(const std::filesystem::path& file, MemoryStore& into, size_t& kept, size_t& dropped);

}  // namespace SqliteFile

}  // namespace hexolo
