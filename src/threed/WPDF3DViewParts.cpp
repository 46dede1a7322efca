/*
 * Writes the dictionaries and the one array that a 3D view refers to. Projection and background
 * gather their entries as text when they are set and only copy it out in WriteBody, while the
 * other parts format their fields at that point. The cross-section list also opens and closes
 * itself, and writes its sections after its own end.
 */
#include "threed/WPDF3DViewParts.h"

#include "pdf/file/WPDFFile.h"
#include "pdf/object/WPDFFileContext.h"
#include "pdf/syntax/PrintfFormat.h"
#include "pdf/syntax/WPDFString.h"

namespace pympdf {

bool WPDF3DDictionaryPart::BeginObject(WPDFFile* file) {
  // A dictionary behind a broken header would only hide where it went wrong.
  return WPDFObject::BeginObject(file) && file->Write("<<\r\n");
}

// Takes radians, so 0.7854 is written as 45.0. The text is appended: a projection is meant to get
// one call of one setter, since a second would add its keys again.
void WPDF3DViewProjection::SetPerspective(double fieldOfView) {
  text_ += "/Subtype/P/PS/H";
  text_ += FormatText("/FOV %.1f ", fieldOfView * kDegreesPerRadian);
}

void WPDF3DViewProjection::SetOrthographic(double scale) {
  text_ += "/Subtype/O/OB/H";
  text_ += FormatText("/OS %f", scale);
}

bool WPDF3DViewProjection::WriteBody(WPDFFile* file) {
  file->Write(text_);
  return true;
}

bool WPDF3DViewLightingScheme::WriteBody(WPDFFile* file) {
  file->Write("/Type/3DLightingScheme");
  file->Write("/Subtype ");
  file->Write(scheme_);
  return true;
}

bool WPDF3DViewRenderMode::WriteBody(WPDFFile* file) {
  file->Write("/Type/3DRenderMode");
  file->Write("/Subtype ");
  file->Write(mode);
  return true;
}

// Appends as well, so it is to be called once for a background.
void WPDF3DViewBackground::SetColor(double red, double green, double blue) {
  text_ += "/Subtype/SC";
  text_ += "/CS/DeviceRGB";
  text_ += FormatText("/C[%.5f %.5f %.5f]", red, green, blue);
}

bool WPDF3DViewBackground::WriteBody(WPDFFile* file) {
  file->Write("/Type/3DBG");
  file->Write(text_);
  return true;
}

bool WPDF3DNode::WriteBody(WPDFFile* file) {
  file->Write("/Type /3DNode\r\n");
  const std::string_view shown = std::string_view(name).substr(0, name.find('\0'));
  // A node without a name makes the write fail, after the type has already gone out. A name that
  // starts with NUL counts as empty too.
  if (shown.empty()) return false;
  file->Write("/N ");
  WPDFString text(Document(), ObjectNumber(), Generation());
  text.SetBytes(shown);
  text.Write(file);
  file->Write(" /M [");
  for (double value : matrix) file->Printf("%.5f ", value);
  file->Printf("] /O %.5f ", opacity);
  file->Write(visible ? "/V true" : "/V false");
  return true;
}

bool WPDF3DCrossSection::WriteBody(WPDFFile* file) {
  file->Write("/Type /3DCrossSection\r\n /C [");
  for (double value : centre) file->Printf("%.5f ", value);
  // Two angles and a null: the third axis gets no angle. The angles are in degrees by now,
  // converted when the section was added.
  file->Printf("] /O [%.5f %.5f null] ", angleA, angleB);
  file->Printf("/PO %.5f ", planeOpacity);
  file->Write(intersectionVisible ? "/IV true" : "/IV false");
  return true;
}

// The list is an array, so it opens with a bracket in place of the dictionary's, and EndObject has
// to close it to match.
bool WPDF3DCrossSections::BeginObject(WPDFFile* file) {
  return WPDFObject::BeginObject(file) && file->Write("[");
}

bool WPDF3DCrossSections::WriteBody(WPDFFile* file) {
  for (const auto& section : sections) {
    section->WriteReference(file);
    file->Write(" ");
  }
  return true;
}

bool WPDF3DCrossSections::EndObject(WPDFFile* file) {
  if (!WPDFFile::IsSound(file)) return false;
  const bool closed = file->Write("]");
  // Runs even when the bracket could not be written; both results are kept and joined at the end.
  const bool ended = WPDFObject::EndObject(file);
  // The sections are objects of their own, so they can only follow once the array object has
  // ended.
  if (!Document()->IsLinearizing())
    for (const auto& section : sections) WriteOwned(file, section);
  return closed && ended;
}

}  // namespace pympdf
