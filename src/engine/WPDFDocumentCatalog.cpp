// The catalog and the document-level name trees, whose bodies the document
// writer writes itself, and the named destinations.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/WPDFDocument.h"
#include "engine/WPDFEngine.h"
#include "host/text/ZuvString.h"
#include "pdf/document/WPDFProperty.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/syntax/WPDFString.h"
#include "pympdf/IPDFSettings.h"
#include "settings/PDFVersion.h"

namespace pympdf {

namespace {

// The print and export events of the default configuration, each applying
// its usage to the groups writeGroups lists.
template <typename WriteGroups>
bool WriteUsageEvents(WPDFFile* file, WriteGroups&& writeGroups) {
  using Gap = WPDFDictionaryWriter::Gap;
  // writeGroups runs once for each of the two events, so it has to be callable repeatedly and
  // write the same list each time.
  bool ok = file->Write("[");
  for (const auto& [event, category] :
       {std::pair{"/Print", "[/Print]"}, std::pair{"/Export", "[/Export]"}}) {
    WPDFDictionaryWriter usage(file, WPDFDictionaryWriter::Layout::kInline);
    usage.Open()
        .Entry("/Event", event, Gap::kNone)
        .Entry("/OCGs", writeGroups, Gap::kNone)
        .Entry("/Category", category, Gap::kNone);
    ok &= usage.Close();
  }
  // With & instead of && the closing bracket is still attempted after an earlier write has failed,
  // while the failure stays in the result.
  return ok & file->Write("]");
}

}  // namespace

bool WPDFDocument::WriteCatalog(WPDFDocument* document, WPDFFile* file) {
  // The catalog object must exist before its body is written, because the configuration's name
  // below takes its object number and generation.
  if (document->cancelled || !document->catalog || !WPDFFile::IsSound(file)) return false;
  const IPDFSettings* settings = &document->Settings();
  const PDFVersion version = PDFVersionOf(*settings);
  using Gap = WPDFDictionaryWriter::Gap;
  WPDFDictionaryWriter dictionary(file);
  dictionary.Open();
  if (HasXMPMetadata(version) && document->xmpStream)
    dictionary.Reference("/Metadata", *document->xmpStream);
  dictionary.Entry("/Type", "/Catalog").Reference("/Pages", *document->pageTree);
  // Any value other than 1 to 3 leaves /PageMode out, and the reader then opens the document with
  // its default, which shows neither outlines nor thumbnails.
  switch (settings->GetStartDisplayType()) {
    case 1:
      dictionary.Entry("/PageMode", "/FullScreen");
      break;
    case 2:
      dictionary.Entry("/PageMode", "/UseOutlines");
      break;
    case 3:
      dictionary.Entry("/PageMode", "/UseThumbs");
      break;
    default:
      break;
  }
  // WriteDestsRoot writes no body unless both the root and the tree exist. The same test here
  // keeps the catalog from naming a root without content.
  const bool hasDests = document->destsRoot && document->destsNameTree;
  if (hasDests || document->embeddedFilesRoot) {
    // The two trees' entries follow one another without a blank.
    dictionary.InlineDictionary("/Names", [&](WPDFDictionaryWriter& names) {
      if (hasDests) names.Reference("/Dests", *document->destsRoot);
      if (document->embeddedFilesRoot)
        names.Reference("/EmbeddedFiles", *document->embeddedFilesRoot);
    });
  }
  if (document->outlineRoot) dictionary.Reference("/Outlines", *document->outlineRoot);
  if (document->acroForm) dictionary.Reference("/AcroForm", *document->acroForm);
  if (IsPDFXOrPDFA(version)) {
    // A missing output intent fails the whole catalog; the entry is not silently left out of a
    // file that claims conformance.
    if (!document->outputIntent) return false;
    dictionary.Entry("/OutputIntents", [&](WPDFFile* f) {
      return f->Write("[") & document->outputIntent->WriteReference(f) & f->Write("]");
    });
  }
  // PDF 1.5 and later carry the optional-content properties even without a
  // layer, so that viewers show a consistent layer panel.
  if (GetCompatibilityLevel(version) >= 3) {
    // The configuration's name is a string of the catalog like any other:
    // it is encrypted with the catalog's key.
    WPDFString name(document, document->catalog->ObjectNumber(), document->catalog->Generation());
    name.SetBytes("DefaultOC");
    // Every layer the host began, on a page or inside a symbol or group.
    const auto groups = document->optionalContent.Groups();
    // Builds a writer for one selection of the layers. Both lambdas hold their own copy of the
    // list, so a writer can be kept and run several times. With layer A visible and B hidden,
    // /Order and /OCGs name A and B, /ON names A and /OFF names B; a selection without a match
    // gives an empty array.
    const auto listOf = [groups](bool (*listed)(const WPDFProperty&)) {
      return [groups, listed](WPDFFile* f) {
        bool ok = f->Write("[");
        for (const auto& group : groups)
          if (listed(*group)) ok &= group->WriteReference(f) & f->Write(" ");
        return ok & f->Write("]");
      };
    };
    const auto every = [](const WPDFProperty&) { return true; };
    // This test and the next are exact opposites, so a layer lands in either /ON or /OFF, not in
    // both and not in neither.
    const auto shown = [](const WPDFProperty& group) { return group.Layer().visible; };
    const auto hidden = [](const WPDFProperty& group) { return !group.Layer().visible; };
    const auto printsHidden = [](const WPDFProperty& group) { return group.PrintsWhileHidden(); };
    // Decided beforehand so that /AS is left out entirely when its events would have no layers to
    // act on.
    const bool anyPrintsHidden =
        std::ranges::any_of(groups, [&](const auto& group) { return printsHidden(*group); });
    dictionary.InlineDictionary(
        "/OCProperties",
        [&](WPDFDictionaryWriter& properties) {
          properties
              .InlineDictionary(
                  "/D",
                  [&](WPDFDictionaryWriter& configuration) {
                    configuration.String("/Name", name)
                        .Entry("/Order", listOf(every), Gap::kNone)
                        .Entry("/ON", listOf(shown), Gap::kNone)
                        .Entry("/OFF", listOf(hidden), Gap::kNone);
                    // Hidden layers that print are turned on for printing
                    // and export.
                    if (anyPrintsHidden)
                      configuration.Entry(
                          "/AS",
                          [&](WPDFFile* f) { return WriteUsageEvents(f, listOf(printsHidden)); },
                          Gap::kNone);
                    // An empty list means no layers exclude one another: switching one on in the
                    // viewer does not switch others off.
                    configuration.Entry("/RBGroups", "[]", Gap::kNone);
                  },
                  Gap::kNone)
              .Entry("/OCGs", listOf(every), Gap::kNone);
        },
        Gap::kNone);
  }
  // The level counts on top of base version 1.7, so a version without one gets no entry. The file
  // is tested again since the writes above may have failed.
  if (ExtensionLevel(version) > 0 && WPDFFile::IsSound(file)) {
    dictionary.InlineDictionary(
        "/Extensions",
        [&](WPDFDictionaryWriter& extensions) {
          extensions.InlineDictionary(
              "/ADBE",
              [&](WPDFDictionaryWriter& adobe) {
                adobe.Entry("/BaseVersion", "/1.7", Gap::kNone)
                    .Integer("/ExtensionLevel", ExtensionLevel(version));
              },
              Gap::kNone);
        },
        Gap::kNone);
  }
  return dictionary.Close();
}

bool WPDFDocument::WriteDestsRoot(WPDFDocument* document, WPDFFile* file) {
  if (document->cancelled || !WPDFFile::IsSound(file)) return false;
  // A document without named destinations is no error: nothing is written and the answer is
  // success.
  if (!document->destsRoot || !document->destsNameTree) return true;
  WPDFDictionaryWriter dictionary(file);
  // The root holds no names itself. It has a single kid, the name tree object, which carries them.
  dictionary.Open().Entry("/Kids", [&](WPDFFile* f) {
    return f->Write("[") & document->destsNameTree->WriteReference(f) & f->Write("]");
  });
  return dictionary.Close();
}

bool WPDFDocument::MakeEmbeddedFiles() {
  const IPDFSettings& settings = Settings();
  const std::vector<std::u16string>* paths = settings.GetEmbedFileList();
  const PDFVersion version = PDFVersionOf(settings);
  // PDF/A-1 forbids attachments; below PDF 1.4 there is no tree for them.
  if (!settings.GetEmbedFiles() || GetCompatibilityLevel(version) < 2 || IsPDFA(version) ||
      cancelled || paths == nullptr || paths->empty())
    return true;
  // Made only once there is something to attach, since its existence is what puts /EmbeddedFiles
  // into the catalog. The callback builds the tree when the object is written, so it sees the file
  // specs added after this point.
  if (!embeddedFilesRoot) {
    embeddedFilesRoot = std::make_unique<WPDFWriteRedirectObject>(
        this, NextObjectNumber(), 0, "NameTreeRoot",
        [this](WPDFFile* out) { return WriteEmbeddedFilesTree(this, out); });
    embeddedFilesRoot->linearizationPart = 10;
  }
  bool ok = true;
  for (const std::u16string& path : *paths) {
    fileSpecs.push_back(std::make_unique<WPDFFileSpec>(this, path, NextObjectNumber()));
    // A file that fails to copy makes the result false, but its spec stays in the list and the
    // remaining paths are still tried.
    ok &= fileSpecs.back()->IsCopied();
  }
  return ok;
}

// The keys come back in the order of fileSpecs, one for each spec; WriteEmbeddedFilesTree pairs
// the two by index.
std::vector<std::u16string> WPDFDocument::EmbeddedFileKeys() const {
  std::set<std::u16string, std::less<>> names;
  // All names are gathered before any key is given out, so that a numbered key can also avoid the
  // name of a later file.
  for (const auto& spec : fileSpecs) names.emplace(spec->Stream().FileName());
  std::set<std::u16string, std::less<>> used;
  std::vector<std::u16string> keys;
  for (const auto& spec : fileSpecs) {
    const std::u16string name(spec->Stream().FileName());
    // A repeated name takes the first number that no file is named with;
    // the file itself keeps its name.
    std::u16string key = name;
    // For files "a", "a" and "a (2)", the first keeps "a". The second finds "a" used and "a (2)"
    // belonging to another file, so it becomes "a (3)". The third still gets its own name, "a
    // (2)", because a key equal to the file's name is only checked against the used ones.
    for (int n = 2; used.contains(key) || (key != name && names.contains(key)); ++n)
      key = name + u" (" + ZuvPlatform::Widen(std::to_string(n)) + u")";
    used.insert(key);
    keys.push_back(std::move(key));
  }
  return keys;
}

bool WPDFDocument::WriteEmbeddedFilesTree(WPDFDocument* document, WPDFFile* file) {
  if (document->cancelled || !WPDFFile::IsSound(file)) return false;
  if (!document->embeddedFilesRoot) return true;
  // Readers search the names in code-unit order, as in every name tree.
  std::map<std::u16string, const WPDFFileSpec*> entries;
  const std::vector<std::u16string> keys = document->EmbeddedFileKeys();
  // emplace would drop a second entry with an equal key, so no attachment is lost only because
  // EmbeddedFileKeys returns distinct ones. The map borrows the specs, which the document owns.
  for (size_t i = 0; i < keys.size(); ++i) entries.emplace(keys[i], document->fileSpecs[i].get());
  // The names are strings inside the root object, so they are tied to its number and generation,
  // just as the configuration's name is to the catalog's. One string object is refilled for each
  // entry.
  WPDFString key(document, document->embeddedFilesRoot->ObjectNumber(),
                 document->embeddedFilesRoot->Generation());
  WPDFDictionaryWriter dictionary(file);
  dictionary.Open().Entry("/Names", [&](WPDFFile* f) {
    bool ok = f->Write("[");
    for (const auto& [name, spec] : entries) {
      key.SetUnicode(name);
      ok &= key.Write(f) & spec->WriteReference(f) & f->Write(" ");
    }
    return ok & f->Write("]");
  });
  return dictionary.Close();
}

bool WPDFDocument::WriteEmbeddedFiles(WPDFFile* file) {
  if (cancelled || !WPDFFile::IsSound(file)) return false;
  if (!Settings().GetEmbedFiles()) return true;
  bool ok = true;
  if (embeddedFilesRoot && !fileSpecs.empty()) ok &= embeddedFilesRoot->WriteIndirectObject(file);
  // The specs are written even if the tree failed, and one failing spec does not stop the next;
  // the result reports any failure.
  for (const auto& spec : fileSpecs) ok &= spec->WriteIndirectObject(file);
  return ok;
}

WPDFDest* WPDFDocument::FindOrCreateNamedDest(std::u16string_view name, int32_t x, int32_t y) {
  if (cancelled) return nullptr;
  if (destsNameTree) {
    // The cast relies on the tree holding nothing but WPDFDest objects, the type this method
    // inserts.
    if (auto* existing = static_cast<WPDFDest*>(destsNameTree->Find(name))) {
      // A destination that exists but has no place yet takes this call's point and the current
      // page. One already placed keeps its position, so repeating a name does not move it.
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
  // Root and tree are created with the first new name, so a document that never names a
  // destination has neither and its catalog gets no /Dests.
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
  // The pointer is taken before ownership moves into the tree. The caller gets a borrowed pointer,
  // or null when the insertion fails.
  WPDFDest* made = destination.get();
  if (!destsNameTree->Insert(std::u16string(name), std::move(destination))) return nullptr;
  return made;
}

}  // namespace pympdf
