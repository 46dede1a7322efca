#pragma once
// One piece of a generated CFF font program, and the fixed pieces that
// need nothing but their own content. A program is a row of pieces laid
// end to end; each knows its byte size before anything is written, so the
// offsets that the DICTs carry can be settled in one pass over the row and
// the pieces then written in order. A piece writes through a CFFOutput,
// which a font-program stream (or a test's buffer) provides.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pympdf {

class CFFOutput {
 public:
  virtual ~CFFOutput() = default;
  virtual bool Write(std::span<const uint8_t> bytes) = 0;
};

// Collects the program in memory.
class CFFBufferOutput : public CFFOutput {
 public:
  bool Write(std::span<const uint8_t> bytes) override {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return true;
  }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

class WPDFCFFObject {
 public:
  virtual ~WPDFCFFObject() = default;
  virtual uint32_t GetSize() = 0;
  virtual bool Write(CFFOutput& out) = 0;

  uint32_t offset = 0;  // from the start of the program, once laid out
};

// The one- and two-byte integer forms that DICTs and charstrings share:
// -107..107 in one byte, to ±1131 in two. False, appending nothing, for a
// value beyond them.
bool EncodeCFFShortInteger(std::vector<uint8_t>& out, int32_t value);

// value in size bytes (1 to 4), big-endian.
bool WriteCFFOffset(CFFOutput& out, uint32_t value, uint32_t size);

// Major 1, minor 0, header size 4, offset size 4.
class WPDFCFFHeader : public WPDFCFFObject {
 public:
  uint32_t GetSize() override { return 4; }
  bool Write(CFFOutput& out) override;
};

// 8-bit text: the font's name, or a string of the String INDEX.
class WPDFCFFText : public WPDFCFFObject {
 public:
  explicit WPDFCFFText(std::string text) : text_(std::move(text)) {}
  uint32_t GetSize() override { return static_cast<uint32_t>(text_.size()); }
  bool Write(CFFOutput& out) override;

 private:
  std::string text_;
};

// Stands for one charstring of the CharStrings INDEX: only its length; the
// bytes are in the INDEX's charstring file.
class WPDFCFFCharstring : public WPDFCFFObject {
 public:
  explicit WPDFCFFCharstring(uint32_t size) : size_(size) {}
  uint32_t GetSize() override { return size_; }
  bool Write(CFFOutput&) override { return true; }

 private:
  uint32_t size_;
};

// Format 0: the CID of every glyph after .notdef, in program order. The
// glyph ids of the face are the CIDs.
class WPDFCFFCharset : public WPDFCFFObject {
 public:
  explicit WPDFCFFCharset(std::vector<uint16_t> cids) : cids_(std::move(cids)) {}
  uint32_t GetSize() override { return 2 * static_cast<uint32_t>(cids_.size()) + 1; }
  bool Write(CFFOutput& out) override;

 private:
  std::vector<uint16_t> cids_;
};

// Format 3 with one range: every glyph in Font DICT 0.
class WPDFCFFFDSelect : public WPDFCFFObject {
 public:
  explicit WPDFCFFFDSelect(uint32_t glyphCount) : glyphCount_(glyphCount) {}
  uint32_t GetSize() override { return 8; }
  bool Write(CFFOutput& out) override;

 private:
  uint32_t glyphCount_;
};

}  // namespace pympdf
