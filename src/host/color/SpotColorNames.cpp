/*
 * Gives each distinct spot colour name a number, counted from 1 in order of first registration,
 * and turns a number back into its name, through one registry the whole process shares under its
 * mutex.
 */
#include "pympdf/SpotColorNames.h"

#include <map>
#include <mutex>
#include <vector>

namespace pympdf {

namespace {

struct Registry {
  std::mutex mutex;
  std::vector<std::u16string> names;  // number n at n - 1
  std::map<std::u16string, uint32_t, std::less<>> numbers;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

uint32_t SpotColorNames::Register(std::u16string_view name) {
  if (name.empty()) return 0;
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  if (auto it = registry.numbers.find(name); it != registry.numbers.end()) return it->second;
  registry.names.emplace_back(name);
  const auto number = static_cast<uint32_t>(registry.names.size());
  registry.numbers.emplace(std::u16string(name), number);
  return number;
}

std::u16string SpotColorNames::Name(uint32_t spotId) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  // Register answers 0 for an empty name, so 0, like a number not yet given out, yields an empty
  // string.
  if (spotId == 0 || spotId > registry.names.size()) return {};
  return registry.names[spotId - 1];
}

}  // namespace pympdf
