/*
 * Hands the pattern to the owning base under the prefix "/P"; Pattern() can cast back unchecked
 * because the constructor accepts only a WPDFPattern.
 */
#include "graphics/WPDFPatternResource.h"

#include "graphics/WPDFPattern.h"

namespace pympdf {

WPDFPatternResource::WPDFPatternResource(WPDFFileContext* document,
                                         std::unique_ptr<WPDFPattern> pattern)
    : WPDFOwnedObjectResource(document, std::move(pattern), "/P") {}

WPDFPattern* WPDFPatternResource::Pattern() const { return static_cast<WPDFPattern*>(Object()); }

}  // namespace pympdf
