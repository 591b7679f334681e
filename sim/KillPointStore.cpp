/*
 * Counts write units and, once the armed count has run out, skips the writes while callers carry
 * on as if they had landed.
 */
#include "sim/KillPointStore.h"

namespace hexolo {

void KillPointStore::Landed() {
    ++unitsWritten_;
    if (unitsLeft_) --*unitsLeft_;
}

void KillPointStore::Write(std::string_view /*key*/, const std::function<void()>& write) {
    if (batchDepth_ > 0) {
        if (!dropBatch_) write();
        return;
    }
    if (Killed()) return;
    write();
    Landed();
}

void KillPointStore::WriteBatch(const std::function<void()>& writes) {
    if (batchDepth_ > 0) {
        writes();  // joins the outer batch
        return;
    }
    // Decided once at the start, so a batch lands or is dropped whole.
    dropBatch_ = Killed();
    ++batchDepth_;
    // Restores the depth even when a write throws.
    struct Leave {
        KillPointStore& store;
        ~Leave() { --store.batchDepth_; }
    } leave{*this};
    if (dropBatch_) {
        writes();
        return;
    }
    Inner().WriteBatch(writes);
    Landed();
}

}  // namespace hexolo
