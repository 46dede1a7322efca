#pragma once
// The host's description of one document to export: pages, sizes, names,
// selection and the host document behind it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pympdf/Export.h"
#include "pympdf/HostTypes.h"
#include "pympdf/IPDFHostDocument.h"

namespace pympdf {

// The host document properties LoadFromHost reads, with the value type each
// must hold in the std::any: int, int, int, std::vector<int>,
// std::vector<std::u16string>, std::vector<tagSIZE>, tagRECT.
namespace HostProperty {
inline constexpr HostGuid PageCount = {0xf4, 0xf6, 0x8f, 0xea, 0xa9, 0x78, 0x84, 0x84,
                                       0x47, 0x49, 0xa8, 0x12, 0x83, 0xe4, 0xd0, 0x76};
inline constexpr HostGuid FirstPage = {0x60, 0x10, 0x6c, 0xb0, 0x21, 0xb7, 0x86, 0x4e,
                                       0x42, 0x1c, 0x1f, 0xbc, 0xa6, 0x38, 0xe3, 0xb2};
inline constexpr HostGuid CurrentPage = {0xa8, 0xba, 0x9f, 0x36, 0x98, 0x11, 0x87, 0x52,
                                         0x49, 0xbc, 0x60, 0x77, 0x6a, 0xa5, 0xd9, 0xe4};
inline constexpr HostGuid SelectedPages = {0x1f, 0xc5, 0xef, 0xc8, 0x22, 0x59, 0x87, 0xe0,
                                           0x45, 0x1c, 0xc3, 0x94, 0x3f, 0x32, 0xfe, 0x15};
inline constexpr HostGuid PageNames = {0x1e, 0xbf, 0x9f, 0xc5, 0xdf, 0x0f, 0x89, 0x60,
                                       0x47, 0xe9, 0x55, 0x6e, 0x07, 0x85, 0x88, 0x11};
inline constexpr HostGuid PageSizes = {0xfc, 0x98, 0x94, 0xd6, 0x60, 0x70, 0xa7, 0xaa,
                                       0x4d, 0x86, 0x61, 0x3f, 0x76, 0x8d, 0xf6, 0x23};
inline constexpr HostGuid BoundingRect = {0xfc, 0xb0, 0x52, 0x65, 0x65, 0x14, 0x3c, 0x41,
                                          0xbd, 0x6c, 0x22, 0x78, 0x9a, 0x20, 0x87, 0x73};
}  // namespace HostProperty

class PYMPDF_API IPDFAppDocument {
 public:
  virtual ~IPDFAppDocument() = default;
  virtual void SetHost(IPDFHostDocument* host) = 0;
  virtual IPDFHostDocument* GetHost() = 0;
  virtual void SetCurrentPage(int page) = 0;
  virtual void SetPageCount(int count) = 0;
  virtual int GetPageCount() = 0;
  virtual void SetFirstPage(int page) = 0;
  virtual int GetFirstPage() = 0;
  virtual int GetCurrentPage() = 0;
  virtual void SetPageSizes(const std::vector<tagSIZE>& sizes) = 0;
  virtual const std::vector<tagSIZE>& GetPageSizes() = 0;
  virtual void SetPageNames(const std::vector<std::u16string>& names) = 0;
  virtual const std::vector<std::u16string>& GetPageNames() = 0;
  virtual size_t GetSelectedPageCount() = 0;
  virtual void SetSelectedPages(const std::vector<int>& pages) = 0;
  virtual const std::vector<int>& GetSelectedPages() = 0;
  virtual void SetHasSelectedPages(bool value) = 0;
  virtual void SetBoundingRect(const tagRECT& rect) = 0;
  virtual tagRECT GetBoundingRect() = 0;
  // Reads every value from the host document's properties. False without a
  // host document; a property of the wrong type throws std::bad_cast.
  virtual bool LoadFromHost() = 0;
  // The host document's colour context. Throws std::logic_error when no host
  // document is set, since there is then nothing to give.
  virtual ColorSystem::ColorContext& GetColorContext() = 0;
};

}  // namespace pympdf
