// The settings-file reader on any bytes: it neither crashes nor blocks; a
// section it lists reads the same under any case of its name; and a rewrite
// of the file for a section of its own changes nothing that reads back.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzScratchFile.h"
#include "host/config/PrivateProfile.h"
#include "host/text/ZuvString.h"

namespace {

using pympdf::ZuvPlatform::FromUtf8;

// Enough names and keys to reach every kind of line, few enough that one
// input costs a bounded number of reads of the file.
constexpr size_t kMaxNames = 8;
constexpr size_t kMaxKeys = 8;
constexpr std::u16string_view kProbe = u"IniReaderFuzz probe section";
// No value read from a file can hold a line break.
constexpr std::u16string_view kMissing = u"\n";

std::u16string FlipAsciiCase(std::u16string text) {
  for (char16_t& c : text) {
    if (c >= u'a' && c <= u'z') c -= 0x20;
    else if (c >= u'A' && c <= u'Z') c += 0x20;
  }
  return text;
}

// Only ASCII letters fold to ASCII letters, so this finds every name the
// reader would take for the probe's.
bool IsProbe(std::u16string_view name) {
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 0x20) : c; };
  return name.size() == kProbe.size() &&
         std::equal(name.begin(), name.end(), kProbe.begin(),
                    [&](char16_t a, char16_t b) { return lower(a) == lower(b); });
}

// The text before the first "=" of each line, as keys to ask for: the
// reader's own trimming is left to the reader.
std::vector<std::u16string> CandidateKeys(std::string_view bytes) {
  std::vector<std::u16string> keys;
  while (!bytes.empty() && keys.size() < kMaxKeys) {
    const size_t end = bytes.find('\n');
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    std::string_view key = line.substr(0, equals);
    while (!key.empty() && (key.front() == ' ' || key.front() == '\t')) key.remove_prefix(1);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.remove_suffix(1);
    keys.push_back(FromUtf8(key));
  }
  return keys;
}

struct Snapshot {
  std::vector<std::u16string> names;
  std::vector<std::u16string> values;
};

Snapshot Read(std::u16string_view path, const std::vector<std::u16string>& keys) {
  Snapshot snapshot;
  snapshot.names = pympdf::GetPrivateProfileSectionNamesW(path);
  for (size_t n = 0; n < snapshot.names.size() && n < kMaxNames; ++n) {
    for (const std::u16string& key : keys)
      snapshot.values.push_back(
          pympdf::GetPrivateProfileStringW(snapshot.names[n], key, kMissing, path));
  }
  return snapshot;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string file = pympdf::fuzz::ScratchFile("reader.ini");
  pympdf::fuzz::WriteScratchFile(file, bytes);
  const std::u16string path = FromUtf8(file);
  const std::vector<std::u16string> keys = CandidateKeys(bytes);

  const Snapshot before = Read(path, keys);
  size_t index = 0;
  for (size_t n = 0; n < before.names.size() && n < kMaxNames; ++n) {
    const std::u16string other = FlipAsciiCase(before.names[n]);
    for (const std::u16string& key : keys) {
      const std::u16string value =
          pympdf::GetPrivateProfileStringW(other, FlipAsciiCase(key), kMissing, path);
      if (value != before.values[index++]) std::abort();
    }
  }

  for (const std::u16string& name : before.names) {
    if (IsProbe(name)) return 0;
  }
  const pympdf::ProfileChange probe[] = {{std::u16string(kProbe), u"k", u"v"},
                                         {std::u16string(kProbe), std::nullopt, std::nullopt}};
  if (!pympdf::WritePrivateProfileChanges(probe, path)) std::abort();
  const Snapshot after = Read(path, keys);
  if (after.names != before.names || after.values != before.values) std::abort();
  return 0;
}
