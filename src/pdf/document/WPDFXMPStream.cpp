/*
 * Builds an XMP packet as text in the stream's own data when the object begins, either from the
 * document's info or from the texts of one font. The packet builders call a small XML emitter:
 * attributes wait in a queue until the next element takes them all, and a stack of open names
 * supplies the end tags and goes along with the indentation depth. An attribute must therefore be
 * queued directly before its element. The stream's dictionary entries and body are written later,
 * in a separate step.
 */
#include "pdf/document/WPDFXMPStream.h"

#include <algorithm>
#include <array>

#include "host/system/RandomBytes.h"
#include "host/text/ZuvString.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/PrintfFormat.h"

namespace pympdf {

namespace {

// Namespace names are compared as plain text by XML readers, so each must stay exactly as it is,
// down to the closing slash or hash.
constexpr char kNsX[] = "adobe:ns:meta/";
constexpr char kNsRdf[] = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
constexpr char kNsXmp[] = "http://ns.adobe.com/xap/1.0/";
constexpr char kNsDc[] = "http://purl.org/dc/elements/1.1/";
constexpr char kNsPdf[] = "http://ns.adobe.com/pdf/1.3/";
constexpr char kNsPdfxid[] = "http://www.npes.org/pdfx/ns/id/";
constexpr char kNsXmpMM[] = "http://ns.adobe.com/xap/1.0/mm/";
constexpr char kNsPdfaid[] = "http://www.aiim.org/pdfa/ns/id/";
constexpr char kNsXmpRights[] = "http://ns.adobe.com/xap/1.0/rights/";

// Markup characters become entity references; characters XML 1.0 cannot
// hold at all (most C0 controls) are left out, or the packet would not
// parse.
std::string EscapeXml(std::string_view utf8, bool attribute) {
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    const auto u = static_cast<unsigned char>(c);
    // The test uses the unsigned value because char may be signed: UTF-8 bytes from 0x80 up would
    // then be negative and be dropped here. They pass through unchanged instead.
    if (u < 0x20 && u != '\t' && u != '\n' && u != '\r') continue;
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        // Attribute values stand between double quotes, so a quote has to be escaped there; in
        // element text it is harmless.
        if (attribute) out += "&quot;";
        else out += c;
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A random (version 4) UUID in lower case; the document's identity in
// PDF/X-4 only has to differ from export to export.
std::string NewUuid() {
  std::array<uint8_t, 16> bytes{};
  ZuvUtils::RandomBytes::Fill(bytes);
  // The high four bits of byte 6 hold the version and the top two bits of byte 8 the variant: 0xC7
  // becomes 0x47, and 0xFF becomes 0xBF.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Hyphens before these bytes give groups of 8, 4, 4, 4 and 12 digits, 36 characters in all.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += FormatText("%02x", bytes[i]);
  }
  return text;
}

}  // namespace

WPDFXMPStream::WPDFXMPStream(WPDFFileContext* document, uint32_t objectNumber,
                             const WPDFDocumentInfo* info)
    : WPDFStream(document, objectNumber, 0, "WPDFXMPStream"), info_(info) {}

WPDFXMPStream::~WPDFXMPStream() = default;

bool WPDFXMPStream::BeginObject(WPDFFile* file) {
  PrepareData();
  // Emitter state left from an earlier build would put stray attributes or indentation into this
  // packet.
  pendingAttributes_.clear();
  openElements_.clear();
  depth_ = 0;
  if (fontFace != kNoFontFace) BuildFontPacket();
  else BuildDocumentPacket();
  return WPDFStream::BeginObject(file);
}

bool WPDFXMPStream::WriteBody(WPDFFile* file) {
  if (file == nullptr) return false;
  // The blank behind each name is the file's own spelling of these two.
  WPDFDictionaryWriter dictionary(file);
  dictionary.Entry("/Subtype", "/XML ").Entry("/Type", "/Metadata ");
  // The single & makes the body be written even when the dictionary entries failed; the answer
  // still covers both.
  return dictionary.Result() & WPDFStream::WriteBody(file);
}

void WPDFXMPStream::AddAttribute(std::string_view name, std::string_view value) {
  pendingAttributes_.emplace_back(std::string(name), EscapeXml(value, true));
}

std::string WPDFXMPStream::TakeAttributes() {
  std::string text;
  // Walks the queue from its end, so that "rdf:about", queued first, comes out as the last
  // attribute. Clearing the queue keeps the next element from repeating them.
  for (auto it = pendingAttributes_.rbegin(); it != pendingAttributes_.rend(); ++it)
    text += " " + it->first + "=\"" + it->second + "\"";
  pendingAttributes_.clear();
  return text;
}

bool WPDFXMPStream::WriteLineStart() {
  return Write("\n" + std::string(static_cast<size_t>(std::max(depth_, 0)), '\t'));
}

bool WPDFXMPStream::StartElement(std::string_view name) {
  bool ok = WriteLineStart();
  // The tag is written at the old depth; only what follows is indented one tab further.
  ok &= Write("<" + std::string(name) + TakeAttributes() + ">");
  openElements_.emplace_back(name);
  ++depth_;
  return ok;
}

bool WPDFXMPStream::EndElement() {
  if (openElements_.empty()) return false;
  // Stepping back before the line start puts the end tag under its start tag. The empty check
  // above keeps the depth from falling below zero.
  --depth_;
  bool ok = WriteLineStart();
  ok &= Write("</" + openElements_.back() + ">");
  openElements_.pop_back();
  return ok;
}

bool WPDFXMPStream::EndAllElements() {
  bool ok = true;
  while (!openElements_.empty()) ok &= EndElement();
  return ok;
}

bool WPDFXMPStream::WriteElement(std::string_view name, std::u16string_view text) {
  return WriteElementUTF8(name, ZuvPlatform::ToUtf8(text));
}

// Writes start tag, text and end tag on one line, so neither the depth nor the stack of open
// elements changes. An empty text still gives an element.
bool WPDFXMPStream::WriteElementUTF8(std::string_view name, std::string_view text) {
  const std::string element(name);
  bool ok = WriteLineStart();
  ok &=
      Write("<" + element + TakeAttributes() + ">" + EscapeXml(text, false) + "</" + element + ">");
  return ok;
}

bool WPDFXMPStream::WritePacketHeader() {
  // The begin attribute holds the UTF-8 byte order mark, which tells a packet scanner the
  // encoding. No line break goes before it, unlike the elements.
  return Write("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>");
}

bool WPDFXMPStream::WritePadding() {
  std::string padding;
  // Blank room lets an XMP editor change the packet in place. The counter includes the line
  // breaks: each full line is one break and 99 spaces, 2048 characters in all, plus the final
  // break.
  for (int c = 0; c < 2048;) {
    if (c % 100 == 0) {
      padding += '\n';
      ++c;
    }
    padding += ' ';
    ++c;
  }
  padding += '\n';
  return Write(padding);
}

bool WPDFXMPStream::WritePacketTrailer() { return Write("<?xpacket end=\"w\"?>"); }

bool WPDFXMPStream::WriteSingleItem(std::string_view element, std::string_view container,
                                    std::string_view text, bool defaultLanguage) {
  bool ok = StartElement(element);
  ok &= StartElement(container);
  // Queued only after the container has started, or the container would take the language instead
  // of the item.
  if (defaultLanguage) AddAttribute("xml:lang", "x-default");
  ok &= WriteElementUTF8("rdf:li", text);
  ok &= EndElement();
  ok &= EndElement();
  return ok;
}

bool WPDFXMPStream::OpenPacket() {
  const bool header = WritePacketHeader();
  AddAttribute("xmlns:x", kNsX);
  StartElement("x:xmpmeta");
  AddAttribute("xmlns:rdf", kNsRdf);
  StartElement("rdf:RDF");
  return header;
}

bool WPDFXMPStream::ClosePacket() {
  // Closes whatever is still open, innermost first, so callers need to end only their own
  // description.
  EndAllElements();
  WritePadding();
  return WritePacketTrailer();
}

bool WPDFXMPStream::BuildDocumentPacket() {
  // Without document info nothing is written, not even the packet header.
  if (info_ == nullptr) return false;
  const WPDFDocumentInfo& info = *info_;
  const PDFVersion version = info.Version();
  const std::string date = info.XmpDate();
  const std::string title = ZuvPlatform::ToUtf8(info.EffectiveTitle());
  const std::string author = ZuvPlatform::ToUtf8(info.author);
  const std::string subject = ZuvPlatform::ToUtf8(info.subject);
  const std::string keywords = ZuvPlatform::ToUtf8(info.keywords);

  const bool header = OpenPacket();
  AddAttribute("rdf:about", "");
  AddAttribute("xmlns:xmp", kNsXmp);
  AddAttribute("xmlns:dc", kNsDc);
  AddAttribute("xmlns:pdf", kNsPdf);
  // Prefixes are declared under the same version tests that guard their elements below; an
  // undeclared prefix would make the packet invalid XML.
  if (version == PDFVersion::kPDFX4) {
    AddAttribute("xmlns:pdfxid", kNsPdfxid);
    AddAttribute("xmlns:xmpMM", kNsXmpMM);
  }
  if (version == PDFVersion::kPDFA1b) AddAttribute("xmlns:pdfaid", kNsPdfaid);
  StartElement("rdf:Description");

  WriteElementUTF8("xmp:CreateDate", date);
  WriteElementUTF8("xmp:ModifyDate", date);
  WriteElement("xmp:CreatorTool", info.EffectiveCreator());
  WriteElementUTF8("xmp:MetadataDate", date);
  WriteElementUTF8("dc:format", "application/pdf");
  if (!title.empty()) WriteSingleItem("dc:title", "rdf:Alt", title, true);
  // The container follows the property: alternatives by language for title and description, an
  // ordered list for the creator, an unordered one for the keywords. All keywords form a single
  // item.
  if (!author.empty()) WriteSingleItem("dc:creator", "rdf:Seq", author, false);
  if (!subject.empty()) WriteSingleItem("dc:description", "rdf:Alt", subject, true);
  if (!keywords.empty()) WriteSingleItem("dc:subject", "rdf:Bag", keywords, false);
  WriteElement("pdf:Producer", info.producer);
  if (!keywords.empty()) WriteElementUTF8("pdf:Keywords", keywords);
  if (!subject.empty()) WriteElementUTF8("pdf:Subject", subject);
  if (version == PDFVersion::kPDFX4) {
    WriteElementUTF8("pdf:Trapped", "False");
    WriteElementUTF8("pdfxid:GTS_PDFXVersion", "PDF/X-4");
    WriteElementUTF8("xmpMM:DocumentID", "uuid:" + NewUuid());
    WriteElementUTF8("xmpMM:VersionID", "0");
    WriteElementUTF8("xmpMM:RenditionClass", "default");
  }
  if (version == PDFVersion::kPDFA1b) {
    WriteElementUTF8("pdfaid:part", "1");
    WriteElementUTF8("pdfaid:conformance", "B");
  }
  EndElement();
  // ClosePacket runs even if the header failed, because & evaluates both sides.
  return header & ClosePacket();
}

bool WPDFXMPStream::BuildFontPacket() {
  WPDFXMPFontTexts texts;
  // The texts are fetched before anything is written, so a font that can't supply them leaves no
  // half-built packet.
  if (fontFace == kNoFontFace || !GetXMPFontTexts(fontFace, fontStyle, texts)) return false;
  return BuildFontPacket(texts);
}

bool WPDFXMPStream::BuildFontPacket(const WPDFXMPFontTexts& texts) {
  OpenPacket();
  AddAttribute("rdf:about", "");
  AddAttribute("xmlns:xmp", kNsXmp);
  StartElement("rdf:Description");
  WriteSingleItem("xmp:Title", "rdf:Alt", ZuvPlatform::ToUtf8(texts.name), true);
  EndElement();

  // Starting the first description emptied the queue, so the second needs its own attributes. The
  // same empty rdf:about makes both describe the same resource.
  AddAttribute("rdf:about", "");
  AddAttribute("xmlns:xmpRights", kNsXmpRights);
  StartElement("rdf:Description");
  WriteSingleItem("xmpRights:Copyright", "rdf:Alt", ZuvPlatform::ToUtf8(texts.copyright), true);
  WriteSingleItem("xmpRights:Owner", "rdf:Alt", ZuvPlatform::ToUtf8(texts.owner), true);
  WriteElementUTF8("xmpRights:Marked", "True");
  EndElement();
  ClosePacket();
  return true;
}

}  // namespace pympdf
