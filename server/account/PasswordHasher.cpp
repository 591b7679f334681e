/*
 * Wraps libsodium's password hashing behind a cost that is checked once, at construction. Hash
 * writes salt and cost into its result, so Verify needs only that string, and NeedsRehash compares
 * the cost in it with the current one.
 */
#include "server/account/PasswordHasher.h"

#include <sodium.h>

#include <stdexcept>

namespace hexolo::server {

HashCost HashCost::Interactive() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

HashCost HashCost::Minimum() {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

std::optional<std::string> HashCost::Check() const {
    if (OpsLimit < crypto_pwhash_OPSLIMIT_MIN || OpsLimit > crypto_pwhash_OPSLIMIT_MAX) {
        return "hash passes must be between " + std::to_string(crypto_pwhash_OPSLIMIT_MIN) +
               " and " + std::to_string(crypto_pwhash_OPSLIMIT_MAX);
    }
    // The upper bound is 1 TiB, as 1 shifted left by 40 bits.
    if (MemLimitBytes < crypto_pwhash_MEMLIMIT_MIN || MemLimitBytes > (size_t{1} << 40)) {
        return "hash memory must be at least " + std::to_string(crypto_pwhash_MEMLIMIT_MIN / 1024) +
               " KiB";
    }
    return std::nullopt;
}

PasswordHasher::PasswordHasher(HashCost cost) : cost_(cost) {
    // sodium_init returns 1 when the library is already running, so only a negative result is a
    // failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    if (auto error = cost_.Check()) throw std::invalid_argument(*error);
}

std::optional<std::string> PasswordHasher::Hash(std::string_view password) const {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), cost_.OpsLimit,
                          cost_.MemLimitBytes) != 0) {
        return std::nullopt;
    }
    // libsodium ends its output with a zero byte, and the copy stops there.
    return std::string(out);
}

bool PasswordHasher::Verify(std::string_view hash, std::string_view password) const {
    // The stored form must be a terminated string of bounded length.
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    const std::string terminated(hash);
    return crypto_pwhash_str_verify(terminated.c_str(), password.data(), password.size()) == 0;
}

bool PasswordHasher::NeedsRehash(std::string_view hash) const {
    // A hash that cannot be read counts as outdated. libsodium's -1 for a malformed string has the
    // same effect below.
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return true;
    const std::string terminated(hash);
    return crypto_pwhash_str_needs_rehash(terminated.c_str(), cost_.OpsLimit,
                                          cost_.MemLimitBytes) != 0;
}

}  // namespace hexolo::server
