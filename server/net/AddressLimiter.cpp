/*
 * Keeps the counts under one mutex. Each successful TryAcquire needs exactly one Release with the
 * same address, or its slot stays taken. An address has a map entry only while it holds a slot, so
 * the map cannot outgrow the open connections.
 */
#include "server/net/AddressLimiter.h"

namespace hexolo::server {

AddressLimiter::AddressLimiter(size_t maxTotal, size_t maxPerAddress)
    : maxTotal_(maxTotal), maxPerAddress_(maxPerAddress) {}

bool AddressLimiter::TryAcquire(const std::string& address) {
    std::lock_guard lock(mutex_);
    if (total_ >= maxTotal_) return false;
    size_t& count = perAddress_[address];
    if (count >= maxPerAddress_) {
        // Happens only with a limit of 0: the lookup has just created this entry.
        if (count == 0) perAddress_.erase(address);
        return false;
    }
    ++count;
    ++total_;
    return true;
}

void AddressLimiter::Release(const std::string& address) {
    std::lock_guard lock(mutex_);
    const auto found = perAddress_.find(address);
    if (found == perAddress_.end()) return;
    --total_;
    if (--found->second == 0) perAddress_.erase(found);
}

size_t AddressLimiter::Open() const {
    std::lock_guard lock(mutex_);
    return total_;
}

}  // namespace hexolo::server
