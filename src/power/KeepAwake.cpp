#include "power/KeepAwake.h"

#include <utility>

namespace nf::power {

KeepAwake::KeepAwake(Platform& platform, const std::wstring& reason) : platform_(&platform) {
  request_ = platform.PowerCreateRequest(reason);
  if (request_ != kInvalidHandleValue &&
      !platform.PowerSetRequest(request_, win::kPowerRequestSystemRequired)) {
    platform.CloseHandle(request_);
    request_ = kInvalidHandleValue;
  }
  if (request_ == kInvalidHandleValue) {
    // Continuous: the state stays until this thread sets it again.
    executionState_ =
        platform.SetThreadExecutionState(win::kEsContinuous | win::kEsSystemRequired) != 0;
  }
}

KeepAwake::~KeepAwake() { Release(); }

KeepAwake::KeepAwake(KeepAwake&& other) noexcept
    : platform_(other.platform_),
      request_(std::exchange(other.request_, kInvalidHandleValue)),
      executionState_(std::exchange(other.executionState_, false)) {}

KeepAwake& KeepAwake::operator=(KeepAwake&& other) noexcept {
  if (this != &other) {
    Release();
    platform_ = other.platform_;
    request_ = std::exchange(other.request_, kInvalidHandleValue);
    executionState_ = std::exchange(other.executionState_, false);
  }
  return *this;
}

void KeepAwake::Release() noexcept {
  if (request_ != kInvalidHandleValue) {
    platform_->PowerClearRequest(request_, win::kPowerRequestSystemRequired);
    platform_->CloseHandle(request_);
    request_ = kInvalidHandleValue;
  }
  if (executionState_) {
    platform_->SetThreadExecutionState(win::kEsContinuous);
    executionState_ = false;
  }
}

}  // namespace nf::power
