/*
 * Draws ids, passwords and default names one character at a time from libsodium's random source,
 * which the constructor starts first.
 */
#include <sodium.h>

#include <stdexcept>
#include <string_view>

#include "server/account/CredentialSource.h"

namespace hexolo::server {
namespace {

// Ids avoid look-alike characters; passwords use letters and digits (about 59 bits).
constexpr std::string_view kIdAlphabet = "abcdefghijkmnpqrstuvwxyz23456789";
constexpr std::string_view kPasswordAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kLength = 10;

std::string Draw(std::string_view alphabet, size_t length) {
    std::string out(length, ' ');
    for (char& c : out) {
        // The bound is exclusive, so each index is valid, and the draw is uniform for alphabets of
        // any size, where a plain remainder could favour some characters.
        c = alphabet[randombytes_uniform(static_cast<uint32_t>(alphabet.size()))];
    }
    return out;
}

}  // namespace

RandomCredentials::RandomCredentials() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

std::string RandomCredentials::NewUserId() {
    return Draw(kIdAlphabet, kLength);
}

std::string RandomCredentials::NewPassword() {
    return Draw(kPasswordAlphabet, kLength);
}

std::string RandomCredentials::NewDefaultName() {
    // Six letters and four digits make 10 characters, the most a display name may have.
    return "Player" + Draw("0123456789", 4);
}

}  // namespace hexolo::server
