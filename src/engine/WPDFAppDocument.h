/*
 * Holds the page count, sizes, names, selection and bounds of an application document as plain
 * values. They come either from the setters, which store what they get unchecked, or from
 * LoadFromHost, which needs SetHost first and overwrites them from the host's properties.
 */
#pragma once

#include "pympdf/IPDFAppDocument.h"

namespace pympdf {

class WPDFAppDocument final : public IPDFAppDocument {
 public:
  void SetHost(IPDFHostDocument* host) override { host_ = host; }
  IPDFHostDocument* GetHost() override { return host_; }
  void SetCurrentPage(int page) override { currentPage_ = page; }
  void SetPageCount(int count) override { pageCount_ = count; }
  int GetPageCount() override { return pageCount_; }
  void SetFirstPage(int page) override { firstPage_ = page; }
  int GetFirstPage() override { return firstPage_; }
  int GetCurrentPage() override { return currentPage_; }
  void SetPageSizes(const std::vector<tagSIZE>& sizes) override { pageSizes_ = sizes; }
  // The reference is to the member itself, so a later SetPageSizes or LoadFromHost changes what
  // the caller sees.
  const std::vector<tagSIZE>& GetPageSizes() override { return pageSizes_; }
  void SetPageNames(const std::vector<std::u16string>& names) override { pageNames_ = names; }
  const std::vector<std::u16string>& GetPageNames() override { return pageNames_; }
  size_t GetSelectedPageCount() override { return selectedPages_.size(); }
  void SetSelectedPages(const std::vector<int>& pages) override { selectedPages_ = pages; }
  const std::vector<int>& GetSelectedPages() override { return selectedPages_; }
  void SetHasSelectedPages(bool value) override { hasSelection_ = value; }
  void SetBoundingRect(const tagRECT& rect) override { boundingRect_ = rect; }
  tagRECT GetBoundingRect() override { return boundingRect_; }
  bool LoadFromHost() override;
  ColorSystem::ColorContext& GetColorContext() override;

  // Answers from the flag alone; SetSelectedPages does not raise it, so a caller that sets pages
  // by hand also calls SetHasSelectedPages.
  bool HasSelectedPages() const { return hasSelection_; }
  static int ReadIntProperty(IPDFHostDocument* host, const HostGuid& guid, int defaultValue);

 private:
  // Borrowed and not deleted here; it has to outlive the calls that read from it.
  IPDFHostDocument* host_ = nullptr;
  int32_t pageCount_ = 0;
  int32_t currentPage_ = 0;
  int32_t firstPage_ = 0;
  std::vector<tagSIZE> pageSizes_;
  std::vector<std::u16string> pageNames_;
  bool hasSelection_ = false;
  std::vector<int> selectedPages_;
  tagRECT boundingRect_;
};

}  // namespace pympdf
