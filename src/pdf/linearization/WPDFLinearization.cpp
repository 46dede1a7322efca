/*
 * Arranges a document's objects for a linearized PDF and writes them so that the first page can be
 * read before the rest. While the document is built, objects are filed in creation order and
 * shared ones are gathered in groups, with a record of which pages and document parts use each
 * group. Order then gives every object its place and final number, and fixes the hint tables'
 * size. WriteBody writes the objects in that order and measures them, and WriteEnd adds the main
 * cross-reference section and fills in the values left blank. These three must run in that order.
 */
#include "pdf/linearization/WPDFLinearization.h"

#include <algorithm>
#include <iterator>

#include "pdf/document/WPDFPage.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/object/WPDFFileContext.h"
#include "pdf/object/WPDFObject.h"

namespace pympdf {

namespace {

// Holds the place of the /Prev offset until WriteEnd knows it. A shorter number leaves trailing
// blanks, which PDF readers skip as white space.
constexpr std::string_view kPlaceholder = "          ";
// PDF fixes a cross-reference entry at 20 bytes, so blank lines of this size can later be
// overwritten in place.
constexpr uint32_t kXrefLineSize = 20;
// Where an object goes that is no single page's.
constexpr int32_t kRestPosition = -1;
// Page positions count from 0, so negative values can't collide with them.
constexpr int32_t kSharedPosition = -2;
constexpr int32_t kFormPosition = -3;

// The parts that Order may still change. An object that is no page and has another part keeps the
// one it was given.
bool IsPagePart(uint32_t part) {
  return part == WPDFLinearization::kFirstPage || part == WPDFLinearization::kLaterPage ||
         part == WPDFLinearization::kShared;
}

}  // namespace

WPDFLinearization::WPDFLinearization(WPDFFileContext* document) : document_(document) {}

WPDFLinearization::~WPDFLinearization() { Release(); }

// Destroys the hint stream and the dictionary, which are owned here. The filed objects are held by
// plain pointers and stay alive.
void WPDFLinearization::Release() {
  hintStream_.reset();
  dictionary_.reset();
  objects_.clear();
  groups_.clear();
  groupOfKey_.clear();
  groupOfObject_.clear();
  openGroups_.clear();
  pageKeys_.clear();
  documentUses_.clear();
  spanOf_.clear();
  firstPageObjects_.clear();
  sharedObjects_.clear();
  tables_ = {};
  at_ = {};
  f0_ = f1_ = 0;
  ordered_ = madeAfterOrdering_ = false;
}

// The hint stream's number is provisional: Order replaces it with the one after the first-page
// section.
void WPDFLinearization::MakeObjects() {
  dictionary_ = std::make_unique<WPDFLinearized>(document_, document_->NextObjectNumber());
  hintStream_ = std::make_unique<WPDFHintStream>(document_, document_->NextObjectNumber());
}

// Creation order matters, since Order takes an ungrouped object as belonging to the page object
// filed before it. Inside nested groups the object joins the innermost.
void WPDFLinearization::File(WPDFObject* object) {
  // The order is fixed: an object made now would have no place in it.
  if (ordered_) madeAfterOrdering_ = true;
  objects_.push_back(object);
  if (!openGroups_.empty()) Join(openGroups_.back(), object);
}

void WPDFLinearization::Unfile(WPDFObject* object) {
  // What is deleted early is as a rule what was made last.
  const auto found = std::find(objects_.rbegin(), objects_.rend(), object);
  // Turns the reverse iterator into a forward one to the same element: in A, B, C with B found,
  // the next reverse step is A, whose base is B.
  if (found != objects_.rend()) objects_.erase(std::next(found).base());
  Leave(object);
}

// An object is in one group at a time, so it leaves its old group first, and the last group to
// claim it wins.
void WPDFLinearization::Join(size_t group, WPDFObject* object) {
  Leave(object);
  groups_[group].objects.push_back(object);
  groupOfObject_[object] = group;
  // Provisional: the pages that use the group decide at the end.
  if (object->linearizationPart == kLaterPage) object->linearizationPart = kShared;
}

// The object keeps the part that Join may have set, and an emptied group stays, so the indexes of
// other groups remain valid.
void WPDFLinearization::Leave(WPDFObject* object) {
  const auto found = groupOfObject_.find(object);
  if (found == groupOfObject_.end()) return;
  std::erase(groups_[found->second].objects, object);
  groupOfObject_.erase(found);
}

// The key is noted in every open group, not only the innermost, but a group never lists itself as
// used.
void WPDFLinearization::AddToOpenGroups(const void* key) {
  for (size_t open : openGroups_)
    if (groups_[open].key != key) groups_[open].uses.Add(key);
}

void WPDFLinearization::BeginSharedObjectGroup(const void* key) {
  // What is made inside an open group is what that group uses.
  AddToOpenGroups(key);
  // A known key reopens its group, so objects made at different times can end up together. A new
  // group's index is the size before it is appended.
  auto [found, added] = groupOfKey_.try_emplace(key, groups_.size());
  if (added) groups_.push_back(Group{key, {}, {}});
  openGroups_.push_back(found->second);
}

void WPDFLinearization::AddToSharedObjectGroup(WPDFObject* object) {
  if (object != nullptr && !openGroups_.empty()) Join(openGroups_.back(), object);
}

void WPDFLinearization::EndSharedObjectGroup() {
  if (!openGroups_.empty()) openGroups_.pop_back();
}

// The index counts from 0, while PageNumber counts from 1; PageGroups subtracts one to match them.
void WPDFLinearization::AddPageObject(uint32_t pageIndex, const void* key) {
  pageKeys_[pageIndex].Add(key);
  AddToOpenGroups(key);
}

// The flags accumulate, so a key used by the form and by other objects carries both.
void WPDFLinearization::AddDocumentUse(const void* key, uint32_t part) {
  documentUses_[key] |= part == kDocumentObjects ? kByForm : kByOthers;
  AddToOpenGroups(key);
}

// Spreads the form and other-use flags from the groups used directly to those they use in turn.
// The result has one entry for each group, 0 where no document use reaches it.
std::vector<uint8_t> WPDFLinearization::DocumentUses() const {
  std::vector<uint8_t> uses(groups_.size(), 0);
  std::vector<size_t> pending;
  for (size_t g = 0; g < groups_.size(); ++g) {
    const auto found = documentUses_.find(groups_[g].key);
    if (found != documentUses_.end()) {
      uses[g] = found->second;
      pending.push_back(g);
    }
  }
  // What a group uses the group's users use too.
  while (!pending.empty()) {
    const size_t g = pending.back();
    pending.pop_back();
    for (const void* key : groups_[g].uses.ordered) {
      const auto used = groupOfKey_.find(key);
      // Only a group that gains a flag is visited again, so groups that use each other can't keep
      // the loop running.
      if (used == groupOfKey_.end() || (uses[used->second] | uses[g]) == uses[used->second])
        continue;
      uses[used->second] |= uses[g];
      pending.push_back(used->second);
    }
  }
  return uses;
}

// Lists the groups each page reaches, directly or through other groups, each once and in order of
// first use. Keys are stacked in reverse so that they come off in order: a page using A and B,
// where A uses C, gives A, C, B.
std::vector<std::vector<size_t>> WPDFLinearization::PageGroups(const Frame& frame) const {
  std::vector<std::vector<size_t>> result(frame.pages.size());
  for (size_t position = 0; position < frame.pages.size(); ++position) {
    const auto keys = pageKeys_.find(frame.pages[position]->PageNumber() - 1);
    if (keys == pageKeys_.end()) continue;
    std::vector<bool> seen(groups_.size(), false);
    const auto& ordered = keys->second.ordered;
    std::vector<const void*> pending(ordered.rbegin(), ordered.rend());
    while (!pending.empty()) {
      const auto group = groupOfKey_.find(pending.back());
      pending.pop_back();
      // A key with no group names objects that are no group's.
      if (group == groupOfKey_.end() || seen[group->second]) continue;
      seen[group->second] = true;
      result[position].push_back(group->second);
      const auto& uses = groups_[group->second].uses.ordered;
      pending.insert(pending.end(), uses.rbegin(), uses.rend());
    }
  }
  return result;
}

// Decides the part of each object, sorts the objects into file order, renumbers them and hands the
// resulting counts to the hint stream. It fails without pages or before MakeObjects; afterwards no
// new object may be filed, or WriteBody refuses.
bool WPDFLinearization::Order(const Frame& frame) {
  if (frame.pages.empty() || !hintStream_ || !dictionary_) return false;
  const size_t pageCount = frame.pages.size();
  std::unordered_map<const WPDFObject*, int32_t> positionOfPage;
  for (size_t i = 0; i < pageCount; ++i) positionOfPage[frame.pages[i]] = static_cast<int32_t>(i);

  // The pages that use each group.
  const std::vector<std::vector<size_t>> pageGroups = PageGroups(frame);
  // Each page lists a group at most once, so more than one entry here means that different pages
  // use it.
  std::vector<std::vector<int32_t>> users(groups_.size());
  for (size_t position = 0; position < pageCount; ++position)
    for (size_t group : pageGroups[position])
      users[group].push_back(static_cast<int32_t>(position));
  const std::vector<uint8_t> documentUses = DocumentUses();

  // Each object's page, in the order made: a page's objects follow it.
  std::unordered_map<const WPDFObject*, int32_t> pageOf;
  // The position of the page object last seen. It is -1 before the first page and after a page
  // that is not in the frame, which sends the objects that follow to the rest.
  int32_t creator = -1;
  for (WPDFObject* object : objects_) {
    if (const auto* page = dynamic_cast<const WPDFPage*>(object)) {
      const auto found = positionOfPage.find(page);
      creator = found != positionOfPage.end() ? found->second : -1;
      pageOf[object] = creator;
    } else if (IsPagePart(object->linearizationPart)) {
      // Stays in force for an object without a group, and for one whose group nobody is recorded
      // as using.
      int32_t position = creator;
      const auto group = groupOfObject_.find(object);
      if (group != groupOfObject_.end()) {
        // Without document uses, a group used by pages 0 and 4 goes to page 0, one used by 2 and 4
        // to the shared part, and one used by 4 alone to page 4, even if its objects were made
        // during page 1.
        const auto& by = users[group->second];
        const uint8_t document = documentUses[group->second];
        // In the order readers decide it: what the form uses comes with the
        // form; what the first page uses, with the first page; what other
        // objects use as well is no single page's.
        if (document & kByForm) position = kFormPosition;
        else if (std::find(by.begin(), by.end(), 0) != by.end()) position = 0;
        else if (by.size() > 1) position = kSharedPosition;
        else if (document & kByOthers) position = kRestPosition;
        else if (by.size() == 1) position = by.front();
      }
      pageOf[object] = position;
    } else {
      continue;
    }
    const int32_t position = pageOf[object];
    object->linearizationPart = position == 0                 ? kFirstPage
                                : position > 0                ? kLaterPage
                                : position == kSharedPosition ? kShared
                                : position == kFormPosition   ? kDocumentObjects
                                                              : kRest;
  }

  // Within a part, objects keep the order of their numbers, and equal
  // numbers the order made.
  std::vector<WPDFObject*> sorted = objects_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const WPDFObject* a, const WPDFObject* b) {
    return a->ObjectNumber() < b->ObjectNumber();
  });
  // Each page's objects, its page object first.
  std::vector<std::vector<WPDFObject*>> byPage(pageCount);
  // The page object leads its list whatever its number is, and the loop below skips it so that it
  // isn't placed twice.
  for (size_t i = 0; i < pageCount; ++i) byPage[i].push_back(frame.pages[i]);
  for (WPDFObject* object : sorted) {
    const auto found = pageOf.find(object);
    if (found != pageOf.end() && found->second >= 0 && IsPagePart(object->linearizationPart) &&
        object != frame.pages[found->second])
      byPage[found->second].push_back(object);
  }
  const auto pageObjects = [&](int32_t position, std::vector<WPDFObject*>& out) {
    out.insert(out.end(), byPage[position].begin(), byPage[position].end());
  };
  const auto ofPart = [&](uint32_t part, std::vector<WPDFObject*>& out) {
    for (WPDFObject* object : sorted)
      if (object->linearizationPart == part) out.push_back(object);
  };

  // The order of these calls is the order in the file. The dictionary's part must lead, because
  // WriteBody puts the first-page cross-reference section right after the first object.
  std::vector<WPDFObject*> first, rest;
  ofPart(kDictionary, first);
  ofPart(kCatalog, first);
  ofPart(kDocumentObjects, first);
  const size_t firstPageAt = first.size();
  pageObjects(0, first);
  // Taken before any bookmarks are appended, so those get no entry in the shared object table.
  firstPageObjects_.assign(first.begin() + static_cast<std::ptrdiff_t>(firstPageAt), first.end());
  if (frame.outlinesFirst) ofPart(kOutlines, first);
  // Where each later page begins in rest. Entry 0 is unused, since the first page lies in the
  // other list.
  std::vector<size_t> pageStarts(pageCount, 0);
  for (size_t position = 1; position < pageCount; ++position) {
    pageStarts[position] = rest.size();
    pageObjects(static_cast<int32_t>(position), rest);
  }
  const size_t sharedAt = rest.size();
  ofPart(kShared, rest);
  sharedObjects_.assign(rest.begin() + static_cast<std::ptrdiff_t>(sharedAt), rest.end());
  ofPart(kNamedDestinations, rest);
  if (!frame.outlinesFirst) ofPart(kOutlines, rest);
  // Picks up objects whose part was not appended above. The hint stream is left out because it is
  // inserted separately, just before the first page.
  for (WPDFObject* object : sorted) {
    const uint32_t part = object->linearizationPart;
    const bool placed = part == kDictionary || part == kCatalog || part == kDocumentObjects ||
                        IsPagePart(part) || part == kOutlines || part == kNamedDestinations ||
                        part == kHintStream;
    if (!placed) rest.push_back(object);
  }

  // The rest is numbered first, then the first-page section, then the
  // hint stream.
  uint32_t number = 0;
  for (WPDFObject* object : rest) object->SetObjectNumber(++number);
  // With five objects in the rest and three in the first section, the rest gets 1 to 5, f0_ is 6,
  // the first section gets 6 to 8, f1_ is 8 and the hint stream gets 9.
  f0_ = number + 1;
  for (WPDFObject* object : first) object->SetObjectNumber(++number);
  f1_ = number;
  hintStream_->SetObjectNumber(f1_ + 1);

  // The writing order, with the page spans the hint tables describe.
  objects_.clear();
  // Runs parallel to objects_: the page position whose length includes the object, or -1 for none.
  spanOf_.clear();
  const auto append = [&](WPDFObject* object, int32_t span) {
    objects_.push_back(object);
    spanOf_.push_back(span);
  };
  for (size_t i = 0; i < first.size(); ++i) {
    // This index is always reached, since the first page has at least its page object.
    if (i == firstPageAt) append(hintStream_.get(), -1);
    // With the bookmarks shown at once, they are read with the first page.
    append(first[i], i >= firstPageAt ? 0 : -1);
  }
  for (size_t i = 0; i < rest.size(); ++i) {
    int32_t span = -1;
    if (i < sharedAt) {
      // Finds the last page that starts at or before i. With starts 0, 0, 4, 7 and i = 5, the
      // first larger start is 7 at index 3, so the object belongs to page 2.
      const auto next = std::upper_bound(pageStarts.begin() + 1, pageStarts.end(), i);
      span = static_cast<int32_t>(next - pageStarts.begin()) - 1;
    }
    append(rest[i], span);
  }

  // The hint tables' shape: identifiers number the first page's objects,
  // then the shared ones.
  std::unordered_map<const WPDFObject*, uint32_t> identifier;
  // With three first-page and two shared objects, the identifiers are 0 to 2 and 3 to 4. WriteBody
  // must fill objectLengths in the same order.
  for (const WPDFObject* object : firstPageObjects_)
    identifier.emplace(object, static_cast<uint32_t>(identifier.size()));
  for (const WPDFObject* object : sharedObjects_)
    identifier.emplace(object, static_cast<uint32_t>(identifier.size()));
  tables_ = {};
  tables_.pages.resize(pageCount);
  for (size_t i = 0; i < objects_.size(); ++i)
    if (spanOf_[i] >= 0) ++tables_.pages[spanOf_[i]].objectCount;
  // Only objects with an identifier are listed; those of a group that went to a single later page
  // or to the rest have none. The first page is skipped because its objects come with it.
  for (size_t position = 1; position < pageCount; ++position) {
    auto& shared = tables_.pages[position].shared;
    std::unordered_set<uint32_t> listed;
    for (size_t group : pageGroups[position]) {
      for (const WPDFObject* object : groups_[group].objects) {
        const auto found = identifier.find(object);
        if (found != identifier.end() && listed.insert(found->second).second)
          shared.push_back(found->second);
      }
    }
  }
  tables_.firstPageObjects = static_cast<uint32_t>(firstPageObjects_.size());
  tables_.objectLengths.assign(identifier.size(), 0);
  const auto outlines = std::count_if(objects_.begin(), objects_.end(), [](const WPDFObject* o) {
    return o->linearizationPart == kOutlines;
  });
  if (outlines > 0)
    tables_.outline = WPDFHintStream::Outline{0, 0, static_cast<uint32_t>(outlines), 0};
  // The counts are final here although lengths and offsets are still zero, which is enough to fix
  // how many bytes to reserve.
  hintStream_->SetShape(tables_);
  dictionary_->SetPages(frame.pages.front()->ObjectNumber(), static_cast<uint32_t>(pageCount));
  ordered_ = true;
  return true;
}

bool WPDFLinearization::WriteFirstPageSection(WPDFFile* file, const Frame& frame) {
  // Covers f0_ up to the hint stream's f1_ + 1: with f0_ = 6 and f1_ = 8 that makes four entries,
  // 6 to 9.
  const uint32_t count = f1_ + 1 - f0_ + 1;
  bool ok = file->GetPosition(at_.firstXrefSection);
  ok &= file->Write("xref\r\n");
  ok &= file->Printf("%i %i\r\n", f0_, count);
  ok &= file->GetPosition(at_.firstXrefEntries);
  // Later offsets aren't known yet, so the entries are reserved as blanks and WriteEnd writes over
  // them.
  const std::string blanks(kXrefLineSize, ' ');
  for (uint32_t i = 0; i < count && ok; ++i) ok &= file->Write(blanks);
  ok &= file->Write("trailer\r\n");
  WPDFDictionaryWriter trailer(file);
  // One more than the highest number in the file, which is the hint stream's f1_ + 1.
  trailer.Open().Integer("/Size", f1_ + 2);
  if (frame.catalog != nullptr) trailer.Reference("/Root", *frame.catalog);
  if (frame.info != nullptr) trailer.Reference("/Info", *frame.info);
  // Notes the position just before the blanks, so that WriteEnd can put the main section's offset
  // there.
  trailer.Entry("/Prev",
                [this](WPDFFile* f) { return f->GetPosition(at_.prev) & f->Write(kPlaceholder); });
  if (frame.encrypt != nullptr) trailer.Reference("/Encrypt", *frame.encrypt);
  if (!frame.fileID.empty()) trailer.Entry("/ID", frame.fileID);
  ok &= trailer.Close();
  // The zero is only a filler: the startxref at the end of the file gives the real offset.
  ok &= file->Printf("startxref\r\n%i\r\n", 0);
  ok &= file->Printf("%%%%EOF");
  ok &= file->Write("\r\n");
  return ok;
}

// Writes every object in the fixed order, then works out where each one lies and how long it is.
// The hint table values filled in here are what WriteEnd writes. An object filed after Order, even
// during this walk, makes it fail and latches the error on the file.
bool WPDFLinearization::WriteBody(WPDFFile* file, const Frame& frame) {
  if (!ordered_ || madeAfterOrdering_ || !WPDFFile::IsSound(file)) {
    if (file != nullptr) file->LatchError();
    return false;
  }
  bool ok = hintStream_->ReserveData();
  std::vector<uint32_t> offsets(objects_.size(), 0);
  std::vector<uint32_t> ends(objects_.size(), 0);
  const std::vector<WPDFObject*> order = objects_;  // a writer must not move the list
  // Where each step of the walk ended: an object ends at the next
  // object's start or at the end of the step that wrote it.
  std::vector<uint32_t> boundaries;
  for (size_t i = 0; i < order.size() && ok; ++i) {
    WPDFObject* object = order[i];
    ok &= file->GetPosition(offsets[i]);
    // An owner may already have written this object during its own step; it must not go out twice.
    if (!object->IsWritten()) ok &= object->WriteIndirectObject(file);
    ok &= file->GetPosition(ends[i]);
    boundaries.push_back(ends[i]);
    if (i == 0) ok &= WriteFirstPageSection(file, frame);
    // The first section's last object has number f1_, so its end is where the first page's data
    // stop.
    if (object->ObjectNumber() == f1_) at_.firstPageEnd = ends[i];
  }
  if (!ok || madeAfterOrdering_) {
    file->LatchError();
    return false;
  }
  // Some owners write an object of theirs right after their own even here
  // (a font's CID set): every object is measured where it lies.
  for (const WPDFObject* object : order)
    if (object->FileOffset() >= 0)
      boundaries.push_back(static_cast<uint32_t>(object->FileOffset()));
  std::sort(boundaries.begin(), boundaries.end());
  for (size_t i = 0; i < order.size(); ++i) {
    WPDFObject* object = order[i];
    // An object that was never written has no place in the file and counts with length 0.
    if (object->FileOffset() < 0) {
      object->writtenLength = 0;
      continue;
    }
    offsets[i] = static_cast<uint32_t>(object->FileOffset());
    // The end is the next boundary after the start. If A starts at 100, writes B at 180 within its
    // own step and that step ends at 230, A gets 80 bytes and B gets 50.
    const auto next = std::upper_bound(boundaries.begin(), boundaries.end(), offsets[i]);
    ends[i] = next != boundaries.end() ? *next : offsets[i];
    object->writtenLength = ends[i] - offsets[i];
  }

  // The tables' values, from where everything went.
  for (size_t i = 0; i < order.size(); ++i) {
    const WPDFObject* object = order[i];
    if (object == hintStream_.get()) {
      at_.hintOffset = offsets[i];
      at_.hintLength = ends[i] - offsets[i];
    }
    const int32_t span = spanOf_[i];
    if (span < 0) continue;
    WPDFHintStream::Page& page = tables_.pages[span];
    const WPDFPage* owner = frame.pages[span];
    // The page object comes first in its span, so the sum starts afresh here and the page's other
    // objects add to it.
    if (object == owner) {
      page.length = 0;
      if (span == 0) tables_.firstPageOffset = offsets[i];
    }
    page.length += ends[i] - offsets[i];
    if (object == owner->ContentStream()) page.contentLength = ends[i] - offsets[i];
  }
  std::unordered_map<const WPDFObject*, size_t> indexOf;
  for (size_t i = 0; i < order.size(); ++i) indexOf[order[i]] = i;
  size_t entry = 0;
  for (const auto* list : {&firstPageObjects_, &sharedObjects_})
    for (const WPDFObject* object : *list) tables_.objectLengths[entry++] = object->writtenLength;
  // Without shared objects both fields stay 0.
  if (!sharedObjects_.empty()) {
    tables_.firstSharedObject = sharedObjects_.front()->ObjectNumber();
    tables_.firstSharedOffset = offsets[indexOf[sharedObjects_.front()]];
  }
  if (tables_.outline) {
    // The outline root comes first, its items after it, all together.
    for (size_t i = 0; i < order.size(); ++i) {
      if (order[i]->linearizationPart != kOutlines) continue;
      WPDFHintStream::Outline& outline = *tables_.outline;
      // Object numbers start at 1, so 0 means that no bookmark object has been met yet.
      if (outline.firstObject == 0) {
        outline.firstObject = order[i]->ObjectNumber();
        outline.offset = offsets[i];
      }
      // Ends up reaching from the start of the root to the end of the last item.
      outline.length = ends[i] - outline.offset;
    }
  }
  return true;
}

// Writes the main cross-reference section and its trailer, then goes back to fill in what was left
// open. It needs the positions and tables that WriteBody collected.
bool WPDFLinearization::WriteEnd(WPDFFile* file, const Frame& frame) {
  if (!ordered_ || !WPDFFile::IsSound(file)) return false;
  // The main section lists the objects before the first page's.
  uint32_t mainXref = 0, mainEntries = 0;
  bool ok = file->GetPosition(mainXref);
  ok &= file->Write("xref\r\n");
  // Entries 0 to f0_ - 1: the free entry 0 and the objects of the rest.
  ok &= file->Printf("%i %i\r\n", 0, f0_);
  ok &= file->GetPosition(mainEntries);
  for (uint32_t number = 0; number < f0_ && ok; ++number) ok &= file->Write(frame.xrefLine(number));
  ok &= file->Write("trailer\r\n");
  WPDFDictionaryWriter trailer(file);
  trailer.Open().Integer("/Size", f0_);
  if (!frame.fileID.empty()) trailer.Entry("/ID", frame.fileID);
  ok &= trailer.Close();
  // Points to the first-page section near the start, from which /Prev leads readers to the main
  // section.
  ok &= file->Printf("startxref\r\n%i\r\n", at_.firstXrefSection);
  ok &= file->Printf("%%%%EOF");
  uint32_t fileLength = 0;
  // Must be read after the last byte is written. What follows replaces reserved bytes, so the
  // length stays right.
  ok &= file->GetPosition(fileLength);

  ok &= dictionary_->Patch(
      file, {fileLength, at_.hintOffset, at_.hintLength, at_.firstPageEnd, mainEntries});
  ok &= hintStream_->WriteHintTables(file, tables_);
  // The first page's lines, by their final numbers, over the blanks.
  ok &= file->Seek(at_.firstXrefEntries, 0);
  for (uint32_t number = f0_; number <= f1_ + 1 && ok; ++number)
    ok &= file->Write(frame.xrefLine(number));
  // The blanks the number doesn't cover remain after it.
  ok &= file->Seek(at_.prev, 0) && file->Printf("%i", mainXref);
  // Returns to the end, so that a later write doesn't land in the middle of the file.
  ok &= file->Seek(0, 2);
  return ok;
}

}  // namespace pympdf
