#pragma once
// A security handler of one mode with its keys computed from fixed
// passwords and a fixed file identifier: ready to key an object and
// encrypt, for the tests of the handlers and of what encrypts through them.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

#include "pdf/security/WPDFEncryptor.h"

namespace pympdf::securitytest {

inline std::unique_ptr<WPDFEncryptor> KeyedHandler(int mode) {
  auto handler = WPDFEncryptor::Create(mode);
  handler->SetUserPassword(u"user");
  handler->SetOwnerPassword(u"owner");
  handler->SetPermissions(-4);
  std::array<uint8_t, WPDFEncryptor::kFileIDSize> fileID;
  fileID.fill(7);
  handler->SetFileID(fileID);
  EXPECT_TRUE(handler->ComputeKeys());
  return handler;
}

}  // namespace pympdf::securitytest
