#pragma once
// Reference count of a process-wide host service: every start is matched by
// one shut-down, and a shut-down without a start does nothing. Tests can make
// the next starts fail to see how callers cope.

#include <mutex>

namespace pympdf::host {

class ServiceCounter {
 public:
  // Returns whether the service is running after the call; a failed start
  // leaves the count unchanged.
  bool Start() {
    std::lock_guard lock(mutex_);
    if (failStarts_) return false;
    ++count_;
    return true;
  }
  void Stop() {
    std::lock_guard lock(mutex_);
    if (count_ > 0) --count_;
  }
  int Count() const {
    std::lock_guard lock(mutex_);
    return count_;
  }
  void FailStartsForTesting(bool fail) {
    std::lock_guard lock(mutex_);
    failStarts_ = fail;
  }

 private:
  mutable std::mutex mutex_;
  int count_ = 0;
  bool failStarts_ = false;
};

}  // namespace pympdf::host
