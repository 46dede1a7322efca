/*
 * Writes a mask dictionary that refers to its group by object number, then, once the mask's own
 * object is closed, writes the group as a separate object.
 */
#include "graphics/WPDFSoftMask.h"

#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"

namespace pympdf {

WPDFSoftMask::WPDFSoftMask(WPDFFileContext* document, uint32_t objectNumber)
    : WPDFObject(document, objectNumber, 0, "WPDFSoftMask") {}

WPDFSoftMask::~WPDFSoftMask() = default;

bool WPDFSoftMask::WriteBody(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  WPDFDictionaryWriter dictionary(file);
  dictionary.Open().Entry("/Type", "/Mask").Entry("/S", "/Luminosity");
  if (group_) dictionary.Reference("/G", *group_);
  return dictionary.Close();
}

bool WPDFSoftMask::EndObject(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  bool ok = WPDFObject::EndObject(file);
  // Runs after the base has ended this object, since indirect objects cannot nest; &= still writes
  // the group when that end failed.
  if (group_ && !Document()->IsLinearizing()) ok &= group_->WriteIndirectObject(file);
  return ok;
}

}  // namespace pympdf
