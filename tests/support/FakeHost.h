#pragma once
// A stand-in host for the tests: a host document whose properties a test
// fills, page callbacks that record what the engine asked for, and a
// progress object that records its calls and can cancel at the k-th.

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "pympdf/IPDFEngine.h"

namespace pympdf::testing {

class FakeHostDocument : public IPDFHostDocument {
 public:
  bool GetProperty(const HostGuid& guid, std::any& value) override {
    const auto it = properties.find(guid);
    if (it == properties.end()) return false;
    value = it->second;
    return true;
  }
  ColorSystem::ColorContext& GetColorContext() override { return colorContext; }

  std::map<HostGuid, std::any> properties;
  ColorSystem::ColorContext colorContext;
};

class RecordingProgress : public IPDFProgress {
 public:
  // cancelAt: the 1-based IsCancelled call that answers true; 0 never.
  explicit RecordingProgress(int cancelAt = 0) : cancelAt_(cancelAt) {}
  void SetProgress(int32_t percent, int32_t) override { percents.push_back(percent); }
  bool IsCancelled() override { return cancelAt_ > 0 && ++calls_ >= cancelAt_; }

  std::vector<int32_t> percents;

 private:
  int cancelAt_;
  int calls_ = 0;
};

// What the engine asked the host for during an export.
struct HostCalls {
  struct Page {
    int32_t page;
    int32_t selected;
    int32_t objectsOnPageOnly;
    int32_t bleed;
  };
  std::vector<Page> drawnPages;
  std::vector<std::pair<int32_t, int32_t>> workCounts;  // page index, flag
  std::vector<std::tuple<int32_t, int32_t, int32_t>> thumbnails;  // page, width, height
  // Called inside the draw-page callback with the port, to draw the page.
  std::function<void(void* port, int32_t page)> drawPage;
  // Called inside the draw-thumbnail callback, to send the thumbnail.
  std::function<void(void* port, int32_t page, int32_t width, int32_t height)> drawThumbnail;
  int32_t workPerPage = 1;
};

// Installs callbacks on the engine that record into calls (the context).
void InstallRecordingCallbacks(IPDFEngine& engine, HostCalls& calls);

}  // namespace pympdf::testing
