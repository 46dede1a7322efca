/*
 * Carries the 3D data of an annotation into a stream object and lists the views that belong to it.
 * LoadData pumps the bytes through a fixed block, AddView collects views, WriteBody refers to
 * them, and EndObject writes them once the stream itself has ended.
 */
#include "threed/WPDF3DStream.h"

#include <algorithm>
#include <limits>

#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFFileContext.h"
#include "threed/WPDF3DView.h"

namespace pympdf {

namespace {

// Only a to z in text are folded, so word must be given in capitals. The length test inside the
// loop guards word[i]; the one at the end rejects a mere prefix such as "U3".
bool EqualsIgnoringCase(const char16_t* text, std::u16string_view word) {
  size_t i = 0;
  for (; text[i] != 0; ++i) {
    if (i >= word.size()) return false;
    char16_t c = text[i];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c != word[i]) return false;
  }
  return i == word.size();
}

}  // namespace

ThreeDDataKind DataKindOfName(const char16_t* name) {
  if (name == nullptr) return ThreeDDataKind::kNone;
  if (EqualsIgnoringCase(name, u"U3D")) return ThreeDDataKind::kU3D;
  if (EqualsIgnoringCase(name, u"PRC")) return ThreeDDataKind::kPRC;
  return ThreeDDataKind::kNone;
}

WPDF3DStream::WPDF3DStream(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                           ThreeDDataKind kind)
    : WPDFStream(document, objectNumber, generation, "WPDF3DStream"), kind_(kind) {}

WPDF3DStream::~WPDF3DStream() = default;

bool WPDF3DStream::WriteBody(WPDFFile* file) {
  if (!WPDFStream::WriteBody(file)) return false;
  if (kind_ == ThreeDDataKind::kNone) return false;
  file->Write(kind_ == ThreeDDataKind::kU3D ? "/Subtype /U3D\r\n" : "/Subtype /PRC\r\n");
  file->Write("/VA [");
  for (const auto& view : views_) {
    view->WriteReference(file);
    file->Write(" ");
  }
  // /Length follows on this line.
  file->Write("]/DV /F");
  return true;
}

bool WPDF3DStream::EndObject(WPDFFile* file) {
  if (!WPDFStream::EndObject(file)) return false;
  // While linearizing, the views are not written from here.
  if (Document()->IsLinearizing()) return true;
  for (const auto& view : views_) WriteOwned(file, view);
  return true;
}

bool WPDF3DStream::LoadData(IPDFDataStream& data) {
  try {
    const uint64_t size = data.GetSize();
    // The stream's length in the file is a 32-bit count.
    if (size > std::numeric_limits<uint32_t>::max()) return false;
    if (!data.Seek(0)) return false;
    std::vector<uint8_t> block(64 * 1024);
    uint64_t left = size;
    while (left > 0) {
      // 150000 bytes are read as 65536, 65536 and 18928. A size of 0 skips the loop and succeeds.
      const size_t want = static_cast<size_t>(std::min<uint64_t>(left, block.size()));
      size_t got = 0;
      // A read of 0 bytes would loop forever, and one larger than asked would wrap left below
      // zero. Short reads are fine: the loop asks again for the rest.
      if (!data.Read(block.data(), want, got) || got == 0 || got > want) return false;
      if (!Write(block.data(), static_cast<uint32_t>(got))) return false;
      left -= got;
    }
    return true;
  } catch (...) {
    return false;
  }
}

// The pointer stays valid when views_ grows, since only the owning pointers move. The stream keeps
// ownership.
WPDF3DView* WPDF3DStream::AddView(std::u16string_view name) {
  views_.push_back(
      std::make_unique<WPDF3DView>(Document(), Document()->NextObjectNumber(), Generation(), name));
  return views_.back().get();
}

}  // namespace pympdf
