#pragma once

#include <functional>
#include <vector>

namespace hexolo {

// A list of handlers raised together, like a button's click event. Handlers added while the
// event is raised take part from the next raise on.
template <class... Args>
class UiEvent {
  public:
    void AddListener(std::function<void(Args...)> handler) {
        handlers_.push_back(std::move(handler));
    }
    void RemoveAllListeners() { handlers_.clear(); }
    size_t ListenerCount() const { return handlers_.size(); }
    void Invoke(Args... args) const {
        auto handlers = handlers_;  // a handler may add or clear handlers
        for (auto& h : handlers)
            if (h) h(args...);
    }

  private:
    std::vector<std::function<void(Args...)>> handlers_;
};

}  // namespace hexolo
