#pragma once
// A 3D annotation: the page's rectangle that shows the host's 3D data. It
// owns the 3D stream, and the poster form shown until the content is
// activated; it activates on a page's opening and shows the reader's
// toolbar. Its end writes the stream, then the poster.

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "interactive/WPDFAnnot.h"
#include "pympdf/WPDF3DRecord.h"

namespace pympdf {

class WPDF3DStream;
class WPDFContentContext;
class WPDFGroup;

class WPDF3DAnnot : public WPDFAnnot {
 public:
  WPDF3DAnnot(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
              const tagRECT& rect, std::unique_ptr<WPDF3DStream> stream);
  ~WPDF3DAnnot() override;

  bool WriteBody(WPDFFile* file) override;
  bool EndObject(WPDFFile* file) override;

  void SetPoster(std::unique_ptr<WPDFGroup> poster);
  const WPDF3DStream& Stream() const { return *stream_; }
  const WPDFGroup* Poster() const { return poster_.get(); }

 private:
  std::unique_ptr<WPDF3DStream> stream_;
  std::unique_ptr<WPDFGroup> poster_;
  // Keys and values of /3DA, in the order written.
  std::vector<std::pair<std::string_view, std::string_view>> activation_;
};

// The host's 3D object as an annotation on the current page: 0 when it was
// added, 200 without data, 201 when nothing could be added.
int32_t Add3DAnnotation(WPDFContentContext& document, const WPDF3DRecord& record);

}  // namespace pympdf
