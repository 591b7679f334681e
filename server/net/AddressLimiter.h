#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace hexolo::server {

// Counts open connections, in all and per source address, against their limits. Safe from
// any thread.
class AddressLimiter {
  public:
    AddressLimiter(size_t maxTotal, size_t maxPerAddress);

    // Takes a slot for a new connection from address; false when a limit is reached.
    bool TryAcquire(const std::string& address);
    void Release(const std::string& address);
    size_t Open() const;

  private:
    const size_t maxTotal_;
    const size_t maxPerAddress_;
    mutable std::mutex mutex_;
    size_t total_ = 0;
    std::unordered_map<std::string, size_t> perAddress_;
};

}  // namespace hexolo::server
