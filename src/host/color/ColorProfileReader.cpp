/*
 * Gives one way of reading over profile bytes in memory and profile files on disk; the bytes win
 * when a profile has both. Open fixes the size and Read advances a position up to it. CheckProfile
 * reads no further than the header, whereas ReadWholeProfile goes on until the fixed size is
 * reached.
 */
#include "host/color/ColorProfileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "host/text/ZuvString.h"

namespace pympdf::ColorSystem {

namespace {

constexpr uint64_t kLargestProfile = uint64_t{64} << 20;

}  // namespace

std::optional<ColorProfileReader> ColorProfileReader::Open(const ColorProfile& profile) {
  ColorProfileReader reader;
  if (profile.data && !profile.data->empty()) {
    // Sharing the pointer keeps the bytes alive as long as the reader, without a copy.
    reader.data_ = profile.data;
    reader.size_ = profile.data->size();
    return reader;
  }
  if (profile.path.empty()) return std::nullopt;
  const std::string path = ZuvPlatform::ToUtf8(profile.path);
  // Without O_NONBLOCK a pipe at the path would hold the export until a
  // writer came; only a regular file is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  // The type is asked of the open descriptor, not the path, so it belongs to the very file that is
  // read.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  // From here on the destructor closes the descriptor; a rejected file had to be closed by hand
  // above.
  reader.fd_ = fd;
  reader.size_ = static_cast<uint64_t>(status.st_size);
  return reader;
}

// The source is left with -1, so that the descriptor is closed once. Open depends on this when it
// moves its local reader into the optional.
ColorProfileReader::ColorProfileReader(ColorProfileReader&& other) noexcept
    : data_(std::move(other.data_)),
      fd_(std::exchange(other.fd_, -1)),
      size_(other.size_),
      position_(other.position_) {}

ColorProfileReader::~ColorProfileReader() {
  if (fd_ >= 0) ::close(fd_);
}

size_t ColorProfileReader::Read(std::span<uint8_t> into) {
  // Cannot wrap below zero, since position_ grows by no more than what was left. With size 100 and
  // position 90, a request for 64 bytes asks for 10.
  const uint64_t left = size_ - position_;
  const size_t wanted = static_cast<size_t>(std::min<uint64_t>(left, into.size()));
  if (wanted == 0) return 0;
  if (data_) {
    std::memcpy(into.data(), data_->data() + position_, wanted);
    position_ += wanted;
    return wanted;
  }
  ssize_t got;
  // A signal may interrupt the read before any byte arrives; that is retried, not taken for the
  // end.
  do {
    got = ::read(fd_, into.data(), wanted);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) return 0;
  position_ += static_cast<uint64_t>(got);
  return static_cast<size_t>(got);
}

std::optional<CheckedProfile> CheckProfile(const ColorProfile& profile,
                                           const ProfileRequirements& requirements) {
  std::optional<ColorProfileReader> reader = ColorProfileReader::Open(profile);
  if (!reader) return std::nullopt;
  uint8_t bytes[IccProfileHeader::kSize];
  size_t got = 0;
  // One read may bring fewer bytes than asked for, so the header is gathered in turns. A short
  // result is left for IccProfileHeader::Read to reject.
  while (got < sizeof bytes) {
    const size_t n = reader->Read(std::span<uint8_t>(bytes + got, sizeof bytes - got));
    if (n == 0) break;
    got += n;
  }
  std::optional<IccProfileHeader> header =
      IccProfileHeader::Read(std::span<const uint8_t>(bytes, got), reader->Size());
  if (!header || !Fits(*header, requirements)) return std::nullopt;
  return CheckedProfile{*header, reader->Size()};
}

std::optional<std::vector<uint8_t>> ReadWholeProfile(const ColorProfile& profile) {
  std::optional<ColorProfileReader> reader = ColorProfileReader::Open(profile);
  if (!reader || reader->Size() > kLargestProfile) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(reader->Size()));
  size_t got = 0;
  while (got < bytes.size()) {
    const size_t n = reader->Read(std::span<uint8_t>(bytes).subspan(got));
    // The source ended before the size taken at opening, so the partial profile is dropped.
    if (n == 0) return std::nullopt;
    got += n;
  }
  return bytes;
}

}  // namespace pympdf::ColorSystem
