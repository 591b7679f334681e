#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/store/ForwardingStore.h"

namespace hexolo {

// A store in front of another that plays a kill of the app between two write units (a write
// made outside a batch, or a whole batch). Armed with n, it lets the next n units through and
// drops every write after them, as a process killed at that moment would lose them; reads see
// what landed. Revive() is the app starting again on what was written.
class KillPointStore : public ForwardingStore {
  public:
    using ForwardingStore::ForwardingStore;

    // The kill comes after `units` more write units; 0 kills at once. Once killed, the store
    // stays dead until Revive().
    void KillAfter(int units) {
        if (!Killed()) unitsLeft_ = units;
    }
    void Revive() { unitsLeft_.reset(); }
    bool Killed() const { return unitsLeft_ && *unitsLeft_ <= 0; }
    // Units that have landed so far.
    long long UnitsWritten() const { return unitsWritten_; }

    void WriteBatch(const std::function<void()>& writes) override;

  protected:
    // One write: on its own it is a unit; inside a batch it goes with the batch.
    void Write(std::string_view key, const std::function<void()>& write) override;

  private:
    void Landed();

    std::optional<int> unitsLeft_;
    long long unitsWritten_ = 0;
    int batchDepth_ = 0;
    bool dropBatch_ = false;
};

}  // namespace hexolo
