/*
 * Turns the document's stored values into texts ready for writing: the producer, the PDF/X
 * fallbacks and two date forms. The dates print localTime and append the offset that timeZoneBias
 * gives, so both describe the instant last passed to SetCreationTime.
 */
#include "pdf/document/WPDFDocumentInfo.h"

#include <cstdlib>

#include "host/text/ZuvString.h"
#include "pdf/syntax/PrintfFormat.h"

namespace pympdf {

namespace {

// Offset of local time from universal time: "Z", or the sign (local time
// ahead is "+") and hours and minutes joined by the given pieces.
std::string Offset(int bias, const char* format) {
  // The bias runs from local to universal time, so its sign is turned here. A bias of 300 becomes
  // -05'00' or -05:00, and -330 becomes +05'30' or +05:30.
  const int ahead = -bias;
  if (ahead == 0) return "Z";
  const int minutes = std::abs(ahead);
  return FormatText(format, ahead > 0 ? '+' : '-', minutes / 60, minutes % 60);
}

}  // namespace

std::u16string WPDFDocumentInfo::DefaultProducer() {
  return u"Talvo PDF Engine Version " + ZuvPlatform::Widen(PYMPDF_VERSION_TEXT);
}

void WPDFDocumentInfo::SetCreationTime(const ZuvUtils::SystemTime& utc) {
  creationTime = utc;
  localTime = ZuvUtils::DateTime::SystemTimeToLocalTime(utc);
  timeZoneBias = ZuvUtils::DateTime::GetTimeZoneBias(utc);
}

std::u16string WPDFDocumentInfo::EffectiveTitle() const {
  // The stored title stays empty; only the returned text carries the fallback.
  return title.empty() && IsPDFX() ? u"No Title" : title;
}

std::u16string WPDFDocumentInfo::EffectiveCreator() const {
  return creator.empty() && IsPDFX() ? u"Unknown" : creator;
}

std::string WPDFDocumentInfo::PdfDate() const {
  const ZuvUtils::SystemTime& t = localTime;
  return FormatText("D:%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                    t.second) +
         Offset(timeZoneBias, "%c%02d'%02d'");
}

std::string WPDFDocumentInfo::XmpDate() const {
  const ZuvUtils::SystemTime& t = localTime;
  return FormatText("%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                    t.second) +
         Offset(timeZoneBias, "%c%02d:%02d");
}

}  // namespace pympdf
