/*
 * Sizes and writes INDEX structures, with GetSize foretelling the bytes that Write puts out. Write
 * emits the count, offset size and offsets, then hands over to WriteData, which the charstring
 * variant replaces with a copy of its temporary file. There, OpenFile comes before the first
 * Append, and the last Append before layout.
 */
#include "fonts/WPDFCFFIndex.h"

#include <algorithm>

#include "pdf/file/WPDFTempFile.h"

namespace pympdf {

uint32_t WPDFCFFIndex::DataSize() {
  uint32_t size = 0;
  for (WPDFCFFObject* entry : entries) size += entry->GetSize();
  return size;
}

uint32_t WPDFCFFIndex::OffsetSize() {
  // Offsets count from 1, so 254 bytes of data still fit one-byte offsets and 255 bytes need two.
  const uint64_t last = uint64_t{DataSize()} + 1;
  if (last < 0x100) return 1;
  if (last < 0x10000) return 2;
  return 4;
}

uint32_t WPDFCFFIndex::GetSize() {
  if (entries.empty()) return 2;
  // Three bytes hold the count and offset size, and n entries need n + 1 offsets. Entries of 5 and
  // 8 bytes take 3 + 3 * 1 + 13 = 19.
  return 3 + (static_cast<uint32_t>(entries.size()) + 1) * OffsetSize() + DataSize();
}

bool WPDFCFFIndex::Write(CFFOutput& out) {
  const uint32_t count = static_cast<uint32_t>(entries.size());
  bool ok = WriteCFFOffset(out, count, 2);
  if (entries.empty()) return ok;
  const uint32_t offsetSize = OffsetSize();
  ok &= WriteCFFOffset(out, offsetSize, 1);
  uint32_t position = 1;
  ok &= WriteCFFOffset(out, position, offsetSize);
  for (WPDFCFFObject* entry : entries) {
    position += entry->GetSize();
    ok &= WriteCFFOffset(out, position, offsetSize);
  }
  return ok & WriteData(out);
}

bool WPDFCFFIndex::WriteData(CFFOutput& out) {
  bool ok = true;
  for (WPDFCFFObject* entry : entries) ok &= entry->Write(out);
  return ok;
}

WPDFCFFCharstrings::WPDFCFFCharstrings() = default;
WPDFCFFCharstrings::~WPDFCFFCharstrings() = default;

bool WPDFCFFCharstrings::OpenFile() {
  file_ = std::make_unique<WPDFTempFile>();
  file_->SetDeleteOnDestroy(true);
  return file_->CreateUnique();
}

bool WPDFCFFCharstrings::Append(std::span<const uint8_t> charstring) {
  if (!WPDFFile::IsSound(file_.get())) return false;
  const uint64_t size = uint64_t{dataSize_} + charstring.size();
  if (size > WPDFFile::kMaxFileSize) return false;
  if (!file_->Write(charstring.data(), static_cast<uint32_t>(charstring.size()))) return false;
  // Size and entry are recorded only after the write succeeded, so the offsets never cover bytes
  // the file refused.
  dataSize_ = static_cast<uint32_t>(size);
  charstrings_.push_back(
      std::make_unique<WPDFCFFCharstring>(static_cast<uint32_t>(charstring.size())));
  entries.push_back(charstrings_.back().get());
  return true;
}

bool WPDFCFFCharstrings::WriteData(CFFOutput& out) {
  if (!WPDFFile::IsSound(file_.get()) || !file_->Flush() || !file_->Rewind()) return false;
  std::vector<uint8_t> block(std::min<uint32_t>(dataSize_, 1u << 16));
  uint32_t left = dataSize_;
  bool ok = true;
  while (left > 0) {
    const uint32_t want = std::min<uint32_t>(left, static_cast<uint32_t>(block.size()));
    uint64_t got = 0;
    // A short read ends the copy, since the offsets already written count on the full length.
    if (!file_->Read(block.data(), want, got) || got != want) return false;
    ok &= out.Write(std::span<const uint8_t>(block.data(), want));
    left -= want;
  }
  return ok;
}

}  // namespace pympdf
