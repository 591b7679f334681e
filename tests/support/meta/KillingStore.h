#pragma once

#include <csignal>
#include <functional>
#include <string>
#include <string_view>

#include "engine/store/ForwardingStore.h"

namespace hexolo::testing {

// A store that passes everything to another one and counts the writes; armed, the process
// kills itself (SIGKILL, as a phone ends an app) right after the chosen write (the n-th, or the
// next of a key) has gone to the store under it. Batches run as the store under it runs them, so
// a kill inside one comes in the middle of its transaction.
class KillingStore : public ForwardingStore {
  public:
    using ForwardingStore::ForwardingStore;

    // Dies right after the `writes`-th write from now; 0 disarms.
    void KillAfterWrites(int writes) { left_ = writes; }
    // Dies right after the next write of `key`.
    void KillAfterWriting(std::string key) { trap_ = std::move(key); }
    int Writes() const { return writes_; }

  protected:
    void Write(std::string_view key, const std::function<void()>& write) override {
        write();
        ++writes_;
        if ((left_ > 0 && --left_ == 0) || (!trap_.empty() && key == trap_)) std::raise(SIGKILL);
    }

  private:
    int writes_ = 0;
    int left_ = 0;
    std::string trap_;
};

}  // namespace hexolo::testing
