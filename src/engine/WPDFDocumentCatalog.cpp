// The catalog and the document-level name trees, whose bodies the document
// writer writes itself, and the named destinations.

#include "engine/WPDFDocument.h"
#include "engine/WPDFEngine.h"
#include "pdf/syntax/WPDFString.h"
#include "pympdf/IPDFSettings.h"
#include "settings/PDFVersion.h"

namespace pympdf {

namespace {

bool WriteKeyReference(WPDFFile* file, std::string_view key, const WPDFObject& object) {
  return file->Printf("%s %i %i R\r\n", key, object.ObjectNumber(), object.Generation());
}

}  // namespace

bool WPDFDocument::WriteCatalog(WPDFDocument* document, WPDFFile* file) {
  if (document->cancelled || !document->catalog || !WPDFFile::IsSound(file)) return false;
  const IPDFSettings* settings = &document->Settings();
  const PDFVersion version = PDFVersionOf(*settings);
  bool ok = file->Write("<<\r\n");
  if (HasXMPMetadata(version) && document->xmpStream)
    ok &= WriteKeyReference(file, "/Metadata", *document->xmpStream);
  ok &= file->Write("/Type /Catalog\r\n");
  ok &= WriteKeyReference(file, "/Pages", *document->pageTree);
  switch (settings->GetStartDisplayType()) {
    case 1: ok &= file->Write("/PageMode /FullScreen\r\n"); break;
    case 2: ok &= file->Write("/PageMode /UseOutlines\r\n"); break;
    case 3: ok &= file->Write("/PageMode /UseThumbs\r\n"); break;
    default: break;
  }
  const bool hasDests = document->destsRoot && document->destsNameTree;
  if (hasDests || document->embeddedFilesRoot) {
    ok &= file->Write("/Names << ");
    if (hasDests) ok &= file->Printf("/Dests %i %i R", document->destsRoot->ObjectNumber(),
                                     document->destsRoot->Generation());
    if (document->embeddedFilesRoot)
      ok &= file->Printf("/EmbeddedFiles %i %i R", document->embeddedFilesRoot->ObjectNumber(),
                         document->embeddedFilesRoot->Generation());
    ok &= file->Write(">>\r\n");
  }
  if (document->outlineRoot) ok &= WriteKeyReference(file, "/Outlines", *document->outlineRoot);
  // PDF 1.5 and later carry the optional-content properties even without a
  // layer, so that viewers show a consistent layer panel.
  if (GetCompatibilityLevel(version) >= 3) {
    // The configuration's name is a string of the catalog like any other:
    // it is encrypted with the catalog's key.
    WPDFString name(document, document->catalog->ObjectNumber(), document->catalog->Generation());
    name.SetBytes("DefaultOC");
    ok &= file->Write("/OCProperties<< /D<< /Name ");
    ok &= name.Write(file);
    ok &= file->Write("/Order[]/ON[]/OFF[]/RBGroups[]>>/OCGs[]>>\r\n");
  }
  if (ExtensionLevel(version) > 0 && WPDFFile::IsSound(file))
    ok &= file->Printf("/Extensions<< /ADBE<< /BaseVersion/1.7/ExtensionLevel %d>>>>\r\n",
                       ExtensionLevel(version));
  ok &= file->Write(">>\r\n");
  return ok;
}

bool WPDFDocument::WriteDestsRoot(WPDFDocument* document, WPDFFile* file) {
  if (document->cancelled || !WPDFFile::IsSound(file)) return false;
  if (!document->destsRoot || !document->destsNameTree) return true;
  bool ok = file->Write("<<\r\n");
  ok &= file->Printf("/Kids [%i %i R]\r\n", document->destsNameTree->ObjectNumber(),
                     document->destsNameTree->Generation());
  ok &= file->Write(">>\r\n");
  return ok;
}

bool WPDFDocument::WriteEmbeddedFilesTree(WPDFDocument* document, WPDFFile* file) {
  if (document->cancelled || !WPDFFile::IsSound(file)) return false;
  // No file specifications are made in this build, so the tree has no
  // entries to list.
  if (!document->embeddedFilesRoot) return true;
  bool ok = file->Write("<<\r\n/Names [");
  ok &= file->Write("]\r\n>>\r\n");
  return ok;
}

bool WPDFDocument::WriteEmbeddedFiles(WPDFFile* file) {
  if (cancelled || !WPDFFile::IsSound(file)) return false;
  return true;
}

WPDFDest* WPDFDocument::FindOrCreateNamedDest(std::u16string_view name, int32_t x, int32_t y) {
  if (cancelled) return nullptr;
  if (destsNameTree) {
    if (auto* existing = static_cast<WPDFDest*>(destsNameTree->Find(name))) {
      if (!existing->IsPlaced()) {
        existing->x = x;
        existing->y = y;
        existing->page = currentPage;
      }
      return existing;
    }
  }
  auto destination =
      std::make_unique<WPDFDest>(this, NextObjectNumber(), std::u16string(name), currentPage, x, y);
  if (!destsRoot) {
    destsRoot = std::make_unique<WPDFWriteRedirectObject>(
        this, NextObjectNumber(), 0, "NameTreeRoot",
        [this](WPDFFile* out) { return WriteDestsRoot(this, out); });
    destsRoot->linearizationPart = 10;
  }
  if (!destsNameTree) {
    destsNameTree = std::make_unique<WPDFNameTree>(this);
    destsNameTree->linearizationPart = 10;
  }
  WPDFDest* made = destination.get();
  if (!destsNameTree->Insert(std::u16string(name), std::move(destination))) return nullptr;
  return made;
}

}  // namespace pympdf
