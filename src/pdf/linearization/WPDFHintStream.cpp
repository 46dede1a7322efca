#include "pdf/linearization/WPDFHintStream.h"

#include <algorithm>
#include <cstdint>

#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/security/WPDFCipherHooks.h"

namespace pympdf {

namespace {

constexpr uint32_t kPageHeaderSize = 36;
constexpr uint32_t kSharedHeaderSize = 24;
constexpr uint32_t kOutlineTableSize = 16;

uint8_t WidthFor(uint32_t largest) { return largest > 0xFFFF ? 4 : 2; }

class BigEndian {
 public:
  explicit BigEndian(std::vector<uint8_t>& out) : out_(out) {}
  void Put(uint32_t value, uint8_t bytes) {
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
      out_.push_back(static_cast<uint8_t>(value >> shift));
  }
  void Zeros(size_t count) { out_.insert(out_.end(), count, 0); }

 private:
  std::vector<uint8_t>& out_;
};

}  // namespace

WPDFHintStream::WPDFHintStream(WPDFFileContext* document, uint32_t objectNumber)
    : WPDFStream(document, objectNumber, 0, "WPDFHintStream") {
  linearizationPart = 11;
  SetRecordDataStart(true);
}

void WPDFHintStream::SetShape(const Tables& shape) {
  uint32_t objects = 0, shared = 0;
  for (const Page& page : shape.pages) {
    objects = std::max(objects, page.objectCount);
    shared = std::max(shared, static_cast<uint32_t>(page.shared.size()));
  }
  const auto entries = static_cast<uint32_t>(shape.objectLengths.size());
  widths_ = {WidthFor(objects), WidthFor(shared), WidthFor(entries)};
  hasOutline_ = shape.outline.has_value();
  const auto pages = static_cast<uint32_t>(shape.pages.size());
  uint32_t references = 0;
  for (const Page& page : shape.pages) references += static_cast<uint32_t>(page.shared.size());
  sharedOffset_ = kPageHeaderSize + pages * (widths_.objectCount + 4 + widths_.sharedCount + 4) +
                  references * (widths_.identifier + 1);
  outlineOffset_ = sharedOffset_ + kSharedHeaderSize + 4 * entries + (entries + 7) / 8;
  dataSize_ = outlineOffset_ + (hasOutline_ ? kOutlineTableSize : 0);
}

std::vector<uint8_t> WPDFHintStream::Encode(const Tables& tables) const {
  // Everything the tables locate lies after this stream.
  const auto located = [this](uint32_t offset) {
    return offset >= writtenLength ? offset - writtenLength : 0;
  };
  std::vector<uint8_t> data;
  BigEndian out(data);

  // Page offset hint table: the header, then each item for every page.
  // Counts are given from the least, which readers expect to be a page's
  // at least (its page object).
  uint32_t least = tables.pages.empty() ? 1 : UINT32_MAX;
  for (const Page& page : tables.pages) least = std::min(least, page.objectCount);
  out.Put(least, 4);
  out.Put(located(tables.firstPageOffset), 4);
  out.Put(widths_.objectCount * 8u, 2);
  out.Put(0, 4);  // least page length
  out.Put(32, 2);
  out.Put(0, 4);  // least content-stream offset, in no bits
  out.Put(0, 2);
  out.Put(0, 4);  // least content-stream length
  out.Put(32, 2);
  out.Put(widths_.sharedCount * 8u, 2);
  out.Put(widths_.identifier * 8u, 2);
  out.Put(8, 2);  // bits of a fractional position's numerator
  out.Put(1, 2);  // its denominator
  for (const Page& page : tables.pages) out.Put(page.objectCount - least, widths_.objectCount);
  for (const Page& page : tables.pages) out.Put(page.length, 4);
  for (const Page& page : tables.pages)
    out.Put(static_cast<uint32_t>(page.shared.size()), widths_.sharedCount);
  for (const Page& page : tables.pages)
    for (uint32_t identifier : page.shared) out.Put(identifier, widths_.identifier);
  for (const Page& page : tables.pages) out.Zeros(page.shared.size());  // numerators
  for (const Page& page : tables.pages) out.Put(page.contentLength, 4);

  // Shared object hint table: one entry per object, first the first
  // page's, then the shared ones. It is there even when no later page
  // shares anything, since later pages may still refer to first-page
  // objects by their identifiers.
  const auto entries = static_cast<uint32_t>(tables.objectLengths.size());
  const uint32_t sharedCount = entries - std::min(entries, tables.firstPageObjects);
  out.Put(sharedCount > 0 ? tables.firstSharedObject : 0, 4);
  out.Put(sharedCount > 0 ? located(tables.firstSharedOffset) : 0, 4);
  out.Put(tables.firstPageObjects, 4);
  out.Put(entries, 4);
  out.Put(0, 2);  // bits for the number of objects in a group: one each
  out.Put(0, 4);  // least group length
  out.Put(32, 2);
  for (uint32_t length : tables.objectLengths) out.Put(length, 4);
  // One signature flag a group, each clear, in whole bytes.
  out.Zeros((entries + 7) / 8);

  if (tables.outline) {
    const Outline& outline = *tables.outline;
    out.Put(outline.firstObject, 4);
    out.Put(located(outline.offset), 4);
    out.Put(outline.count, 4);
    out.Put(outline.length, 4);
  }
  return data;
}

bool WPDFHintStream::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  WPDFDictionaryWriter dictionary(file);
  dictionary.Integer("/P", 0).Integer("/S", sharedOffset_);
  if (hasOutline_) dictionary.Integer("/O", outlineOffset_);
  return WPDFStream::WriteBody(file) & dictionary.Result();
}

bool WPDFHintStream::ReserveData() {
  uint32_t reserve = dataSize_;
  // AES gives an initialisation vector and pads to whole blocks.
  if (Document()->IsEncrypting() && EncryptsWithAes(*Document()))
    reserve = reserve - reserve % 16 + 32;
  if (!PrepareData()) return false;
  const std::vector<uint8_t> zeros(reserve, 0);
  return Write(zeros.data(), reserve) && FinishData();
}

bool WPDFHintStream::WriteHintTables(WPDFFile* file, const Tables& tables) {
  if (!WPDFFile::IsSound(file)) return false;
  std::vector<uint8_t> data = Encode(tables);
  if (data.size() != dataSize_) {
    file->LatchError();
    return false;
  }
  if (Document()->IsEncrypting()) {
    const WPDFEncryptor* handler = Document()->SecurityHandler();
    WPDFEncryptorCopy cipher = handler != nullptr ? CloneEncryptor(*handler) : nullptr;
    std::vector<uint8_t> encrypted;
    if (!cipher) {
      file->LatchError();
      return false;
    }
    SetEncryptorObjectKey(*cipher, ObjectNumber(), Generation());
    if (!EncryptBytes(*cipher, data, encrypted) || encrypted.size() != GetLength()) {
      file->LatchError();
      return false;
    }
    data = std::move(encrypted);
  }
  return file->Seek(DataStart(), 0) && file->Write(data.data(), static_cast<uint32_t>(data.size()));
}

}  // namespace pympdf
