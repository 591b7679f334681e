#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hexolo::server {

// Argon2id cost of a new hash. Checking a stored hash uses the cost it was made with.
struct HashCost {
    uint64_t OpsLimit = 0;
    size_t MemLimitBytes = 0;

    // libsodium's interactive cost (2 passes over 64 MiB): the default.
    static HashCost Interactive();
    // The least libsodium allows; for tests and load benchmarks only.
    static HashCost Minimum();
    // An error text when the cost is outside what libsodium accepts.
    std::optional<std::string> Check() const;
};

// Password hashing with libsodium's crypto_pwhash_str. Slow on purpose: call it on a worker
// thread, never on a network thread. Safe from several threads.
class PasswordHasher {
  public:
    explicit PasswordHasher(HashCost cost);

    // The hash in libsodium's string form, or nothing when hashing failed (out of memory).
    std::optional<std::string> Hash(std::string_view password) const;
    bool Verify(std::string_view hash, std::string_view password) const;
    // True when the hash was made with another cost than the current one.
    bool NeedsRehash(std::string_view hash) const;

  private:
    HashCost cost_;
};

}  // namespace hexolo::server
