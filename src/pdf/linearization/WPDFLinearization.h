#pragma once
// The layout of a linearized file, from the first object made to the last
// patch. While the pages are exported nothing is written: every object is
// filed here as it is made, with the part of the file it belongs to (see
// WPDFObject::linearizationPart) and the page being exported then. At the
// end of the document the objects are ordered and renumbered, written
// first-page first, and the placeholders and hint tables that only the end
// of the file can fill are patched in.
//
// Which page an object belongs to:
// - An object made while a page is exported is that page's own: nothing
//   more is needed for it, whatever its kind.
// - What several pages may use is a shared-object group, keyed by the
//   address of what it serves: the creator calls
//   WPDFFileContext::BeginSharedObjectGroup (key) before it makes the
//   objects and EndSharedObjectGroup () after, and every page that uses
//   them calls RecordPageUse (key). Resource collections record every
//   resource they list, under WPDFResource::SharedGroupKey, so a kind
//   listed as a resource needs no call of its own for its uses; the
//   collection's own shared kinds (fonts, graphics states, spot functions,
//   default colour spaces) make their groups too. At the end a group used
//   by one page only is that page's own; one the first page uses goes with
//   the first page; one that several later pages use is shared; one the
//   document's own objects use as well (RecordDocumentUse) is no single
//   later page's. A group begun while another is open is one the outer
//   group uses, so a page using the outer one uses both (a symbol's font).
// - Objects that no page owns but which are made during a page (a page's
//   thumbnail, bookmarks, named destinations, the interactive form) set
//   their part themselves, or are made inside a LinearizationScope.
// - An owner may write an object of its own right behind itself: the walk
//   then skips it and measures it where it lies. Objects must not be made
//   while the file is written; a run that does fails.
//
// Parts: 1 the linearization dictionary, 2 the catalog, 3 the encryption
// dictionary and the interactive form, 5 the first page's objects, 7 a
// later page's, 8 shared by later pages, 9 bookmarks (with the first page
// when the file opens with them shown), 10 named destinations and their
// trees, 11 the hint stream, 0 the rest.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "pdf/linearization/WPDFHintStream.h"
#include "pdf/linearization/WPDFLinearized.h"

namespace pympdf {

class WPDFFile;
class WPDFFileContext;
class WPDFObject;
class WPDFPage;

class WPDFLinearization {
 public:
  enum Part : uint32_t {
    kRest = 0,
    kDictionary = 1,
    kCatalog = 2,
    kDocumentObjects = 3,
    kFirstPage = 5,
    kLaterPage = 7,
    kShared = 8,
    kOutlines = 9,
    kNamedDestinations = 10,
    kHintStream = 11,
  };

  explicit WPDFLinearization(WPDFFileContext* document);
  ~WPDFLinearization();
  WPDFLinearization(const WPDFLinearization&) = delete;
  WPDFLinearization& operator=(const WPDFLinearization&) = delete;

  // The object protocol's filing: every object made while linearizing, in
  // the order made, and taken out again when deleted.
  void File(WPDFObject* object);
  void Unfile(WPDFObject* object);
  void BeginSharedObjectGroup(const void* key);
  void AddToSharedObjectGroup(WPDFObject* object);
  void EndSharedObjectGroup();
  // The page of that index (page number - 1) uses what the key names; a
  // key is kept once a page. Groups open now use it too.
  void AddPageObject(uint32_t pageIndex, const void* key);
  // Objects of a part that no page owns use it: with the interactive form
  // (kDocumentObjects) the group comes before the first page; any other
  // part keeps it from being one later page's own.
  void AddDocumentUse(const void* key, uint32_t part);

  // The dictionary and the hint stream, with the document's next numbers;
  // made by begin-document.
  void MakeObjects();
  WPDFLinearized* Dictionary() const { return dictionary_.get(); }
  WPDFHintStream* HintStream() const { return hintStream_.get(); }

  // What the file's frame refers to.
  struct Frame {
    std::vector<WPDFPage*> pages;  // the page tree's, in order
    const WPDFObject* catalog = nullptr;
    const WPDFObject* info = nullptr;
    const WPDFObject* encrypt = nullptr;  // only when encrypting
    std::string fileID;  // the trailer's /ID value
    bool outlinesFirst = false;  // the file opens with its bookmarks shown
    // The 20-byte cross-reference line of an object, by its final number.
    std::function<std::string(uint32_t number)> xrefLine;
  };

  // Orders and renumbers every object; false when there is no page, since
  // a linearized file begins with its first page.
  bool Order(const Frame& frame);
  // Every object in order, with the first-page cross-reference section
  // and trailer after the dictionary.
  bool WriteBody(WPDFFile* file, const Frame& frame);
  // The main cross-reference section and trailer, then every patch.
  bool WriteEnd(WPDFFile* file, const Frame& frame);

  // The objects in the order made; once ordered, in writing order.
  const std::vector<WPDFObject*>& Objects() const { return objects_; }
  // Object numbers once ordered: the first of the first-page section, its
  // last, and the hint stream's.
  uint32_t FirstPageSectionStart() const { return f0_; }
  uint32_t FirstPageSectionEnd() const { return f1_; }
  // The hint tables: their shape once ordered, their values once written.
  const WPDFHintStream::Tables& Tables() const { return tables_; }

  // Deletes the dictionary and the hint stream and forgets everything.
  void Release();

 private:
  // Keys in the order first added, each once; a page may list thousands.
  struct Keys {
    std::vector<const void*> ordered;
    std::unordered_set<const void*> known;
    void Add(const void* key) {
      if (known.insert(key).second) ordered.push_back(key);
    }
  };
  struct Group {
    const void* key;
    std::vector<WPDFObject*> objects;
    Keys uses;  // the keys of groups begun inside it, and what it used
  };
  enum DocumentUse : uint8_t { kByForm = 1, kByOthers = 2 };
  // Per group: the document uses of it and of the groups that use it.
  std::vector<uint8_t> DocumentUses() const;
  void Join(size_t group, WPDFObject* object);
  void Leave(WPDFObject* object);
  // Groups open now use what the key names.
  void AddToOpenGroups(const void* key);
  // Per page position: the groups it uses, directly or through others.
  std::vector<std::vector<size_t>> PageGroups(const Frame& frame) const;
  bool WriteFirstPageSection(WPDFFile* file, const Frame& frame);

  WPDFFileContext* document_;
  std::vector<WPDFObject*> objects_;
  std::vector<Group> groups_;
  std::unordered_map<const void*, size_t> groupOfKey_;
  std::unordered_map<const WPDFObject*, size_t> groupOfObject_;
  std::vector<size_t> openGroups_;
  std::unordered_map<uint32_t, Keys> pageKeys_;
  std::unordered_map<const void*, uint8_t> documentUses_;
  bool ordered_ = false;
  bool madeAfterOrdering_ = false;

  // Once ordered, parallel to objects_: the page position whose objects an
  // entry counts among, or -1.
  std::vector<int32_t> spanOf_;
  std::vector<const WPDFObject*> firstPageObjects_;
  std::vector<const WPDFObject*> sharedObjects_;
  uint32_t f0_ = 0;
  uint32_t f1_ = 0;
  WPDFHintStream::Tables tables_;

  // Positions the walk and the end record.
  struct Positions {
    uint32_t firstXrefSection = 0;
    uint32_t firstXrefEntries = 0;
    uint32_t prev = 0;
    uint32_t firstPageEnd = 0;
    uint32_t hintOffset = 0;
    uint32_t hintLength = 0;
  } at_;

  // Last, so that they leave the lists above while these still exist.
  std::unique_ptr<WPDFLinearized> dictionary_;
  std::unique_ptr<WPDFHintStream> hintStream_;
};

}  // namespace pympdf
