#pragma once
// The 3D stream of a 3D annotation: the host's U3D or PRC bytes unchanged,
// always Flate-compressed whatever the export's settings, and the list of
// views whose first is the default. The views are written after the
// stream. The host's data is copied in blocks, so data of any size never
// sits whole in memory, and a host stream that cannot give all the bytes it
// claims fails the copy.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "pdf/object/WPDFStream.h"
#include "pympdf/IPDFDataStream.h"

namespace pympdf {

class WPDF3DView;

// The kinds of 3D data the export writes; the host names them in any case.
enum class ThreeDDataKind : uint8_t { kNone, kU3D, kPRC };
ThreeDDataKind DataKindOfName(const char16_t* name);

class WPDF3DStream : public WPDFStream {
 public:
  WPDF3DStream(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
               ThreeDDataKind kind);
  ~WPDF3DStream() override;

  bool WriteBody(WPDFFile* file) override;
  bool EndObject(WPDFFile* file) override;

  // The whole host stream from its start; false when it is 4 GiB or more,
  // cannot be read, ends early, or the data cannot be kept.
  bool LoadData(IPDFDataStream& data);
  // A new view, numbered next.
  WPDF3DView* AddView(std::u16string_view name);

  const std::vector<std::unique_ptr<WPDF3DView>>& Views() const { return views_; }

 private:
  ThreeDDataKind kind_;
  std::vector<std::unique_ptr<WPDF3DView>> views_;
};

}  // namespace pympdf
