#pragma once
// The host's preference manager: an in-process store of boolean preferences
// keyed "section/name". Values a host (or a test) sets win over the default
// a preference object registers with.

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace pympdf {

class CAppPrefManager {
 public:
  static CAppPrefManager& GetInstance();

  std::optional<bool> GetBool(const std::string& key) const;
  void SetBool(const std::string& key, bool value);
  void Clear(const std::string& key);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, bool> values_;
};

class CAppPrefObject {
 public:
  CAppPrefObject(std::string key, bool defaultValue)
      : key_(std::move(key)), default_(defaultValue) {}
  // Read at every call, so a change made while an export runs is seen.
  bool GetValue() const { return CAppPrefManager::GetInstance().GetBool(key_).value_or(default_); }
  const std::string& Key() const { return key_; }

 private:
  std::string key_;
  bool default_;
};

}  // namespace pympdf
