#pragma once
// The document's default colour spaces as the content writers ask for
// them: the ICC-based spaces of RGB, CMYK and gray (only when the export
// embeds colour profiles) and the Lab space. Each is made once per
// document, owned and written by the document's collection (or, without
// one, by the first collection that asks); every collection that asks
// lists that resource under its name. A collection asks
// once per model: what it got the first time (possibly nothing, when no
// usable profile was found) is its answer from then on.

#include "graphics/WPDFContentContext.h"
#include "graphics/color/WPDFColorSpaceResource.h"
#include "pdf/document/WPDFResources.h"

namespace pympdf {

class WPDFDefaultColorSpaces {
 public:
  // The document's resource of the kind, listed in collection; made when
  // the document has none yet. Null when it cannot be made.
  static WPDFColorSpaceResource* Add(WPDFResources& collection, WPDFContentContext& document,
                                     DefaultColorSpace kind);
  // The collection's default space of the kind, looked for on the first
  // call only; null means the device space.
  static WPDFColorSpaceResource* Ensure(WPDFResources& collection, WPDFContentContext& document,
                                        DefaultColorSpace kind);
};

}  // namespace pympdf
