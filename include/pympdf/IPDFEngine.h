#pragma once
// The engine: the object through which a host drives the library. A host
// obtains one, starts the host services, hands over callbacks, texts and
// application documents, fills the settings and runs exports one after the
// other.
//
// Threads: an engine and what it hands out (its settings, its application
// documents, the port during an export) are used from one thread at a time;
// the host's callbacks run on the thread that called Export. Engines on
// different threads are independent: each may export while the others do,
// since an export keeps its working state in its own objects and the host
// services the engines start share only a reference count that is safe to
// change from any thread.

#include <cstdint>
#include <memory>
#include <string>

#include "pympdf/Export.h"
#include "pympdf/IPDFAppDocument.h"
#include "pympdf/IPDFHostDocument.h"
#include "pympdf/IPDFProgress.h"

namespace pympdf {

class IPDFSettings;

// The host's render callbacks and values, handed back unchanged. The host
// allocates the block with new; the engine owns it once set and deletes it.
struct WPDFHostCallbacks {
  using RenderCallback = int32_t (*)(void* port, void* data, void* context);
  RenderCallback callback0 = nullptr;
  RenderCallback callback1 = nullptr;
  RenderCallback callback2 = nullptr;
  void* value3 = nullptr;
  void* value4 = nullptr;
  void* context = nullptr;
};

class PYMPDF_API IPDFEngine {
 public:
  // The host draws the page through the port during the call.
  using DrawPageCallback = int32_t (*)(void* context, IPDFHostDocument* host, void* port,
                                       int32_t page, int32_t selected, int32_t objectsOnPageOnly,
                                       int32_t bleed);
  // The host answers by sending the thumbnail raster through the port.
  using DrawThumbnailCallback = int32_t (*)(void* context, IPDFHostDocument* host, void* port,
                                            int32_t page, int32_t kind, int32_t width,
                                            int32_t height);
  // The number of work units drawing the page will report.
  using CountPageWorkCallback = int32_t (*)(void* context, IPDFHostDocument* host,
                                            int32_t pageIndex, int32_t selected);

  // A new engine on every call, each with its own settings object.
  static std::shared_ptr<IPDFEngine> GetInstance();

  virtual ~IPDFEngine() = default;
  // Starts the font manager, interprocess services and graphics-device
  // layer; true only when all three started.
  virtual bool Initialize() = 0;
  virtual void SetHost(void* host) = 0;
  virtual void SetHostValue(uint32_t value) = 0;
  virtual void SetDrawPageCallback(DrawPageCallback callback) = 0;
  virtual void SetDrawThumbnailCallback(DrawThumbnailCallback callback) = 0;
  virtual void SetCountPageWorkCallback(CountPageWorkCallback callback) = 0;
  // Ownership of the block passes to the engine.
  virtual void SetHostCallbacks(WPDFHostCallbacks* callbacks) = 0;
  virtual void SetCallbackContext(void* context) = 0;
  virtual std::u16string GetTitle() = 0;
  virtual void SetTitle(const char16_t* title) = 0;
  virtual std::u16string GetCreator() = 0;
  virtual void SetCreator(const char16_t* creator) = 0;
  virtual std::shared_ptr<IPDFAppDocument> CreateAppDocument() = 0;
  virtual std::shared_ptr<IPDFSettings> GetSettings() = 0;
  // True when the file was written or the user cancelled; false when the
  // export failed. progress may be null.
  virtual bool Export(IPDFProgress* progress) = 0;
};

}  // namespace pympdf
