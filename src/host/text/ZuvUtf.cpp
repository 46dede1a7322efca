#include "host/text/ZuvUtf.h"

#include <string.h>
#include <unicode/usprep.h>
#include <unicode/ustring.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace pympdf::ZuvUtf {

namespace {

struct ProfileClose {
  void operator()(UStringPrepProfile* profile) const { usprep_close(profile); }
};

// Intermediate copies of the password must not outlive the call.
template <typename T>
struct WipedBuffer {
  explicit WipedBuffer(size_t size) : data(size) {}
  ~WipedBuffer() { explicit_bzero(data.data(), data.size() * sizeof(T)); }
  WipedBuffer(const WipedBuffer&) = delete;
  WipedBuffer& operator=(const WipedBuffer&) = delete;
  std::vector<T> data;
};

void Wipe(std::string& text) {
  explicit_bzero(text.data(), text.size());
  text.clear();
}

}  // namespace

bool ICUPreprocessPassword(std::u16string_view password, std::string& prepared) {
  Wipe(prepared);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UStringPrepProfile, ProfileClose> profile(
      usprep_openByType(USPREP_RFC4013_SASLPREP, &status));
  if (U_FAILURE(status) || !profile) return false;

  // ICU counts in 32-bit lengths, and the first buffer holds twice the text.
  if (password.size() > (static_cast<size_t>(INT32_MAX) - 1) / 2) return false;
  const auto length = static_cast<int32_t>(password.size());
  // Normalisation can grow the text; the first attempt usually fits, and
  // the profile answers the size needed when it does not.
  auto buffer = std::make_unique<WipedBuffer<UChar>>(static_cast<size_t>(length) * 2 + 1);
  UParseError where{};
  int32_t mappedLength = usprep_prepare(profile.get(), password.data(), length, buffer->data.data(),
                                        static_cast<int32_t>(buffer->data.size()),
                                        USPREP_ALLOW_UNASSIGNED, &where, &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    status = U_ZERO_ERROR;
    buffer = std::make_unique<WipedBuffer<UChar>>(static_cast<size_t>(mappedLength) + 1);
    mappedLength = usprep_prepare(profile.get(), password.data(), length, buffer->data.data(),
                                  static_cast<int32_t>(buffer->data.size()),
                                  USPREP_ALLOW_UNASSIGNED, &where, &status);
  }
  if (U_FAILURE(status)) return false;
  const UChar* mapped = buffer->data.data();

  int32_t utf8Length = 0;
  u_strToUTF8(nullptr, 0, &utf8Length, mapped, mappedLength, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return false;
  status = U_ZERO_ERROR;
  prepared.reserve(static_cast<size_t>(utf8Length) + 1);  // one allocation, no stray copies
  prepared.resize(static_cast<size_t>(utf8Length));
  u_strToUTF8(prepared.data(), utf8Length + 1, nullptr, mapped, mappedLength, &status);
  if (U_FAILURE(status)) {
    Wipe(prepared);
    return false;
  }
  return true;
}

}  // namespace pympdf::ZuvUtf
