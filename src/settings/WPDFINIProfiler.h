#pragma once
// The settings file as the settings object sees it. Until a probe has shown
// that the file can be written, every write fails and no file is touched.
// Reading needs no write: an existing file that can be read is read also
// when the probe fails (a full disk, a read-only file), so its styles still
// list and load. Without a readable file every read gives its default.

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

  // Points the profiler at path, for writing when a test entry can be
  // written there and removed again, for reading when the file can be read.
  void SetFile(std::u16string_view path);
  bool IsReadable() const { return readable_; }
  bool IsWritable() const { return writable_; }
  // Empty when the file can be neither read nor written.
  const std::u16string& GetPath() const { return path_; }

  int32_t ReadInt(std::u16string_view section, std::u16string_view key, int32_t defaultValue) const;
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
  // A failed delete leaves the profiler unwritable: the file is no longer
  // known to be writable.
  bool DeleteSection(std::u16string_view section);

 private:
  std::u16string path_;
  bool readable_ = false;
  bool writable_ = false;
};

}  // namespace pympdf
