#pragma once
// The document writer of one export run: the hub every object of the run
// points to. It gives out object numbers, collects the cross-reference
// lines and frames the file (header, cross-reference section, trailer).

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fonts/WPDFTextLayout.h"
#include "host/DateTime.h"
#include "host/TempDirectory.h"
#include "pdf/WPDFFile.h"
#include "pdf/WPDFObject.h"
#include "pdf/WPDFPageTree.h"
#include "pdf/WPDFResources.h"
#include "pdf/WPDFWriteRedirectObject.h"

namespace pympdf {

class IPDFEngine;
class IPDFSettings;
class WPDFEncryptor;
class WPDFMarkingContext;
class WPDFPage;

class WPDFDocument {
 public:
  using FileID = std::array<uint8_t, 16>;

  WPDFDocument();
  virtual ~WPDFDocument();
  WPDFDocument(const WPDFDocument&) = delete;
  WPDFDocument& operator=(const WPDFDocument&) = delete;

  bool IsLinearizing() const { return linearize; }

  // The settings of the run, through the engine; null without an engine.
  IPDFSettings* Settings() const;

  // Every creator of a numbered object takes the next number here.
  uint32_t NextObjectNumber() { return ++lastObjectNumber; }

  void SetXrefEntry(int32_t number, uint32_t offset, int32_t generation, bool free);
  // Empties the table and enters object 0, the head of the free list.
  void ResetXref();

  bool WriteHeader(WPDFFile* file, int pdfVersion, int portability);
  // The section and the trailer; the trailer refers to the catalog, the
  // information dictionary and, when encrypting, the encryption dictionary.
  bool WriteXrefAndTrailer(WPDFFile* file);

  // texts: author, creator, title, subject, keywords, output path.
  void BuildFileID(std::span<const std::u16string> texts);
  static FileID ComputeFileID(const ZuvUtils::SystemTime& now,
                              std::span<const std::u16string> pieces);

  // The linearized writer's list of every object, in creation order.
  void FileObject(WPDFObject* object);
  void UnfileObject(WPDFObject* object);

  IPDFEngine* engine = nullptr;
  WPDFPage* currentPage = nullptr;  // the page tree owns the pages
  WPDFMarkingContext* currentContext = nullptr;  // page content or the open form
  WPDFTextLayout textLayout;
  uint32_t lastObjectNumber = 0;
  std::vector<std::string> xrefLines;  // index = object number; "" = no line
  std::vector<WPDFObject*> allObjects;
  std::unique_ptr<WPDFPageTree> pageTree;
  std::unique_ptr<WPDFWriteRedirectObject> catalog;
  std::unique_ptr<WPDFObject> infoDict;
  std::unique_ptr<WPDFObject> encryptDict;
  bool cancelled = false;
  // The standard security handler; strings encrypt with it directly and
  // every encrypting stream with its own copy. Set when encrypting.
  WPDFEncryptor* securityHandler = nullptr;
  bool encrypting = false;
  std::unique_ptr<FileID> fileID;
  std::unique_ptr<WPDFResources> documentResources;
  bool usesTransparency = false;
  uint32_t linearizationPart = 0;
  uint8_t inSharedGroup = 0;
  // Stand-in for the Linearize setting until the writer reads the settings.
  bool linearize = false;

 private:
  bool WriteXrefSection(WPDFFile* file, uint32_t& sectionPosition, size_t& count);

  // One private temporary directory for all the run's stream data.
  std::shared_ptr<ZuvUtils::TempDirectory> tempDirectory_;
};

}  // namespace pympdf
