#include "pdf/document/WPDFResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/text/ZuvString.h"
#include "support/TestContext.h"
#include "support/TestPdfDocument.h"

namespace pympdf {
namespace {

using Category = WPDFResources::Category;
using testing::WrittenBytes;

// A kind that names the object it stands for, as images, forms and
// graphics states do. Its number is reserved at construction, its object
// made by CreateObject.
class ObjectResource : public WPDFResource {
 public:
  // The tests fill this positionally as well as by name: {"/CS", 3, true, true} sets prefix, key,
  // shared and createFails. Moving a field would change what those cases mean.
  struct Options {
    const char* prefix = "/Fm";
    int key = 0;
    bool shared = true;  // equal keys are one resource
    bool createFails = false;
  };
  // The number is taken even if the collection later drops the resource as a duplicate, so dropped
  // ones leave gaps in the numbering.
  ObjectResource(WPDFFileContext* document, Options options,
                 std::vector<std::string>* log = nullptr)
      : WPDFResource(document),
        options_(options),
        log_(log),
        target_(std::make_unique<WPDFObject>(document, document->NextObjectNumber(), 0, "Target")) {
  }

  bool WriteEntry(WPDFFile* file) override {
    // The single & does not short-circuit: each part is attempted even if another fails, and one
    // failure makes the whole result false.
    return WriteName(file) & file->Write(" ") & target_->WriteReference(file);
  }
  // Without its object the resource cannot be written.
  bool WriteObject(WPDFFile* file) override {
    return !notMade_ && target_->WriteIndirectObject(file);
  }
  // Logging the name here shows whether AssignName has already run: "create /Fm1" can only appear
  // once the name is set.
  bool CreateObject() override {
    Log("create " + ZuvPlatform::ToUtf8(Name()));
    notMade_ = options_.createFails;
    return !notMade_;
  }
  // Equality rests on the key alone; prefix and category play no part. The cast turns away
  // resources of other classes, and with shared off even an equal key does not match.
  bool IsSameKind(const WPDFResource& other) const override {
    const auto* same = dynamic_cast<const ObjectResource*>(&other);
    return options_.shared && same != nullptr && same->options_.key == options_.key;
  }
  // The name is the prefix followed by the reserved number, so "/Fm" with object 1 gives "/Fm1".
  // It can be set before CreateObject because the number is known from construction.
  void AssignName() override {
    Log("name");
    SetName(ZuvPlatform::Widen(FormatText("%s%i", options_.prefix, target_->ObjectNumber())));
  }
  const WPDFObject& Target() const { return *target_; }

 private:
  void Log(const std::string& line) {
    if (log_ != nullptr) log_->push_back(line);
  }
  Options options_;
  // Borrowed and possibly null; the vector must outlive the resource.
  std::vector<std::string>* log_;
  // Owned here, so destroying a rejected resource destroys its object with it.
  std::unique_ptr<WPDFObject> target_;
  // False until CreateObject fails, so a resource can be written unless an attempt has gone wrong.
  bool notMade_ = false;
};

std::unique_ptr<ObjectResource> Make(WPDFFileContext& document, ObjectResource::Options options,
                                     std::vector<std::string>* log = nullptr) {
  return std::make_unique<ObjectResource>(&document, options, log);
}

std::string Dictionary(WPDFResources& resources) {
  return WrittenBytes([&](WPDFFile* file) { return resources.WriteDictionary(file); });
}

TEST(Resources, ProcedureSetsAreListedOnceInTheOrderFirstAdded) {
  testing::TestContext document;
  WPDFResources resources(&document, nullptr);
  // An empty collection still writes a complete dictionary, just without entries.
  EXPECT_EQ(Dictionary(resources), "<<\r\n>>\r\n");
  EXPECT_FALSE(resources.WriteDictionary(nullptr));

  WPDFResource* pdf = resources.AddProcSet(u"/PDF");
  resources.AddProcSet(u"/ImageC");
  resources.AddProcSet(u"/Text");
  EXPECT_EQ(resources.AddProcSet(u"/PDF"), pdf);
  // Index 2 is the third set added, so the repeated request found the existing entry and did not
  // append a fourth.
  EXPECT_EQ(resources.AddProcSet(u"/Text"), resources.Resources(Category::ProcSets)[2]);
  EXPECT_EQ(pdf->Name(), u"/PDF");
  EXPECT_EQ(resources.OwnedResources().size(), 3u);
  EXPECT_EQ(Dictionary(resources), "<<\r\n/ProcSet [/PDF /ImageC /Text]\r\n>>\r\n");
}

TEST(Resources, FirstEqualResourceWinsAndTheNewDuplicateIsDestroyed) {
  testing::TestContext document;
  document.settings->SetLinearize(true);  // every object is filed in the list of all objects
  WPDFResources resources(&document, nullptr);
  std::vector<std::string> log;

  WPDFResource* first =
      resources.AddCreatedResource(Category::ExtGStates, Make(document, {.key = 1}, &log), false);
  ASSERT_NE(first, nullptr);
  // Named before its object is made, with the number reserved at creation.
  EXPECT_EQ(log, (std::vector<std::string>{"name", "create /Fm1"}));

  auto duplicate = Make(document, {.key = 1}, &log);
  // Kept only to compare addresses: the object is gone once the collection has rejected the
  // duplicate, so this pointer must not be dereferenced afterwards.
  const WPDFObject* duplicateTarget = &duplicate->Target();
  // Both objects are filed on construction, before the collection has seen the duplicate. This
  // makes the later count of zero meaningful.
  ASSERT_EQ(document.allObjects.size(), 2u);
  EXPECT_EQ(resources.AddCreatedResource(Category::ExtGStates, std::move(duplicate), false), first);
  EXPECT_EQ(log.size(), 2u) << "the duplicate is neither named nor created";
  EXPECT_EQ(std::ranges::count(document.allObjects, duplicateTarget), 0);
  EXPECT_EQ(resources.Resources(Category::ExtGStates).size(), 1u);
  EXPECT_EQ(resources.OwnedResources().size(), 1u);

  // A different key, and a kind that never shares, get resources of their own.
  EXPECT_NE(resources.AddResource(Category::ExtGStates, Make(document, {.key = 2})), first);
  WPDFResource* image1 = resources.AddResource(Category::Images, Make(document, {"/Im", 1, false}));
  WPDFResource* image2 = resources.AddResource(Category::Images, Make(document, {"/Im", 1, false}));
  EXPECT_NE(image1, image2);
  // Number 1 went to the first resource, 2 to the dropped duplicate and 3 to the one with key 2,
  // which leaves 4 and 5 for the images.
  EXPECT_EQ(image1->Name(), u"/Im4");
  EXPECT_EQ(image2->Name(), u"/Im5");
  // A null resource is answered with null.
  EXPECT_EQ(resources.AddResource(Category::Images, nullptr), nullptr);
}

TEST(Resources, DocumentWideKindsAreOwnedByTheDocumentCollectionAndListedByEachPage) {
  testing::TestContext document;
  WPDFResources documentLevel(&document, nullptr);
  // The second argument names the collection that owns document-wide resources; the document-level
  // one is built with null there.
  WPDFResources page1(&document, &documentLevel);
  WPDFResources page2(&document, &documentLevel);

  WPDFResource* font = page1.AddDocumentResource(Category::Fonts, Make(document, {"/F", 7}));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(page1.AddDocumentResource(Category::Fonts, Make(document, {"/F", 7})), font);
  // The second page gets the very resource that the first page caused to be made, since the search
  // covers the document's collection and not just the page's own list.
  EXPECT_EQ(page2.AddDocumentResource(Category::Fonts, Make(document, {"/F", 7})), font);
  EXPECT_NE(page2.AddDocumentResource(Category::Fonts, Make(document, {"/F", 8})), font);

  EXPECT_EQ(documentLevel.Resources(Category::Fonts).size(), 2u);
  EXPECT_EQ(documentLevel.OwnedResources().size(), 2u);
  // Two equal requests from this page leave one entry; the second page lists two because it also
  // asked for key 8.
  EXPECT_EQ(page1.Resources(Category::Fonts).size(), 1u);
  EXPECT_EQ(page2.Resources(Category::Fonts).size(), 2u);
  EXPECT_TRUE(page1.OwnedResources().empty());
  EXPECT_TRUE(page2.OwnedResources().empty());
  // Only the owner writes the object.
  EXPECT_EQ(WrittenBytes([&](WPDFFile* f) { return page1.WriteObjects(f); }), "");
  // Objects 2 and 3 belonged to the two rejected duplicates, so the surviving fonts are 1 and 4.
  EXPECT_EQ(WrittenBytes([&](WPDFFile* f) { return documentLevel.WriteObjects(f); }),
            "1 0 obj\r\nendobj\r\n4 0 obj\r\nendobj\r\n");
}

// A document resource made while linearizing closes the shared-object group
// its objects belong to; a collection's own resource leaves the group open.
TEST(Resources, DocumentResourcesEndTheSharedObjectGroupWhenLinearizing) {
  // Both settings run the same steps, so the difference in the count can come only from
  // linearizing.
  for (const bool linearize : {false, true}) {
    testing::TestContext document;
    document.settings->SetLinearize(linearize);
    WPDFResources documentLevel(&document, nullptr);
    WPDFResources page(&document, &documentLevel);
    // The page owns this one itself, so the count must stay at zero in both modes.
    ASSERT_NE(page.AddCreatedResource(Category::ColorSpaces, Make(document, {"/CS", 1}), false),
              nullptr);
    EXPECT_EQ(document.sharedGroupsEnded, 0) << linearize;
    ASSERT_NE(page.AddDocumentResource(Category::Fonts, Make(document, {"/F", 2})), nullptr);
    EXPECT_EQ(document.sharedGroupsEnded, linearize ? 1 : 0) << linearize;
  }
}

TEST(Resources, ResourceWhoseObjectCannotBeMadeLeavesTheCollection) {
  testing::TestContext document;
  WPDFResources documentLevel(&document, nullptr);
  WPDFResources page(&document, &documentLevel);

  // A collection without a parent takes document resources into its own lists. This one succeeds
  // and must survive the failures that follow.
  documentLevel.AddDocumentResource(Category::ExtGStates, Make(document, {.key = 1}));
  // The failure has to undo the entry in the document's lists as well as the page's, or a resource
  // without an object would be written or found again.
  EXPECT_EQ(page.AddDocumentResource(Category::ExtGStates,
                                     Make(document, {.key = 2, .createFails = true})),
            nullptr);
  // The same rule for a resource the page would own itself.
  EXPECT_EQ(
      page.AddCreatedResource(Category::ColorSpaces, Make(document, {"/CS", 3, true, true}), false),
      nullptr);
  EXPECT_EQ(documentLevel.Resources(Category::ExtGStates).size(), 1u);
  EXPECT_EQ(documentLevel.OwnedResources().size(), 1u);
  EXPECT_TRUE(page.Resources(Category::ExtGStates).empty());
  EXPECT_TRUE(page.Resources(Category::ColorSpaces).empty());
  EXPECT_TRUE(page.OwnedResources().empty());

  // The object loop of the collection goes on past the failure.
  bool ok = false;
  // Only object 1 is written: key 2 took number 2 and was removed again.
  EXPECT_EQ(WrittenBytes([&](WPDFFile* f) { return documentLevel.WriteObjects(f); }, &ok),
            "1 0 obj\r\nendobj\r\n");
  EXPECT_TRUE(ok);
  // A later equal request makes a fresh attempt.
  EXPECT_NE(page.AddDocumentResource(Category::ExtGStates, Make(document, {.key = 2})), nullptr);
}

TEST(Resources, DictionaryWritesItsKindsInFixedOrderAndLeavesOutEmptyOnes) {
  testing::TestContext document;
  WPDFResources resources(&document, nullptr);
  // Added in an order unlike the dictionary's; numbers follow the additions.
  resources.AddResource(Category::Properties, Make(document, {"/Pr", 1}));  // 1
  resources.AddResource(Category::Fonts, Make(document, {"/F", 2}));  // 2
  resources.AddResource(Category::Forms, Make(document, {"/Fm", 3}));  // 3
  resources.AddResource(Category::Images, Make(document, {"/Im", 4}));  // 4
  resources.AddResource(Category::Images, Make(document, {"/Im", 5}));  // 5
  resources.AddResource(Category::PostScriptForms, Make(document, {"/PS", 6}));  // 6
  resources.AddResource(Category::SpotFunctions, Make(document, {"/SF", 7}));  // 7
  resources.AddResource(Category::ColorSpaces, Make(document, {"/CS", 8}));  // 8
  resources.AddResource(Category::Fonts, Make(document, {"/F", 9}));  // 9
  resources.AddProcSet(u"/PDF");
  resources.AddProcSet(u"/Text");
  // XObject gathers three categories in a fixed order: images 4 and 5, PostScript form 6, then
  // form 3, although the form was added first. A space separates entries of one category; between
  // categories the slash of the next name is separator enough. Object 7, the spot function,
  // appears nowhere.
  EXPECT_EQ(Dictionary(resources),
            "<<\r\n"
            "/ProcSet [/PDF /Text]\r\n"
            "/XObject << /Im4 4 0 R /Im5 5 0 R/PS6 6 0 R/Fm3 3 0 R>>\r\n"
            "/Font << /F2 2 0 R /F9 9 0 R>>\r\n"
            "/ColorSpace << /CS8 8 0 R>>\r\n"
            "/Properties << /Pr1 1 0 R>>\r\n"
            ">>\r\n");

  // The count goes on at 10: nine resources have taken numbers and the procedure sets took none.
  resources.AddResource(Category::Shadings, Make(document, {"/Sh", 10}));
  resources.AddResource(Category::Patterns, Make(document, {"/P", 11}));
  resources.AddResource(Category::ExtGStates, Make(document, {"/GS", 12}));
  const std::string text = Dictionary(resources);
  const size_t xobject = text.find("/XObject");
  const size_t shading = text.find("/Shading << /Sh10 10 0 R>>\r\n");
  const size_t pattern = text.find("/Pattern << /P11 11 0 R>>\r\n");
  const size_t font = text.find("/Font ");
  const size_t gstate = text.find("/ExtGState << /GS12 12 0 R>>\r\n");
  const size_t space = text.find("/ColorSpace ");
  ASSERT_NE(shading, std::string::npos);
  ASSERT_NE(pattern, std::string::npos);
  ASSERT_NE(gstate, std::string::npos);
  // Compares positions to check the order XObject, Shading, Pattern, Font, ExtGState, ColorSpace,
  // whatever the order of addition.
  EXPECT_TRUE(xobject < shading && shading < pattern && pattern < font && font < gstate &&
              gstate < space);
  EXPECT_EQ(text.find("/SF7"), std::string::npos) << "spot functions are not in the dictionary";
}

}  // namespace
}  // namespace pympdf
