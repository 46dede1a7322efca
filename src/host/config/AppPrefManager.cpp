/*
 * Keeps one process-wide map of settings, with every read and change made under the same mutex.
 */
#include "host/config/AppPrefManager.h"

namespace pympdf {

CAppPrefManager& CAppPrefManager::GetInstance() {
  static CAppPrefManager manager;
  return manager;
}

std::optional<bool> CAppPrefManager::GetBool(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  // An absent key is distinct from a stored false, so callers can apply their default.
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void CAppPrefManager::SetBool(const std::string& key, bool value) {
  std::lock_guard lock(mutex_);
  values_[key] = value;
}

void CAppPrefManager::Clear(const std::string& key) {
  std::lock_guard lock(mutex_);
  values_.erase(key);
}

}  // namespace pympdf
