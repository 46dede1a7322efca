#pragma once
// What an object of the output may ask of the file being written, and no
// more: object numbers and cross-reference entries, the export's settings,
// the encryption in force, the linearized writer's filing, the document's
// resource collection, the pool of data files, the optional-content groups,
// and a content stream for a page. The document writer is the one
// implementation an export has; tests bring a small one of their own.
// Every object holds its context for its whole life, so the context is
// never null and neither are its settings.

#include <cstdint>
#include <memory>
#include <string_view>

#include "pympdf/HostTypes.h"

namespace pympdf {

class IPDFSettings;
class WPDFEncryptor;
class WPDFObject;
class WPDFOptionalContent;
class WPDFResources;
class WPDFStream;
class WPDFTempFilePool;

class WPDFFileContext {
 public:
  virtual ~WPDFFileContext() = default;

  // Every creator of a numbered object takes the next number here.
  virtual uint32_t NextObjectNumber() = 0;
  // An object's line of the cross-reference section, entered when the
  // object is first begun.
  virtual void SetXrefEntry(int32_t number, uint32_t offset, int32_t generation, bool free) = 0;

  virtual const IPDFSettings& Settings() const = 0;

  // Whether strings and streams made now are encrypted, and the standard
  // security handler they encrypt with (null until a run makes it).
  virtual bool IsEncrypting() const = 0;
  virtual WPDFEncryptor* SecurityHandler() const = 0;

  // The Linearize setting: every owner asks before writing what it owns.
  bool IsLinearizing() const;
  // The part of the linearized layout that objects made now belong to.
  virtual uint32_t LinearizationPart() const = 0;
  // The linearized writer's list of every object, in creation order; an
  // object leaves it when it is deleted.
  virtual void FileObject(WPDFObject* object) = 0;
  virtual void UnfileObject(WPDFObject* object) = 0;
  // The objects of a shared-object group are made; later ones are not in it.
  virtual void EndSharedObjectGroup() = 0;
  // A linearized file tells readers which objects each page needs. An
  // object made while a page is exported counts as that page's own without
  // anything more. What several pages may use is made as a shared-object
  // group: BeginSharedObjectGroup (key), make the objects,
  // EndSharedObjectGroup (); key is the address of what the objects serve.
  // Groups nest: a group begun inside another is one the outer group uses.
  // Each use by a page is then one call of RecordPageUse (key), while the
  // page is exported; a collection records every resource it lists itself.
  // A use recorded inside a LinearizationScope is the scope's part's, not
  // the page's (what the interactive form's objects use comes with the
  // form). All of these do nothing unless linearizing.
  virtual void BeginSharedObjectGroup(const void* key) { (void)key; }
  // An object made before its group was begun joins the innermost open one.
  virtual void AddToSharedObjectGroup(WPDFObject* object) { (void)object; }
  virtual void RecordPageUse(const void* key) { (void)key; }
  // The document's own objects refer to the group as well (the catalog
  // lists every layer's group), so that one later page using it does not
  // make it that page's own.
  virtual void RecordDocumentUse(const void* key) { (void)key; }
  // Sets the part of the linearized layout that objects made from now on
  // belong to, and answers the part it replaces; see LinearizationScope.h.
  virtual uint32_t SetLinearizationPart(uint32_t part) {
    (void)part;
    return LinearizationPart();
  }

  // The collection of the resources the whole document shares; null when
  // the file has none.
  virtual WPDFResources* DocumentResources() const = 0;
  // Data files of written streams, for the streams that follow.
  virtual WPDFTempFilePool& TempFiles() = 0;
  // The document's optional-content groups, which its catalog lists.
  virtual WPDFOptionalContent& OptionalContent() = 0;

  // The window the host gave the engine (null allowed): font metrics are
  // read through a device context of it.
  virtual void* HostWindow() const { return nullptr; }

  // A page's content stream, with its data not yet prepared. The
  // content-stream writer lives above the object layer, so the context
  // makes it for the page that owns it.
  virtual std::unique_ptr<WPDFStream> MakeContentStream(uint32_t objectNumber, uint32_t generation,
                                                        WPDFResources* resources,
                                                        const tagRECT& box,
                                                        std::string_view classLabel) = 0;
};

}  // namespace pympdf
