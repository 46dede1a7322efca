/*
 * Guards access to the settings file with two flags, one for reading and one for writing. SetFile
 * sets both and has to run first; until then reads give their defaults and writes fail. A failed
 * section delete takes the write flag away again, while reading goes on.
 */
#include "settings/WPDFINIProfiler.h"

#include "host/config/PrivateProfile.h"
#include "host/text/ZuvString.h"

namespace pympdf {

namespace {

constexpr std::u16string_view kProbe = u"WPDFINIProfiler";

}  // namespace

void WPDFINIProfiler::SetFile(std::u16string_view path) {
  // The old state goes first, so an empty or unusable path cannot leave the previous file in use.
  path_.clear();
  readable_ = writable_ = false;
  if (path.empty()) return;
  // Written and taken away again in one rewrite: the file is left as it
  // was, but only after it has been replaced once.
  const ProfileChange probe[] = {
      {std::u16string(kProbe), std::u16string(kProbe), std::u16string(kProbe)},
      {std::u16string(kProbe), std::nullopt, std::nullopt}};
  writable_ = WritePrivateProfileChanges(probe, path);
  // Checked after the probe, so the answer describes the file as the probe left it.
  readable_ = IsPrivateProfileReadable(path);
  if (readable_ || writable_) path_ = path;
}

int32_t WPDFINIProfiler::ReadInt(std::u16string_view section, std::u16string_view key,
                                 int32_t defaultValue) const {
  return readable_ ? GetPrivateProfileIntW(section, key, defaultValue, path_) : defaultValue;
}

std::u16string WPDFINIProfiler::ReadString(std::u16string_view section, std::u16string_view key,
                                           std::u16string_view defaultValue) const {
  return readable_ ? GetPrivateProfileStringW(section, key, defaultValue, path_)
                   : std::u16string(defaultValue);
}

bool WPDFINIProfiler::ListStyleSections(std::vector<std::u16string>& keys) const {
  if (!readable_) return false;
  for (const std::u16string& name : GetPrivateProfileSectionNamesW(path_)) {
    // The section "StyleTalvoDefaultID_18" gives the key "TalvoDefaultID_18". Keys are appended,
    // and what the caller's vector already holds stays.
    if (name.starts_with(kStylePrefix)) keys.push_back(name.substr(kStylePrefix.size()));
  }
  return true;
}

bool WPDFINIProfiler::Write(std::span<const ProfileChange> changes) {
  // The flag is tested first, so an unwritable file is not touched. A failure here leaves the flag
  // set, unlike one in DeleteSection.
  return writable_ && WritePrivateProfileChanges(changes, path_);
}

ProfileChange WPDFINIProfiler::IntEntry(std::u16string_view section, std::u16string_view key,
                                        int32_t value) {
  return {std::u16string(section), std::u16string(key), ZuvPlatform::Widen(std::to_string(value))};
}

ProfileChange WPDFINIProfiler::ConfigEntry(std::u16string_view key, std::u16string_view text) {
  return {std::u16string(kConfigSection), std::u16string(key), std::u16string(text)};
}

bool WPDFINIProfiler::DeleteSection(std::u16string_view section) {
  if (!writable_) return false;
  // Without a key and a value the call removes the whole section.
  if (WritePrivateProfileStringW(section, std::nullopt, std::nullopt, path_)) return true;
  writable_ = false;
  return false;
}

}  // namespace pympdf
