/*
 * Lends out PostgreSQL connections: a Lease takes one from the back of idle_ under the mutex,
 * waiting while none is idle, and its destructor puts it back and wakes one waiter.
 */
#include "server/store/PgPool.h"

namespace hexolo::server {

PgPool::PgPool(const std::string& conninfo, size_t size) {
    for (size_t i = 0; i < std::max<size_t>(size, 1); ++i) {
        idle_.push_back(std::make_unique<PgConnection>(conninfo));
    }
}

PgPool::Lease::Lease(PgPool& pool) : pool_(pool) {
    {
        std::unique_lock lock(pool_.mutex_);
        pool_.returned_.wait(lock, [&] { return !pool_.idle_.empty(); });
        connection_ = std::move(pool_.idle_.back());
        pool_.idle_.pop_back();
    }
    try {
        connection_->EnsureOpen();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the connection is returned here.
        std::lock_guard lock(pool_.mutex_);
        pool_.idle_.push_back(std::move(connection_));
        pool_.returned_.notify_one();
        throw;
    }
}

PgPool::Lease::~Lease() {
    std::lock_guard lock(pool_.mutex_);
    pool_.idle_.push_back(std::move(connection_));
    pool_.returned_.notify_one();
}

}  // namespace hexolo::server
