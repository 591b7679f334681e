#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/store/PgConnection.h"

namespace hexolo::server {

// A fixed number of PostgreSQL connections shared by the worker threads: a call waits for a
// free one. A lost connection is reconnected when it is next taken.
class PgPool {
  public:
    // Opens every connection at once, so a wrong connection string fails at start.
    PgPool(const std::string& conninfo, size_t size);

    // work(PgConnection&) inside BEGIN ... COMMIT; run again from the start after a
    // serialisation failure or a deadlock, rolled back on any other failure.
    template <class Work>
    auto Transact(Work&& work) {
        for (int attempt = 1;; ++attempt) {
            Lease lease(*this);
            PgConnection& db = lease.Get();
            try {
                db.Exec("BEGIN");
                auto result = work(db);
                db.Exec("COMMIT");
                return result;
            } catch (const PgError& error) {
                db.Rollback();
                if (!error.Retryable() || attempt >= kAttempts) throw;
            } catch (...) {
                db.Rollback();
                throw;
            }
        }
    }

    // work(PgConnection&) with each statement on its own.
    template <class Work>
    auto Use(Work&& work) {
        Lease lease(*this);
        return work(lease.Get());
    }

  private:
    static constexpr int kAttempts = 10;

    class Lease {
      public:
        explicit Lease(PgPool& pool);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        PgConnection& Get() { return *connection_; }

      private:
        PgPool& pool_;
        std::unique_ptr<PgConnection> connection_;
    };

    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<PgConnection>> idle_;
};

}  // namespace hexolo::server
