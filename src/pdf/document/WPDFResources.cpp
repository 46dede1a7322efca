/*
 * Collects resources by category and writes them as a resource dictionary and as objects. Each Add
 * method first looks for an equal listed resource, and only a new one goes through Append, which
 * names it and records its use. The category lists hold plain pointers and feed WriteDictionary;
 * owned_ holds the resources that live and die here and feeds WriteObjects. A resource borrowed
 * from a parent is therefore in this dictionary while its objects are left to the parent.
 * Resources must be added before the dictionary is written, since it shows the lists as they
 * stand.
 */
#include "pdf/document/WPDFResources.h"

#include <algorithm>
#include <utility>

#include "pdf/document/WPDFProcSetResource.h"
#include "pdf/document/WPDFPropertyResource.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFDictionaryWriter.h"
#include "pdf/object/WPDFFileContext.h"
#include "pdf/object/WPDFObject.h"

namespace pympdf {

WPDFResources::WPDFResources(WPDFFileContext* document, WPDFResources* parent)
    : parent_(parent), document_(document) {}

WPDFResources::~WPDFResources() {
  // The lists only point into owned_ and the parent's resources.
  owned_.clear();
}

// A linear search within one category; the listed resource's own IsSameKind decides, so each kind
// defines what counts as equal.
WPDFResource* WPDFResources::FindEqual(Category category, const WPDFResource& resource) const {
  for (WPDFResource* listed : Resources(category))
    if (listed->IsSameKind(resource)) return listed;
  return nullptr;
}

// Does no duplicate test of its own: callers run FindEqual first. The resource must already have
// an owner, as only the pointer is stored.
WPDFResource* WPDFResources::Append(Category category, WPDFResource* resource) {
  List(category).push_back(resource);
  // Named before its objects are made, so the name carries the number the
  // main object reserved.
  resource->AssignName();
  // A linearized file's hint tables list what each page uses: the page
  // being exported uses what its collections list, through the group the
  // resource's objects were made in, when they were.
  document_->RecordPageUse(resource->SharedGroupKey());
  return resource;
}

WPDFResource* WPDFResources::AddResource(Category category,
                                         std::unique_ptr<WPDFResource> resource) {
  if (!resource) return nullptr;
  if (WPDFResource* equal = FindEqual(category, *resource)) return equal;
  // Owned before it is listed. When owned_ grows it moves the unique_ptrs and not the resources,
  // so pointers in the lists stay valid.
  owned_.push_back(std::move(resource));
  return Append(category, owned_.back().get());
}

// The other owner must keep the resource alive as long as this collection lists it.
WPDFResource* WPDFResources::AddResource(Category category, WPDFResource& ownedElsewhere) {
  if (WPDFResource* equal = FindEqual(category, ownedElsewhere)) return equal;
  return Append(category, &ownedElsewhere);
}

WPDFResource* WPDFResources::AddCreatedResource(Category category,
                                                std::unique_ptr<WPDFResource> resource,
                                                bool sharedGroup) {
  if (!resource) return nullptr;
  // An equal resource is answered without creating anything. One whose creation failed was taken
  // out again, so a later equal request tries afresh.
  if (WPDFResource* equal = FindEqual(category, *resource)) return equal;
  owned_.push_back(std::move(resource));
  WPDFResource* added = Append(category, owned_.back().get());
  return CreateListed(category, added, sharedGroup) ? added : nullptr;
}

bool WPDFResources::CreateListed(Category category, WPDFResource* resource, bool sharedGroup) {
  const bool grouped = sharedGroup && document_->IsLinearizing();
  // The group's key is the resource pointer, which the default SharedGroupKey also answers, so the
  // page use recorded in Append refers to this group.
  if (grouped) document_->BeginSharedObjectGroup(resource);
  const bool created = resource->CreateObject();
  // Closed before the result is looked at, so a failed creation does not leave the group open for
  // objects made later.
  if (grouped) document_->EndSharedObjectGroup();
  if (!created) RemoveOwned(category, resource);
  return created;
}

void WPDFResources::RemoveOwned(Category category, WPDFResource* resource) {
  // The list entry goes first, because the next line destroys the resource and would leave the
  // entry dangling.
  std::erase(List(category), resource);
  std::erase_if(owned_, [resource](const auto& owned) { return owned.get() == resource; });
}

WPDFResource* WPDFResources::AddDocumentResource(Category category,
                                                 std::unique_ptr<WPDFResource> resource) {
  if (!resource) return nullptr;
  // The request climbs to the collection without a parent, which creates and owns the resource. On
  // the way back each lower collection lists that same pointer. If creation fails, null comes back
  // down and no level lists anything.
  if (parent_ == nullptr) return AddCreatedResource(category, std::move(resource), true);
  WPDFResource* kept = parent_->AddDocumentResource(category, std::move(resource));
  return kept != nullptr ? AddResource(category, *kept) : nullptr;
}

WPDFResource* WPDFResources::AddProcSet(std::u16string_view procSetName) {
  return AddResource(Category::ProcSets,
                     std::make_unique<WPDFProcSetResource>(document_, procSetName));
}

WPDFResource* WPDFResources::AddProperty(WPDFProperty& group) {
  return AddResource(Category::Properties,
                     std::make_unique<WPDFPropertyResource>(document_, group));
}

// An empty category writes nothing and succeeds. Two entries get one space between them, none
// before the first or after the last, and a failed entry ends the loop.
bool WPDFResources::WriteEntries(WPDFFile* file, Category category) {
  bool ok = true;
  bool first = true;
  for (WPDFResource* resource : Resources(category)) {
    if (!first) ok &= file->Write(" ");
    first = false;
    const bool written = resource->WriteEntry(file);
    ok &= written;
    if (!written) break;
  }
  return ok;
}

bool WPDFResources::WriteInlineEntries(WPDFFile* file, std::span<const Category> categories) {
  bool ok = file->Write("<< ");
  // No space is written between two categories, so this relies on the next entry's name starting
  // with a slash, which ends the token before it.
  for (Category c : categories) ok &= WriteEntries(file, c);
  return ok & file->Write(">>");
}

bool WPDFResources::WriteDictionary(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  WPDFDictionaryWriter dictionary(file);
  dictionary.Open();
  if (!Resources(Category::ProcSets).empty()) {
    dictionary.Entry("/ProcSet", [this](WPDFFile* f) {
      return f->Write("[") & WriteEntries(f, Category::ProcSets) & f->Write("]");
    });
  }
  // These three lists share one /XObject entry, as a dictionary may hold a key only once; it is
  // written when at least one of them has a resource.
  const Category xobjects[] = {Category::Images, Category::PostScriptForms, Category::Forms};
  if (std::ranges::any_of(xobjects, [this](Category c) { return !Resources(c).empty(); })) {
    dictionary.Entry("/XObject", [&](WPDFFile* f) { return WriteInlineEntries(f, xobjects); });
  }
  const std::pair<std::string_view, Category> named[] = {{"/Shading", Category::Shadings},
                                                         {"/Pattern", Category::Patterns},
                                                         {"/Font", Category::Fonts},
                                                         {"/ExtGState", Category::ExtGStates},
                                                         {"/ColorSpace", Category::ColorSpaces},
                                                         {"/Properties", Category::Properties}};
  for (const auto& [key, category] : named) {
    // An empty category gets no key at all, so a collection that lists nothing writes an empty
    // dictionary.
    if (Resources(category).empty()) continue;
    // clang 14, which builds the fuzz targets, cannot capture a structured
    // binding: the lambda takes the entry's category by its own name.
    dictionary.Entry(key, [&, &listed = category](WPDFFile* f) {
      return WriteInlineEntries(f, std::span<const Category>(&listed, 1));
    });
  }
  return dictionary.Close();
}

// Runs over owned_ and not the lists, in the order the resources were added.
bool WPDFResources::WriteObjects(WPDFFile* file) {
  for (const auto& resource : owned_)
    if (!resource->WriteObject(file)) return false;
  return true;
}

}  // namespace pympdf
