#pragma once
// Password preparation for the AES-256 security handler: SASLprep
// (RFC 4013), so that a password typed in another normalisation or with
// mapped-out characters gives the same bytes a reader hashes.

#include <string>
#include <string_view>

namespace pympdf::ZuvUtf {

// The prepared password as UTF-8 in prepared, which is wiped and replaced.
// False, with prepared empty, when the password holds a character the
// profile prohibits or breaks its bidirectional rule; such a password could
// not be typed back reliably. A password is prepared as a query, not as a
// stored string: characters that Unicode 3.2 had not assigned (emoji, say)
// stay as they are, which is also what readers that skip the preparation
// hash for them.
bool ICUPreprocessPassword(std::u16string_view password, std::string& prepared);

}  // namespace pympdf::ZuvUtf
