#pragma once
// Placeholder until the resource collections are built.

namespace pympdf {

class WPDFDocument;

class WPDFResources {
 public:
  WPDFResources(WPDFDocument* document, WPDFResources* parent)
      : document_(document), parent_(parent) {}

 private:
  WPDFDocument* document_;
  WPDFResources* parent_;
};

}  // namespace pympdf
