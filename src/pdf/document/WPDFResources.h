#pragma once
// The resource collection of a page, a form-like content stream or the
// document. It shares equal resources, names every resource it lists,
// writes the resource dictionary and owns the resources it created. A
// collection with a parent (the document-level collection) has the parent
// create and own the resources the whole document shares, and only lists
// them, so that they are written once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "pdf/document/WPDFResource.h"

namespace pympdf {

class WPDFFile;
class WPDFFileContext;
class WPDFExtGStateResource;
class WPDFFontResource;
class WPDFHalftone;
class WPDFImage;
class WPDFImageResource;
class WPDFObject;
class WPDFSpotFnResource;
struct ExtGStateValues;
class WPDFProperty;

class WPDFResources {
 public:
  // The category lists, in the collection's order.
  enum class Category : size_t {
    ProcSets,
    Images,
    PostScriptForms,
    Forms,
    Fonts,
    Patterns,
    ExtGStates,
    SpotFunctions,  // halftones refer to them; never in the dictionary
    ColorSpaces,
    Shadings,
    Properties,
  };
  static constexpr size_t kCategoryCount = 11;

  WPDFResources(WPDFFileContext* document, WPDFResources* parent);
  virtual ~WPDFResources();
  WPDFResources(const WPDFResources&) = delete;
  WPDFResources& operator=(const WPDFResources&) = delete;

  // Lists a resource this collection created: the first equal resource
  // already listed wins and the new one is destroyed; a new one is
  // appended, owned and named. Answers the kept resource (none for none).
  WPDFResource* AddResource(Category category, std::unique_ptr<WPDFResource> resource);
  // Lists a resource another collection owns (the parent's, a document
  // default): listed and named like an own one, never destroyed here.
  WPDFResource* AddResource(Category category, WPDFResource& ownedElsewhere);

  // As the own AddResource; a newly listed resource then builds its
  // objects. One that cannot is taken out again and none is answered.
  // sharedGroup: when linearizing, the objects made belong to a shared-object
  // group, which is closed once they are made.
  WPDFResource* AddCreatedResource(Category category, std::unique_ptr<WPDFResource> resource,
                                   bool sharedGroup);
  // For the kinds the whole document shares (graphics states, fonts, spot
  // functions): the top collection creates and owns the resource, every
  // collection on the way lists it.
  WPDFResource* AddDocumentResource(Category category, std::unique_ptr<WPDFResource> resource);

  // Fonts, which the whole document shares: by host face and style, or by
  // the name of a standard font (empty: none). None when the font cannot
  // be made; otherwise this collection and the ones it asked list the
  // procedure set "/Text". The font layer defines these two, since font
  // objects live above this layer.
  // kNone takes the standard font without looking for an installed face:
  // for texts written as single-byte codes, which a face's composite font
  // would show with the wrong glyphs.
  enum class FaceLookup { kInstalled, kNone };
  WPDFFontResource* AddFont(int32_t face, uint32_t style);
  WPDFFontResource* AddFontByName(std::u16string_view baseFontName,
                                  FaceLookup lookup = FaceLookup::kInstalled);

  // Graphics states and spot functions, which the whole document shares:
  // an equal one is used instead (the new one with its halftone is then
  // destroyed). None when it cannot be made. The graphics layer defines
  // these, since their objects live above this layer.
  // A transparency state takes the soft mask it refers to.
  WPDFExtGStateResource* AddExtGState(const ExtGStateValues& values,
                                      std::unique_ptr<WPDFHalftone> halftone,
                                      std::unique_ptr<WPDFObject> softMask = nullptr);
  WPDFSpotFnResource* AddSpotFunction(std::u16string_view spotName);

  // Images, which are never shared: the image's data is finished and
  // parked, the resource owns it, and the procedure set "/ImageC" (colour
  // samples) or "/ImageB" is listed. None, the image destroyed, when its
  // data cannot be finished or parked. The image layer defines it.
  WPDFImageResource* AddImage(std::unique_ptr<WPDFImage> image);

  // "/PDF", "/Text", "/ImageB", "/ImageC"; an equal procedure set is listed once.
  WPDFResource* AddProcSet(std::u16string_view procSetName);
  // The group's property-list entry; the group stays the document's.
  WPDFResource* AddProperty(WPDFProperty& group);

  // The resource dictionary, written inline by its owner.
  bool WriteDictionary(WPDFFile* file);
  // The owner's writing of the resource objects: every owned resource in
  // order, stopping at the first failure.
  bool WriteObjects(WPDFFile* file);

  std::span<WPDFResource* const> Resources(Category category) const {
    return lists_[static_cast<size_t>(category)];
  }
  std::span<const std::unique_ptr<WPDFResource>> OwnedResources() const { return owned_; }
  WPDFResources* Parent() const { return parent_; }
  WPDFFileContext* Document() const { return document_; }

  // The default colour spaces the content writers chose for this
  // collection, in the order of their colour models: each is looked for
  // once; none found leaves the device space in use.
  struct DefaultSpaceSlot {
    WPDFResource* resource = nullptr;
    bool done = false;
  };
  std::array<DefaultSpaceSlot, 4> defaultSpaces{};

 private:
  std::vector<WPDFResource*>& List(Category category) {
    return lists_[static_cast<size_t>(category)];
  }
  WPDFResource* FindEqual(Category category, const WPDFResource& resource) const;
  WPDFResource* Append(Category category, WPDFResource* resource);
  bool CreateListed(Category category, WPDFResource* resource, bool sharedGroup);
  void RemoveOwned(Category category, WPDFResource* resource);
  bool WriteEntries(WPDFFile* file, Category category);
  // "<< ", the entries of the categories in order, ">>": a dictionary
  // written as the value of a resource dictionary's entry.
  bool WriteInlineEntries(WPDFFile* file, std::span<const Category> categories);

  WPDFResources* parent_;
  WPDFFileContext* document_;
  std::vector<std::unique_ptr<WPDFResource>> owned_;
  std::array<std::vector<WPDFResource*>, kCategoryCount> lists_;
};

}  // namespace pympdf
