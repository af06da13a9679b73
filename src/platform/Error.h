#pragma once

#include <exception>
#include <string>
#include <utility>

namespace nf {

// An error meant for the user: the application's error display shows its message with a
// full stop added. Event handlers let it escape; the window procedure catches it.
class Error : public std::exception {
 public:
  explicit Error(std::wstring message) : message_(std::move(message)) {}
  const std::wstring& message() const { return message_; }
  const char* what() const noexcept override { return "Nightfold error"; }

 private:
  std::wstring message_{};
};

}  // namespace nf
