#include "sim/KillPointStore.h"

namespace hexolo {

void KillPointStore::Write(const std::function<void()>& write) {
    if (batchDepth_ > 0) {
        if (!dropBatch_) write();
        return;
    }
    if (Killed()) return;
    write();
    ++unitsWritten_;
    if (unitsLeft_) --*unitsLeft_;
}

void KillPointStore::WriteBatch(const std::function<void()>& writes) {
    if (batchDepth_ > 0) {
        writes();  // joins the outer batch
        return;
    }
    dropBatch_ = Killed();
    ++batchDepth_;
    struct Leave {
        KillPointStore& store;
        ~Leave() { --store.batchDepth_; }
    } leave{*this};
    if (dropBatch_) {
        writes();
        return;
    }
    inner_.WriteBatch(writes);
    ++unitsWritten_;
    if (unitsLeft_) --*unitsLeft_;
}

}  // namespace hexolo
