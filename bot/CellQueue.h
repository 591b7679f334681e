#pragma once

#include <cstddef>
#include <vector>

#include "bot/BotShape.h"

namespace hexolo {

// The simulation's first-in-first-out queue of cells: a ring over a buffer that only ever grows,
// so a search that reuses it allocates nothing once it has seen its largest resolution.
class CellQueue {
  public:
    CellQueue() : buffer_(256) {}

    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }
    CellIndex front() const { return buffer_[head_]; }
    void pop_front() {
        head_ = (head_ + 1) & (buffer_.size() - 1);
        --size_;
    }
    void push_back(CellIndex c) {
        if (size_ == buffer_.size()) Grow();
        buffer_[(head_ + size_) & (buffer_.size() - 1)] = c;
        ++size_;
    }
    void clear() { head_ = size_ = 0; }

  private:
    // Doubles the buffer (its size stays a power of two), keeping the order.
    void Grow() {
        std::vector<CellIndex> bigger(buffer_.size() * 2);
        for (size_t i = 0; i < size_; ++i) bigger[i] = buffer_[(head_ + i) & (buffer_.size() - 1)];
        buffer_.swap(bigger);
        head_ = 0;
    }

    std::vector<CellIndex> buffer_;
    size_t head_ = 0;
    size_t size_ = 0;
};

}  // namespace hexolo
