#pragma once

#include <functional>

namespace nf::widgets {

// A typed event field: assign a handler, raise it; raising an empty event does nothing.
template <class... Args>
class Event : public std::function<void(Args...)> {
 public:
  using std::function<void(Args...)>::function;
  using std::function<void(Args...)>::operator=;

  void Raise(Args... args) const {
    if (*this) (*this)(args...);
  }
};

}  // namespace nf::widgets
