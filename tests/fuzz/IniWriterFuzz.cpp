// The settings-file writer against a model. A sequence of sets and deletes,
// one at a time or in batches, goes both through the writer and into a
// list of sections with their keys; every answer must be the model's, the
// sections must list as the model lists them, and at the end every key of
// every section must read back as the model holds it, under any spelling
// of its name.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzScratchFile.h"
#include "host/config/PrivateProfile.h"
#include "host/text/ZuvString.h"

namespace {

using pympdf::ProfileChange;

// Names of one group are the same name to the file (they differ in case);
// group -1 is a name the writer must refuse.
struct Name {
  std::u16string_view text;
  int group;
};

constexpr Name kSections[] = {
    {u"A", 0},
    {u"a", 0},
    {u"Style My style", 1},
    {u"STYLE my STYLE", 1},
    {u"\u00C4rger", 2},
    {u"\u00E4RGER", 2},
    {u"\u03A9mega", 3},
    {u"\u03C9MEGA", 3},
    {u"\u65E5\u672C", 4},
    {u"B;c=d", 5},
    {u"#x", 6},
    {u"", -1},
    {u" A", -1},
    {u"A\t", -1},
    {u"a[b", -1},
    {u"x]y", -1},
    {u"A\nB", -1},
};
constexpr Name kKeys[] = {
    {u"k", 0},   {u"K", 0},    {u"Key two", 1}, {u"k\u00E9y", 2}, {u"K\u00C9Y", 2},
    {u"x]", 3},  {u"a\"b", 4}, {u"k=v", -1},    {u";k", -1},      {u"#k", -1},
    {u"[k", -1}, {u" k", -1},  {u"", -1},       {u"k\r", -1},
};
struct Value {
  std::u16string_view text;
  bool refused;
};
constexpr Value kValues[] = {
    {u"1", false},      {u"", false},       {u" lead", false},
    {u"trail ", false}, {u"  ", false},     {u"\"q\"", false},
    {u"\"", false},     {u"a=b", false},    {u"; no comment", false},
    {u"[x]", false},    {u"\u5024", false}, {u"\t", false},
    {u"a\nb", true},    {u"a\rb", true},    {std::u16string_view(u"a\0b", 3), true},
};
// What the file holds before the first change, which the writer must keep;
// the last one holds a key twice, as only a hand-made file can, so the
// model starts with section A holding k=1 (the copy reading sees).
constexpr std::string_view kPrologues[] = {"", "; settings\r\n\r\n", "\xEF\xBB\xBF# note\n",
                                           "[A]\nk=1\nK=2\n"};

constexpr size_t kMaxOperations = 48;
constexpr std::u16string_view kMissing = u"\n";  // no value read can hold a line break

template <class T, size_t N>
const T& Pick(const T (&table)[N], uint8_t byte) {
  return table[byte % N];
}

struct ModelSection {
  int group;
  std::u16string stored;  // the spelling that made the section
  std::vector<std::pair<int, std::u16string>> keys;
};

struct Change {
  const Name* section;
  const Name* key;  // null: the whole section is deleted
  const Value* value;  // null: the key is deleted
};

class Model {
 public:
  explicit Model(bool twiceHeldKey) {
    if (twiceHeldKey) sections_.push_back({0, u"A", {{0, u"1"}}});
  }

  // All of a batch or, when one change is refused, none of it.
  bool Apply(const std::vector<Change>& changes) {
    for (const Change& c : changes) {
      if (c.section->group < 0 || (c.key && c.key->group < 0) || (c.value && c.value->refused))
        return false;
    }
    for (const Change& c : changes) ApplyOne(c);
    return true;
  }

  const std::vector<ModelSection>& sections() const { return sections_; }

 private:
  void ApplyOne(const Change& c) {
    auto section = std::find_if(sections_.begin(), sections_.end(),
                                [&](const ModelSection& s) { return s.group == c.section->group; });
    if (!c.key) {
      if (section != sections_.end()) sections_.erase(section);
      return;
    }
    if (!c.value) {
      if (section != sections_.end())
        std::erase_if(section->keys, [&](const auto& k) { return k.first == c.key->group; });
      return;
    }
    if (section == sections_.end()) {
      sections_.push_back({c.section->group, std::u16string(c.section->text), {}});
      section = sections_.end() - 1;
    }
    auto key = std::find_if(section->keys.begin(), section->keys.end(),
                            [&](const auto& k) { return k.first == c.key->group; });
    if (key != section->keys.end()) key->second = c.value->text;
    else section->keys.emplace_back(c.key->group, std::u16string(c.value->text));
  }

  std::vector<ModelSection> sections_;
};

ProfileChange ToProfileChange(const Change& c) {
  ProfileChange change{std::u16string(c.section->text), std::nullopt, std::nullopt};
  if (c.key) change.key = std::u16string(c.key->text);
  if (c.key && c.value) change.value = std::u16string(c.value->text);
  return change;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckNames(const Model& model, std::u16string_view path) {
  std::vector<std::u16string> expected;
  for (const ModelSection& s : model.sections()) expected.push_back(s.stored);
  Check(pympdf::GetPrivateProfileSectionNamesW(path) == expected);
}

void CheckValues(const Model& model, std::u16string_view path) {
  for (const Name& section : kSections) {
    if (section.group < 0) continue;
    const auto held = std::find_if(model.sections().begin(), model.sections().end(),
                                   [&](const ModelSection& s) { return s.group == section.group; });
    for (const Name& key : kKeys) {
      if (key.group < 0) continue;
      std::u16string_view expected = kMissing;
      if (held != model.sections().end()) {
        for (const auto& [group, value] : held->keys) {
          if (group == key.group) expected = value;
        }
      }
      Check(pympdf::GetPrivateProfileStringW(section.text, key.text, kMissing, path) == expected);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string file = pympdf::fuzz::ScratchFile("writer.ini");
  std::remove(file.c_str());
  const size_t prologue = data[0] % (std::size(kPrologues) + 1);  // the last: no file at all
  if (prologue < std::size(kPrologues)) pympdf::fuzz::WriteScratchFile(file, kPrologues[prologue]);
  const std::u16string path = pympdf::ZuvPlatform::FromUtf8(file);

  Model model(prologue == std::size(kPrologues) - 1);
  size_t at = 1;
  for (size_t operation = 0; operation < kMaxOperations && at + 4 <= size; ++operation) {
    // A batch takes the next few changes, each of four bytes like a single one.
    const size_t count = data[at] % 8 == 7 ? 2 + data[at + 1] % 4 : 1;
    if (count > 1) at += 4;
    std::vector<Change> changes;
    for (; changes.size() < count && at + 4 <= size; at += 4) {
      const uint8_t kind = data[at] % 8;
      Change c{&Pick(kSections, data[at + 1]), &Pick(kKeys, data[at + 2]),
               &Pick(kValues, data[at + 3])};
      if (kind == 5) c.value = nullptr;
      if (kind == 6) {
        c.key = nullptr;
        c.value = nullptr;
      }
      changes.push_back(c);
    }
    std::vector<ProfileChange> profileChanges;
    for (const Change& c : changes) profileChanges.push_back(ToProfileChange(c));
    Check(pympdf::WritePrivateProfileChanges(profileChanges, path) == model.Apply(changes));
    CheckNames(model, path);
  }
  CheckValues(model, path);
  return 0;
}
