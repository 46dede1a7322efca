#pragma once
// The one source of the document's descriptive values. The information
// dictionary and the XMP packet both read it, so the two always carry the
// same title, creator, producer, dates and PDF/X fallbacks, as PDF/A and
// PDF/X readers demand.

#include <string>

#include "host/system/DateTime.h"
#include "settings/PDFVersion.h"

namespace pympdf {

struct WPDFDocumentInfo {
  // The PDF-version setting as the settings hold it.
  int pdfVersion = 0;
  std::u16string title;
  std::u16string creator;
  std::u16string author;
  std::u16string subject;
  std::u16string keywords;
  std::u16string producer = DefaultProducer();
  // The creation instant in universal time, its local time and the zone's
  // bias (minutes from local time to universal time, west positive), all
  // three taken together from the host clock.
  ZuvUtils::SystemTime creationTime;
  ZuvUtils::SystemTime localTime;
  int timeZoneBias = 0;

  // "Talvo PDF Engine Version " and the build's version text.
  static std::u16string DefaultProducer();

  // Stamps the instant and its local time and zone from the host clock.
  void SetCreationTime(const ZuvUtils::SystemTime& utc);
  void SetCreationTimeNow() { SetCreationTime(ZuvUtils::DateTime::GetSystemTime()); }

  PDFVersion Version() const { return PDFVersion{pdfVersion}; }
  bool IsPDFX() const { return pympdf::IsPDFX(Version()); }
  // The texts as written: PDF/X requires both, so an empty one becomes
  // "No Title" or "Unknown" there.
  std::u16string EffectiveTitle() const;
  std::u16string EffectiveCreator() const;

  // "D:YYYYMMDDHHmmSS" and "Z" or the offset as "+HH'mm'".
  std::string PdfDate() const;
  // ISO 8601 local date-time with its offset ("Z" or "+HH:MM").
  std::string XmpDate() const;
};

}  // namespace pympdf
