#pragma once
// A metadata stream (/Type /Metadata /Subtype /XML) holding one XMP packet:
// the document packet (PDF/A-1b, PDF/X-4), or the packet of an embedded
// font program of a PDF/A file. The packet is built when the object is
// begun, through a small emitter of its own: one element a line, indented
// with tabs, attributes queued before the element that carries them.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pdf/document/WPDFDocumentInfo.h"
#include "pdf/object/WPDFStream.h"

namespace pympdf {

// The three texts of a font packet.
struct WPDFXMPFontTexts {
  std::u16string name;
  std::u16string copyright;
  std::u16string owner;
};
// The font layer answers the texts of a face and style; false when it has
// no font object for them.
bool GetXMPFontTexts(uint32_t fontFace, uint32_t fontStyle, WPDFXMPFontTexts& texts);

class WPDFXMPStream : public WPDFStream {
 public:
  static constexpr uint32_t kNoFontFace = 0xFFFFFFFF;

  // The document packet reads info, which must outlive the stream; a font
  // packet needs none.
  WPDFXMPStream(WPDFFileContext* document, uint32_t objectNumber,
                const WPDFDocumentInfo* info = nullptr);
  ~WPDFXMPStream() override;

  // Slots 1 and 2 (3 to 5 those of the stream).
  bool WriteBody(WPDFFile* file) override;
  bool BeginObject(WPDFFile* file) override;

  // Set by a font file before the stream is written: it then carries the
  // packet of this face and style.
  uint32_t fontFace = kNoFontFace;
  uint32_t fontStyle = 0;

  // The emitter. Attributes appear in the reverse of the order in which
  // they were queued; names are ASCII, values and texts UTF-8 or wide, and
  // markup characters become entity references.
  void AddAttribute(std::string_view name, std::string_view value);
  bool StartElement(std::string_view name);
  bool EndElement();
  bool EndAllElements();
  bool WriteElement(std::string_view name, std::u16string_view text);
  bool WriteElementUTF8(std::string_view name, std::string_view text);
  bool WritePacketHeader();
  bool WritePadding();
  bool WritePacketTrailer();

  bool BuildDocumentPacket();
  bool BuildFontPacket();
  bool BuildFontPacket(const WPDFXMPFontTexts& texts);

 private:
  // The header, x:xmpmeta and rdf:RDF, and their ends with the padding and
  // the trailer; each answers its header or trailer write.
  bool OpenPacket();
  bool ClosePacket();
  bool WriteLineStart();
  std::string TakeAttributes();
  // A one-item container: element > container > rdf:li with the text.
  bool WriteSingleItem(std::string_view element, std::string_view container, std::string_view text,
                       bool defaultLanguage);

  const WPDFDocumentInfo* info_;
  std::vector<std::pair<std::string, std::string>> pendingAttributes_;
  int32_t depth_ = 0;
  std::vector<std::string> openElements_;
};

}  // namespace pympdf
