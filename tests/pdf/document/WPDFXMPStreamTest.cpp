/*
 * Checks the XMP metadata packets written for PDF/A, PDF/X and embedded fonts. Some tests compare
 * the packet text exactly; others write it to disk and let xmllint, pdfinfo and the qpdf check
 * read it, so those tools must be installed. InfoFor supplies document information with a fixed
 * creation time, and Packet turns it into the stream's content. The information dictionary is
 * built from the same data, because both must tell a reader the same thing.
 */
#include "pdf/document/WPDFXMPStream.h"

#include <gtest/gtest.h>

#include "host/system/DateTime.h"
#include "host/text/ZuvString.h"
#include "pdf/document/WPDFInfoDictionary.h"
#include "pdf/file/WPDFFile.h"
#include "support/TestContext.h"
#include "support/TestFiles.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using testing::Quote;
using testing::RunCommand;
using testing::StreamData;
using testing::WriteObject;

// The test clock gives UTC and the bias is UTC minus local time in minutes, so -120 turns 09:08:07
// into 11:08:07+02:00. In the time's fields the 3 is the weekday, a Wednesday, and the 1 after it
// the day of the month.
WPDFDocumentInfo InfoFor(int version, int bias = -120) {
  ZuvUtils::DateTime::SetClockForTesting(
      [] { return ZuvUtils::SystemTime{2026, 7, 3, 1, 9, 8, 7, 0}; }, bias);
  WPDFDocumentInfo info;
  info.pdfVersion = version;
  info.SetCreationTimeNow();
  // The clock is shared by the whole process, so it is put back as soon as the time has been
  // taken.
  ZuvUtils::DateTime::ResetClockForTesting();
  return info;
}

// Each call uses a fresh context, so packets do not influence one another through the document.
// The stream gets a pointer to info, which therefore has to outlive it.
std::string Packet(const WPDFDocumentInfo& info) {
  testing::TestContext document;
  WPDFXMPStream xmp(&document, 4, &info);
  return StreamData(WriteObject(xmp).bytes);
}

// xmllint's answer for an XPath over the packet, by local names so that
// the namespaces need not be declared on the command line.
std::string XPath(const std::filesystem::path& file, const std::string& path) {
  std::string answer = RunCommand("xmllint --xpath " + Quote(path) + " " + Quote(file)).output;
  // xmllint ends its answer with a line feed; one is removed so that the result compares equal to
  // plain values.
  if (!answer.empty() && answer.back() == '\n') answer.pop_back();
  return answer;
}

bool Has(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

TEST(WPDFXMPStream, PdfaPacketAgreesWithTheInformationDictionary) {
  testing::ScratchDir dir;
  testing::TestPdfDocument pdf;
  WPDFDocumentInfo info = InfoFor(5);
  // Covers accented Latin, Japanese, and the characters XML must escape, so an encoding or
  // escaping slip shows up in the comparison with pdfinfo.
  info.title = u"Caf\u00E9 & <Co> \"\u65E5\u672C\"";
  info.author = u"\u0141ukasz";
  info.subject = u"s";
  info.keywords = u"k1, k2";
  WPDFXMPStream xmp(&pdf.document, pdf.document.NextObjectNumber(), &info);
  pdf.document.infoDict =
      std::make_unique<WPDFInfoDictionary>(&pdf.document, pdf.document.NextObjectNumber(), info);
  // Readers find the packet through the catalog, so without this entry pdfinfo would report no
  // metadata stream.
  pdf.catalogEntries = "/Metadata " + std::to_string(xmp.ObjectNumber()) + " 0 R\r\n";
  WPDFObject* objects[] = {&xmp};
  ASSERT_TRUE(pdf.Write(dir / "a.pdf", objects));
  EXPECT_TRUE(testing::QpdfCheckClean(dir / "a.pdf"));

  // Reads the packet back out of the finished file, so what is checked is what a reader would get.
  const std::string packet = testing::DecodedStreamData(dir / "a.pdf", xmp.ObjectNumber());
  testing::WriteFileBytes(dir / "a.xmp", packet);
  const auto lint = RunCommand("xmllint --noout " + Quote(dir / "a.xmp"));
  EXPECT_EQ(lint.exitCode, 0) << lint.output;

  const auto shown = RunCommand("pdfinfo -enc UTF-8 -isodates " + Quote(dir / "a.pdf"));
  ASSERT_EQ(shown.exitCode, 0) << shown.output;
  EXPECT_EQ(testing::PdfinfoField(shown.output, "Metadata Stream"), "yes");
  const auto xpath = [&](const std::string& name) {
    return XPath(dir / "a.xmp", "string(//*[local-name()='" + name + "'])");
  };
  // Title, creator and description hold their text in an rdf:li inside a container, unlike the
  // simple elements above. The XPath string() takes the first match.
  const auto item = [&](const std::string& name) {
    return XPath(dir / "a.xmp", "string(//*[local-name()='" + name + "']//*[local-name()='li'])");
  };
  EXPECT_EQ(item("title"), testing::PdfinfoField(shown.output, "Title"));
  EXPECT_EQ(item("title"), ZuvPlatform::ToUtf8(info.title));
  EXPECT_EQ(item("creator"), testing::PdfinfoField(shown.output, "Author"));
  EXPECT_EQ(item("description"), "s");
  EXPECT_EQ(xpath("Producer"), testing::PdfinfoField(shown.output, "Producer"));
  // pdfinfo gives the offset in hours only; both dates name the same instant.
  EXPECT_EQ(xpath("CreateDate"), "2026-07-01T11:08:07+02:00");
  EXPECT_EQ(xpath("ModifyDate"), xpath("CreateDate"));
  // The first 22 characters are "2026-07-01T11:08:07+02", which drops the minutes of the offset.
  EXPECT_EQ(xpath("CreateDate").substr(0, 22), testing::PdfinfoField(shown.output, "CreationDate"));
  EXPECT_EQ(xpath("part") + xpath("conformance"), "1B");
  EXPECT_EQ(xpath("Keywords"), "k1, k2");
}

TEST(WPDFXMPStream, EmptyTextsLeaveOutTheirProperties) {
  const std::string packet = Packet(InfoFor(5));
  // Each property vanishes entirely when its text is empty. The xmpMM namespace is in the list
  // because the PDF/A packet does not declare it.
  for (const char* absent : {"dc:title", "dc:creator", "dc:description", "dc:subject",
                             "pdf:Keywords", "pdf:Subject", "xmlns:xmpMM"})
    EXPECT_FALSE(Has(packet, absent)) << absent;
  // The creator tool is the exception: it stays as an empty element.
  EXPECT_TRUE(Has(packet, "\n\t\t\t<xmp:CreatorTool></xmp:CreatorTool>"));
  EXPECT_TRUE(Has(packet, "<pdf:Producer>Talvo PDF Engine Version "));
  EXPECT_TRUE(Has(
      packet,
      "\n\t\t\t<pdfaid:part>1</pdfaid:part>\n\t\t\t<pdfaid:conformance>B</pdfaid:conformance>"));
}

TEST(WPDFXMPStream, PacketLayout) {
  WPDFDocumentInfo info = InfoFor(5, 0);
  info.title = u"T";
  const std::string packet = Packet(info);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. The three bytes in begin are the UTF-8 byte order mark.
  EXPECT_EQ(packet.rfind("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                         "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                         "\t<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                         "\t\t<rdf:Description xmlns:pdfaid=",
                         0),
            0u)
      << packet.substr(0, 300);
  // A bias of zero is written as Z, not as +00:00.
  EXPECT_TRUE(Has(packet, "\n\t\t\t<xmp:CreateDate>2026-07-01T09:08:07Z</xmp:CreateDate>"));
  EXPECT_TRUE(Has(
      packet,
      "\n\t\t\t<dc:title>\n\t\t\t\t<rdf:Alt>\n\t\t\t\t\t<rdf:li xml:lang=\"x-default\">T</rdf:li>"
      "\n\t\t\t\t</rdf:Alt>\n\t\t\t</dc:title>"));
  EXPECT_TRUE(Has(packet, "\n\t\t</rdf:Description>\n\t</rdf:RDF>\n</x:xmpmeta>"));
  // 2049 characters of padding (22 line feeds), then the trailer with no
  // line end after it.
  const std::string trailer = "<?xpacket end=\"w\"?>";
  // Guards the unsigned subtractions below, which would wrap around on a shorter packet.
  ASSERT_GT(packet.size(), 2049 + trailer.size());
  EXPECT_EQ(packet.substr(packet.size() - trailer.size()), trailer);
  const std::string padding = packet.substr(packet.size() - trailer.size() - 2049, 2049);
  EXPECT_EQ(std::count(padding.begin(), padding.end(), '\n'), 22);
  // 22 line feeds and 2027 spaces add up to 2049, so the padding holds nothing else.
  EXPECT_EQ(std::count(padding.begin(), padding.end(), ' '), 2027);
  // The character just before the padding closes the xmpmeta element, which shows that the padding
  // is no longer than expected.
  EXPECT_EQ(packet[packet.size() - trailer.size() - 2050], '>');
}

TEST(WPDFXMPStream, PdfxPacketUsesTheSameFallbacksAsTheDictionary) {
  // No texts are set, so the title and creator found below must be fallbacks.
  const WPDFDocumentInfo info = InfoFor(11);
  const std::string first = Packet(info);
  EXPECT_TRUE(Has(first,
                  "<rdf:Description xmlns:xmpMM=\"http://ns.adobe.com/xap/1.0/mm/\" "
                  "xmlns:pdfxid=\"http://www.npes.org/pdfx/ns/id/\" "
                  "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" "
                  "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                  "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" rdf:about=\"\">"));
  EXPECT_TRUE(Has(first, "<xmp:CreatorTool>Unknown</xmp:CreatorTool>"));
  EXPECT_TRUE(Has(first, "<rdf:li xml:lang=\"x-default\">No Title</rdf:li>"));
  EXPECT_TRUE(
      Has(first, "<pdf:Trapped>False</pdf:Trapped>\n\t\t\t<pdfxid:GTS_PDFXVersion>PDF/X-4"));
  // The dictionary's side of the fallbacks must agree with the strings in the packet.
  EXPECT_EQ(info.EffectiveTitle(), u"No Title");
  EXPECT_EQ(info.EffectiveCreator(), u"Unknown");
  // Every export is its own document.
  const auto id = [](const std::string& packet) {
    const size_t at = packet.find("<xmpMM:DocumentID>uuid:");
    // 23 is the length of the searched text and 36 that of a UUID with its hyphens. A missing
    // identifier gives an empty string, which fails the size check.
    return at == std::string::npos ? std::string() : packet.substr(at + 23, 36);
  };
  EXPECT_EQ(id(first).size(), 36u);
  EXPECT_NE(id(first), id(Packet(info)));
}

TEST(WPDFXMPStream, FontPacket) {
  testing::ScratchDir dir;
  testing::TestContext document;
  {
    // The font layer's texts given directly; begin would ask the font layer.
    WPDFXMPStream xmp(&document, 4);
    ASSERT_TRUE(xmp.PrepareData());
    EXPECT_TRUE(xmp.BuildFontPacket({u"Sans & Co", u"\u00A9 2026", u""}));
    const auto written = testing::WriteToFile([&](WPDFFile* f) {
      // Naming WPDFStream calls the base class's begin directly, bypassing the override that would
      // fetch the font's texts itself.
      return xmp.WPDFStream::BeginObject(f) & xmp.WriteBody(f) & xmp.EndObject(f);
    });
    testing::WriteFileBytes(dir / "font.xmp", StreamData(written.bytes));
  }
  const auto lint = RunCommand("xmllint --noout " + Quote(dir / "font.xmp"));
  EXPECT_EQ(lint.exitCode, 0) << lint.output;
  EXPECT_EQ(XPath(dir / "font.xmp", "string(//*[local-name()='Title']//*[local-name()='li'])"),
            "Sans & Co");
  EXPECT_EQ(XPath(dir / "font.xmp", "string(//*[local-name()='Marked'])"), "True");
  // The font packet spreads its properties over two Description elements.
  EXPECT_EQ(XPath(dir / "font.xmp", "count(//*[local-name()='Description'])"), "2");

  // Without a font object for the face the stream stays empty.
  WPDFXMPStream missing(&document, 5);
  missing.fontFace = 3;
  EXPECT_EQ(StreamData(WriteObject(missing).bytes), "");
}

}  // namespace
}  // namespace pympdf
