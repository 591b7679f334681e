#pragma once

#include <atomic>

namespace hexolo {

// The account's two login flags as the connection sees them: a lost or failed connection
// clears both, from whichever thread noticed it, so that the periodic login connects again.
// LoginFail runs under the connection's lock: it must not call back into the connection.
class LoginFlags {
  public:
    virtual ~LoginFlags() = default;
    virtual void LoginFail() = 0;
};

// The flags themselves, atomic because the connection's thread clears them.
class AtomicLoginFlags : public LoginFlags {
  public:
    std::atomic<bool> IsLogined{false};
    std::atomic<bool> IsLoginRequest{false};

    void LoginSuccess() {
        IsLogined = true;
        IsLoginRequest = true;
    }
    void LoginFail() override {
        IsLogined = false;
        IsLoginRequest = false;
    }
};

}  // namespace hexolo
