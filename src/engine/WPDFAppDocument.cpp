/*
 * Fills the page description from the properties a host document publishes, each looked up by GUID
 * and checked for its exact type. The page count decides the path: below 1 a single default page
 * is set up, otherwise every other property is read in turn. Members are assigned as they are
 * read, so a type mismatch that throws midway leaves the earlier ones already replaced.
 */
#include "engine/WPDFAppDocument.h"

#include <stdexcept>
#include <typeinfo>

namespace pympdf {

namespace {

// An absent property gives the empty value; a present one must hold T.
template <typename T>
T ReadProperty(IPDFHostDocument* host, const HostGuid& guid) {
  std::any value;
  if (!host->GetProperty(guid, value)) return T{};
  if (value.type() != typeid(T)) throw std::bad_cast();
  return std::any_cast<T>(value);
}

}  // namespace

int WPDFAppDocument::ReadIntProperty(IPDFHostDocument* host, const HostGuid& guid,
                                     int defaultValue) {
  std::any value;
  if (host == nullptr || !host->GetProperty(guid, value)) return defaultValue;
  // An any left empty has type void, so it throws as well, even though the host answered true.
  if (value.type() != typeid(int)) throw std::bad_cast();
  return std::any_cast<int>(value);
}

bool WPDFAppDocument::LoadFromHost() {
  if (host_ == nullptr) return false;
  const int count = ReadIntProperty(host_, HostProperty::PageCount, 0);
  if (count < 1) {
    // A document that tells nothing is one US Letter page.
    pageCount_ = firstPage_ = currentPage_ = 1;
    hasSelection_ = false;
    // Sizes are in ten-thousandths of a millimetre: 2159000 is 215.9 mm, or 8.5 inches, and
    // 2794000 is 11 inches.
    pageSizes_ = {tagSIZE{2159000, 2794000}};
    pageNames_ = {u"Page 1"};
    return true;
  }
  pageCount_ = count;
  firstPage_ = ReadIntProperty(host_, HostProperty::FirstPage, 0);
  currentPage_ = ReadIntProperty(host_, HostProperty::CurrentPage, 0);
  auto selection = ReadProperty<std::vector<int>>(host_, HostProperty::SelectedPages);
  if (selection.empty()) {
    hasSelection_ = false;
  } else {
    selectedPages_ = std::move(selection);
    hasSelection_ = true;
  }
  pageNames_ = ReadProperty<std::vector<std::u16string>>(host_, HostProperty::PageNames);
  pageSizes_ = ReadProperty<std::vector<tagSIZE>>(host_, HostProperty::PageSizes);
  boundingRect_ = ReadProperty<tagRECT>(host_, HostProperty::BoundingRect);
  return true;
}

ColorSystem::ColorContext& WPDFAppDocument::GetColorContext() {
  // The result is a reference, so a null host cannot be reported through it as LoadFromHost does
  // with false.
  if (host_ == nullptr) throw std::logic_error("application document has no host document");
  return host_->GetColorContext();
}

}  // namespace pympdf
