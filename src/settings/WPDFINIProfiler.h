#pragma once
// The settings file as the settings object sees it. Until a probe has shown
// that the file can be written, every read gives its default, every write
// fails and no file is touched.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pympdf {

struct ProfileChange;

class WPDFINIProfiler {
 public:
  // The section of the general options, and the prefix of each style's
  // section ("Style" followed by the style's key).
  static constexpr std::u16string_view kConfigSection = u"Config";
  static constexpr std::u16string_view kStylePrefix = u"Style";

  virtual ~WPDFINIProfiler() = default;

  // Points the profiler at path when a test entry can be written there and
  // removed again; otherwise leaves it unusable.
  void SetFile(std::u16string_view path);
  bool IsUsable() const { return usable_; }
  const std::u16string& GetPath() const { return path_; }

  int32_t ReadInt(std::u16string_view section, std::u16string_view key,
                  int32_t defaultValue) const;
  std::u16string ReadString(std::u16string_view section, std::u16string_view key,
                            std::u16string_view defaultValue) const;
  // The section keys of the style sections ("Style" followed by the key,
  // compared with case), in file order.
  bool ListStyleSections(std::vector<std::u16string>& keys) const;
  // The changes of one operation, written together in one rewrite of the
  // file, so that another process never sees or overwrites half of them.
  bool Write(std::span<const ProfileChange> changes);
  static ProfileChange IntEntry(std::u16string_view section, std::u16string_view key,
                                int32_t value);
  static ProfileChange ConfigEntry(std::u16string_view key, std::u16string_view text);
  // A failed delete leaves the profiler unusable: the file is no longer
  // known to be writable.
  bool DeleteSection(std::u16string_view section);

 private:
  std::u16string path_;
  bool usable_ = false;
};

}  // namespace pympdf
