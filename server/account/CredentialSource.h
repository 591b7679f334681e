#pragma once

#include <string>

namespace hexolo::server {

// Where new account ids, passwords and default names come from.
class CredentialSource {
  public:
    virtual ~CredentialSource() = default;
    // 10 ASCII characters; unique with overwhelming odds (the store is the judge).
    virtual std::string NewUserId() = 0;
    // 10 ASCII characters.
    virtual std::string NewPassword() = 0;
    // A display name for a player who has none yet.
    virtual std::string NewDefaultName() = 0;
};

// From libsodium's system random source.
class RandomCredentials : public CredentialSource {
  public:
    RandomCredentials();
    std::string NewUserId() override;
    std::string NewPassword() override;
    std::string NewDefaultName() override;
};

}  // namespace hexolo::server
