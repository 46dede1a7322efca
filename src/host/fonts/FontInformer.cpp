/*
 * Builds an in-memory copy of an instance's font file and gives access to its tables.
 * WugCreateFontInformer takes path, index and glyph count from the instance, reads the file,
 * parses the directory of the wanted face and moves both into a FontInformer. From then on the
 * informer needs neither the instance nor the file.
 */
#include "host/fonts/FontInformer.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "host/fonts/FontServices.h"
#include "host/fonts/SfntDirectory.h"

namespace pympdf::TalvoOpenType {

namespace {

// The spans handed out point into bytes_, which is not resized after construction, so they hold as
// long as the informer does.
class FontInformer final : public IFontInformerOTF {
 public:
  FontInformer(std::vector<uint8_t> bytes, host::SfntDirectory directory, uint32_t index,
               uint32_t glyphs)
      : bytes_(std::move(bytes)),
        directory_(std::move(directory)),
        index_(index),
        glyphs_(glyphs) {}

  bool HasTable(Tag tag) const override {
    if (directory_.Find(tag) != nullptr) return true;
    return tag == kTagCff && directory_.Find(kTagCff2) != nullptr;
  }
  uint32_t GlyphCount() const override { return glyphs_; }
  bool IsCollection() const override { return directory_.IsCollection(); }
  uint32_t CollectionIndex() const override { return index_; }
  std::span<const uint8_t> FaceTableDirectory() const override {
    return std::span<const uint8_t>(bytes_).subspan(directory_.Offset(), directory_.Size());
  }
  std::span<uint8_t> TableData(Tag tag) override {
    // Caught before the directory is asked, since this tag names no table.
    if (tag == kTagWholeFile) return bytes_;
    return directory_.TableBytes(std::span<uint8_t>(bytes_), tag);
  }

 private:
  std::vector<uint8_t> bytes_;
  host::SfntDirectory directory_;
  uint32_t index_;
  uint32_t glyphs_;
};

// The whole file, read into memory; none when it cannot be read.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  // A read of 0 bytes means either the end or an error; ferror tells them apart afterwards.
  for (size_t read; (read = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
    bytes.insert(bytes.end(), chunk, chunk + read);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

}  // namespace

std::unique_ptr<IFontInformerOTF> WugCreateFontInformer(FontHandle instance) {
  std::string path;
  int32_t index = 0;
  uint32_t glyphs = 0;
  {
    // The values are copied out under the lock and the file is read after it is released, so slow
    // disk access does not hold up other font work.
    std::lock_guard lock(host::FontServices::Lock());
    if (instance == nullptr || instance->face == nullptr || instance->format != 2) return nullptr;
    path = instance->path;
    index = instance->index;
    glyphs = static_cast<uint32_t>(instance->face->num_glyphs);
  }
  std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(path);
  if (!bytes) return nullptr;
  // The directory is parsed before the bytes are moved into the informer.
  std::optional<host::SfntDirectory> directory =
      host::SfntDirectory::Parse(*bytes, static_cast<uint32_t>(index));
  if (!directory) return nullptr;
  return std::make_unique<FontInformer>(std::move(*bytes), std::move(*directory),
                                        static_cast<uint32_t>(index), glyphs);
}

}  // namespace pympdf::TalvoOpenType
