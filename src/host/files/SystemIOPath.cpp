/*
 * Takes host paths apart and joins them by way of std::filesystem, converting to UTF-8 and back
 * around each operation. These helpers work on the text alone; only the search for the documents
 * folder reads a file, the user's user-dirs.dirs.
 */
#include "host/files/SystemIOPath.h"

#include <filesystem>
#include <fstream>

#include "host/config/XdgFolders.h"
#include "host/text/ZuvString.h"

namespace pympdf::SystemIO {

namespace {

std::filesystem::path Native(std::u16string_view path) {
  return std::filesystem::path(ZuvPlatform::ToUtf8(path));
}

std::u16string Host(const std::filesystem::path& path) {
  return ZuvPlatform::FromUtf8(path.string());
}

// One line of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents". The
// value is either relative to $HOME or absolute; anything else is ignored.
std::string ParseDocumentsLine(std::string_view line, const std::string& home) {
  constexpr std::string_view kName = "XDG_DOCUMENTS_DIR=\"";
  if (!line.starts_with(kName)) return {};
  line.remove_prefix(kName.size());
  std::string value;
  for (size_t i = 0; i < line.size() && line[i] != '"'; ++i) {
    // A backslash is dropped and the character after it taken literally, so an escaped double
    // quote does not end the value.
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    value += line[i];
  }
  // With home "/home/u", "$HOME/Docs" loses its first five characters and becomes "/home/u/Docs".
  if (value.starts_with("$HOME")) return home + value.substr(5);
  return value.starts_with('/') ? value : std::string();
}

}  // namespace

std::u16string Path::GetDocumentsFolder() {
  const std::string home = ZuvPlatform::GetHomeFolder();
  std::ifstream dirs(ZuvPlatform::GetConfigHome() + "/user-dirs.dirs");
  std::string found;
  for (std::string line; std::getline(dirs, line);) {
    // A later valid line overrides an earlier one. When the file cannot be opened the loop never
    // runs and the default below applies.
    if (std::string folder = ParseDocumentsLine(line, home); !folder.empty()) found = folder;
  }
  return ZuvPlatform::FromUtf8(found.empty() ? home + "/Documents" : found);
}

std::u16string Path::GetFileName(std::u16string_view path) { return Host(Native(path).filename()); }

std::u16string Path::GetFileNameWithoutExtension(std::u16string_view path) {
  return Host(Native(path).stem());
}

std::u16string Path::GetFolderName(std::u16string_view path) {
  return Host(Native(path).parent_path());
}

std::u16string Path::ReplaceExtension(std::u16string_view path, std::u16string_view extension) {
  // An empty extension removes the present one, and one given without its dot gets it added.
  return Host(Native(path).replace_extension(Native(extension)));
}

std::u16string Path::Combine(std::u16string_view folder, std::u16string_view name) {
  if (folder.empty()) return std::u16string(name);
  // The separator is added only where needed: "/a" and "/a/" with "b" both give "/a/b".
  return Host(Native(folder) / Native(name));
}

}  // namespace pympdf::SystemIO
