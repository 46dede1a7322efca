#include "threed/WPDF3DAnnot.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "graphics/WPDFContentContext.h"
#include "graphics/WPDFGroup.h"
#include "host/port/ZuvMath.h"
#include "host/text/CodePage.h"
#include "host/text/ZuvString.h"
#include "pdf/document/WPDFPage.h"
#include "pdf/file/WPDFFile.h"
#include "pdf/syntax/PrintfFormat.h"
#include "prc/io/talvo_stream.h"
#include "prc/pdf/ExtractViews.h"
#include "pympdf/EscapeCodes.h"
#include "threed/WPDF3DStream.h"
#include "threed/WPDF3DView.h"

namespace pympdf {

WPDF3DAnnot::WPDF3DAnnot(WPDFFileContext* document, uint32_t objectNumber, uint32_t generation,
                         const tagRECT& rect, std::unique_ptr<WPDF3DStream> stream)
    : WPDFAnnot(document, objectNumber, generation, rect, "WPDF3DAnnot"),
      stream_(std::move(stream)),
      activation_{
          {"/D ", "/PI"}, {"/A ", "/PV"}, {"/AIS ", "/I"}, {"/DIS ", "/I"}, {"/TB ", "true"}} {}

WPDF3DAnnot::~WPDF3DAnnot() = default;

void WPDF3DAnnot::SetPoster(std::unique_ptr<WPDFGroup> poster) { poster_ = std::move(poster); }

bool WPDF3DAnnot::WriteBody(WPDFFile* file) {
  if (poster_)
    normalAppearance =
        ZuvPlatform::Widen(FormatText("%i %i R", poster_->ObjectNumber(), poster_->Generation()));
  if (!WPDFAnnot::WriteBody(file)) return false;
  file->Write("/Subtype /3D\r\n");
  file->Write("/3DD ");
  stream_->WriteReference(file);
  if (!activation_.empty()) {
    file->Write("/3DA << ");
    for (const auto& [key, value] : activation_) {
      file->Write(key);
      file->Write(value);
    }
    file->Write(">>");
  }
  return true;
}

bool WPDF3DAnnot::EndObject(WPDFFile* file) {
  if (!EndDictionaryObject(file)) return false;
  if (Document()->IsLinearizing()) return true;
  WriteOwned(file, stream_);
  WriteOwned(file, poster_);
  return true;
}

namespace {

// Host units to whole points from the page's origin, in 64 bits so that
// no pair of host values overflows.
int32_t PointsFrom(int32_t value, int32_t origin) {
  const int64_t difference = static_cast<int64_t>(value) - origin;
  return static_cast<int32_t>(std::trunc(ZuvMath::ToPoints(static_cast<double>(difference))));
}

// A value that is not a finite number has no PDF spelling.
bool IsWritable(const WPDF3DCameraEntry& entry) {
  const double values[] = {entry.position[0],  entry.position[1],   entry.position[2],
                           entry.axis[0],      entry.axis[1],       entry.axis[2],
                           entry.angle,        entry.distance,      entry.fieldOfView,
                           entry.extent,       entry.background[0], entry.background[1],
                           entry.background[2]};
  for (double value : values)
    if (!std::isfinite(value)) return false;
  return true;
}

std::u16string EntryName(const WPDF3DCameraEntry& entry) {
  return entry.name != nullptr ? std::u16string(entry.name) : std::u16string();
}

std::span<const WPDF3DCameraEntry> CameraEntries(const WPDF3DRecord& record) {
  if (record.cameras == nullptr || record.camerasEnd < record.cameras) return {};
  return {record.cameras, record.camerasEnd};
}

using PRCViewChoice = std::pair<const prc::PDF::View*, const WPDF3DCameraEntry*>;

// Each PRC view with the host entry of its name, or none. A view the file
// gives no camera takes its entry's camera and is left out without one. A
// camera whose values have no PDF spelling makes the file's views unusable
// as a whole: the answer is then empty, as when the file gives no views.
std::vector<PRCViewChoice> ChoosePRCViews(
    const std::vector<std::shared_ptr<prc::PDF::View>>& extracted,
    std::span<const WPDF3DCameraEntry> entries) {
  // The later of two entries of one name wins; unnamed entries, and those
  // with values that cannot be written, match nothing.
  std::map<std::string, size_t> byName;
  for (size_t i = 1; i < entries.size(); ++i) {
    const std::string name = ZuvUtf::ToHostCodePage(EntryName(entries[i]));
    if (!name.empty() && IsWritable(entries[i])) byName[name] = i;
  }
  std::vector<PRCViewChoice> chosen;
  for (const auto& view : extracted) {
    if (view->camera && !ValuesOfPRCCamera(*view->camera).IsWritable()) return {};
    const std::string name = view->name.substr(0, view->name.find('\0'));
    const auto found = byName.find(name);
    const WPDF3DCameraEntry* entry = found != byName.end() ? &entries[found->second] : nullptr;
    if (view->camera || entry) chosen.emplace_back(view.get(), entry);
  }
  return chosen;
}

void AddViews(WPDF3DStream& stream, const WPDF3DRecord& record) {
  const auto entries = CameraEntries(record);
  std::vector<std::shared_ptr<prc::PDF::View>> extracted;
  if (auto copy = record.data->Copy()) {
    prc::io::talvo_stream source(*copy);
    extracted = prc::PDF::ExtractViews(source);
  }
  const std::vector<PRCViewChoice> chosen = ChoosePRCViews(extracted, entries);
  if (chosen.empty()) {
    for (size_t i = 1; i < entries.size(); ++i) {
      if (!IsWritable(entries[i])) continue;
      stream.AddView(EntryName(entries[i]))->SetFromHostCamera(entries[i]);
    }
    return;
  }
  for (const auto& [view, entry] : chosen) {
    std::u16string wide;
    ZuvUtf::MultiByteToWideCharWrapped(ZuvUtf::kAnsiCodePage,
                                       view->name.substr(0, view->name.find('\0')), wide);
    stream.AddView(wide)->SetFromPRCView(*view, entry);
  }
}

}  // namespace

int32_t Add3DAnnotation(WPDFContentContext& document, const WPDF3DRecord& record) {
  if (record.data == nullptr || record.rect == nullptr) return PortResult::kMissingArgument;
  WPDFPage* page = document.CurrentPage();
  const ThreeDDataKind kind = DataKindOfName(record.typeName);
  if (page == nullptr || kind == ThreeDDataKind::kNone) return PortResult::k3DFailed;
  try {
    auto stream = std::make_unique<WPDF3DStream>(&document, document.NextObjectNumber(),
                                                 page->Generation(), kind);
    // Flate alone, whatever the settings ask of other streams.
    if (!stream->SetCompression(WPDFStream::Compression::Flate) || !stream->PrepareData())
      return PortResult::k3DFailed;
    auto data = record.data->Copy();
    if (!data || !stream->LoadData(*data)) return PortResult::k3DFailed;

    const tagRECT& r = *record.rect;
    const tagRECT box = page->ContentBox();
    const tagRECT rect{PointsFrom(r.left, box.left), PointsFrom(r.top, box.bottom),
                       PointsFrom(r.right, box.left), PointsFrom(r.bottom, box.bottom)};
    AddViews(*stream, record);

    auto annotation = std::make_unique<WPDF3DAnnot>(&document, document.NextObjectNumber(),
                                                    page->Generation(), rect, std::move(stream));
    if (record.poster != nullptr) {
      const auto extent = [](int32_t a, int32_t b) {
        return static_cast<int32_t>(std::min<int64_t>(std::llabs(static_cast<int64_t>(a) - b),
                                                      std::numeric_limits<int32_t>::max()));
      };
      const tagRECT posterBox{0, extent(r.top, r.bottom), extent(r.right, r.left), 0};
      auto poster = std::make_unique<WPDFGroup>(&document, document.NextObjectNumber(), posterBox);
      if (poster->PrepareData()) {
        // The poster fills the form; an image that cannot be drawn leaves
        // the form empty, which readers show as nothing until activation.
        const DISPATTRIB attributes;
        const MATRIX identity;
        poster->DrawImage(&attributes, record.poster, 5, &posterBox, &identity, &posterBox,
                          nullptr, 0);
        annotation->SetPoster(std::move(poster));
      }
    }
    page->AddAnnot(std::move(annotation));
    return PortResult::kDone;
  } catch (...) {
    return PortResult::k3DFailed;
  }
}

}  // namespace pympdf
