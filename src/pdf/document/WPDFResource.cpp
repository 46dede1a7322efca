/*
 * Supplies the defaults for resource kinds: nothing to write or create, reported as success.
 */
#include "pdf/document/WPDFResource.h"

#include <typeinfo>

#include "host/text/ZuvString.h"
#include "pdf/file/WPDFFile.h"

namespace pympdf {

bool WPDFResource::WriteEntry(WPDFFile*) { return true; }

bool WPDFResource::WriteObject(WPDFFile*) { return true; }

bool WPDFResource::CreateObject() { return true; }

// A kind whose instances differ must override this, or its second instance counts as a duplicate.
bool WPDFResource::IsSameKind(const WPDFResource& other) const {
  return typeid(*this) == typeid(other);
}

bool WPDFResource::WriteName(WPDFFile* file) const {
  return file != nullptr && file->Write(ZuvPlatform::ToUtf8(name_));
}

}  // namespace pympdf
