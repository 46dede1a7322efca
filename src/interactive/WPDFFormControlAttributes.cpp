/*
 * Parses the host's binary attribute buffer into name and value pairs and answers lookups on them.
 * Parse checks the counts and then reads the pairs through a small bounds-checked reader, keeping
 * them if the whole list could be read. Lookups return pointers into the stored list, which the
 * next Parse invalidates.
 */
#include "interactive/WPDFFormControlAttributes.h"

namespace pympdf {

namespace {

// Reads the buffer front to back; every read checks what remains.
class BufferReader {
 public:
  explicit BufferReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool ReadInt32(int32_t& value) {
    // position_ never passes the end, so this subtraction cannot wrap around.
    if (bytes_.size() - position_ < 4) return false;
    // Built byte by byte, so neither the machine's byte order nor alignment matters: 01 02 00 00
    // gives 513. The casts come before the shifts to keep the top byte out of a sign bit.
    const uint32_t word = static_cast<uint32_t>(bytes_[position_]) |
                          static_cast<uint32_t>(bytes_[position_ + 1]) << 8 |
                          static_cast<uint32_t>(bytes_[position_ + 2]) << 16 |
                          static_cast<uint32_t>(bytes_[position_ + 3]) << 24;
    value = static_cast<int32_t>(word);
    position_ += 4;
    return true;
  }

  // A length, then that many units; the text stops at the first NUL.
  bool ReadText(std::u16string& text) {
    int32_t length = 0;
    if (!ReadInt32(length)) return false;
    // A negative length would turn into a huge size in the cast below.
    if (length < 0 || length > WPDFFormControlAttributes::kMaxLength) return false;
    const size_t bytes = static_cast<size_t>(length) * 2;
    if (bytes_.size() - position_ < bytes) return false;
    text.clear();
    for (size_t i = 0; i < bytes; i += 2) {
      const auto unit =
          static_cast<char16_t>(bytes_[position_ + i] | bytes_[position_ + i + 1] << 8);
      if (unit == 0) break;
      text.push_back(unit);
    }
    // Skips all the declared units, even those after a NUL, so the next read starts at the right
    // place. Five units holding A, B, NUL and two more give AB and advance 10 bytes.
    position_ += bytes;
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
};

}  // namespace

bool WPDFFormControlAttributes::Parse(std::span<const uint8_t> buffer) {
  attributes_.clear();
  BufferReader reader(buffer);
  int32_t count = 0;
  if (!reader.ReadInt32(count) || count > kMaxCount) return false;
  if (count < 1) return true;
  // Every attribute takes at least its two lengths.
  if (static_cast<size_t>(count) * 8 > buffer.size() - 4) return false;
  // Read into a local list, so a failure halfway leaves attributes_ empty. Bytes after the last
  // attribute are ignored.
  std::vector<Attribute> read(static_cast<size_t>(count));
  for (Attribute& attribute : read)
    if (!reader.ReadText(attribute.name) || !reader.ReadText(attribute.value)) return false;
  attributes_ = std::move(read);
  return true;
}

const std::u16string* WPDFFormControlAttributes::FirstValue(std::u16string_view name) const {
  for (const Attribute& attribute : attributes_)
    if (attribute.name == name) return &attribute.value;
  return nullptr;
}

// With duplicate names, the one at the usual place wins over an earlier one.
const std::u16string* WPDFFormControlAttributes::Find(std::u16string_view name,
                                                      size_t usualIndex) const {
  if (attributes_.size() > usualIndex && attributes_[usualIndex].name == name)
    return &attributes_[usualIndex].value;
  return FirstValue(name);
}

bool WPDFFormControlAttributes::IsChecked() const {
  const std::u16string* checked = Find(u"CHECKED", 3);
  return checked != nullptr && !checked->empty() && checked->front() == u'<';
}

}  // namespace pympdf
