// The host's attribute buffer as the form-field handler reads it: which
// attribute answers for the name, value and checked state, and buffers
// that lie about their counts and lengths.

#include "interactive/WPDFFormControlAttributes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pympdf/FormControl.h"

namespace pympdf {
namespace {

// Attribute lists are turned into the host's byte layout, parsed, and then queried for name, value
// and checked state. The first test builds its buffers with FormAttributeBuffer, flattened to
// bytes by this helper, and looks at which attribute wins. The second writes the bytes by hand,
// because only then can a count or length disagree with the data that follows. Parse has to come
// before any lookup, and after a refusal the attribute list must be empty.
std::vector<uint8_t> BytesOf(const FormAttributeBuffer& buffer) {
  return {buffer.Data(), buffer.Data() + buffer.Size()};
}

// A missing attribute shows as (none), which keeps it apart from one that is present but empty.
// Each unit is narrowed to one char, so this suits ASCII texts only.
std::string Show(const std::u16string* text) {
  return text == nullptr ? "(none)" : std::string(text->begin(), text->end());
}

TEST(WPDFFormControlAttributes, LookupsTryTheHostsUsualPlaceFirst) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::u16string, std::u16string>> attributes;
    const char *expectedName, *expectedValue;
    bool checked;
  };
  // The name is tried at index 1 first, so with two NAME entries the second wins; if that place is
  // absent or holds another attribute, the list is searched. Names match by exact case. Checked
  // means the value begins with <, so neither 1 nor an empty value counts.
  const Case cases[] = {
      {"usual order",
       {{u"TYPE", u"checkbox"}, {u"NAME", u"agree"}, {u"VALUE", u"v"}, {u"CHECKED", u"<"}},
       "agree",
       "v",
       true},
      {"any order",
       {{u"CHECKED", u"<x"}, {u"VALUE", u"v"}, {u"NAME", u"agree"}},
       "agree",
       "v",
       true},
      // A duplicate at the usual place wins over an earlier one.
      {"duplicate name", {{u"NAME", u"first"}, {u"NAME", u"second"}}, "second", "(none)", false},
      {"one attribute", {{u"NAME", u"only"}}, "only", "(none)", false},
      {"case counts", {{u"name", u"lower"}, {u"Checked", u"<"}}, "(none)", "(none)", false},
      {"checked is 1",
       {{u"A", u""}, {u"NAME", u"n"}, {u"B", u""}, {u"CHECKED", u"1"}},
       "n",
       "(none)",
       false},
      {"checked empty", {{u"CHECKED", u""}}, "(none)", "(none)", false},
      {"empty list", {}, "(none)", "(none)", false},
  };
  for (const Case& c : cases) {
    FormAttributeBuffer buffer;
    for (const auto& [name, value] : c.attributes) buffer.Add(name, value);
    WPDFFormControlAttributes attributes;
    // The byte vector is a temporary that is gone after this line, so the lookups below cannot
    // lean on the caller's buffer.
    ASSERT_TRUE(attributes.Parse(BytesOf(buffer))) << c.name;
    EXPECT_EQ(attributes.Attributes().size(), c.attributes.size()) << c.name;
    EXPECT_EQ(Show(attributes.GetName()), c.expectedName) << c.name;
    EXPECT_EQ(Show(attributes.GetValue()), c.expectedValue) << c.name;
    EXPECT_EQ(attributes.IsChecked(), c.checked) << c.name;
  }
}

// Low byte first, whatever the machine: 5 becomes 05 00 00 00 and -1 becomes four ff bytes.
void PutInt32(std::vector<uint8_t>& bytes, int32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void PutUnits(std::vector<uint8_t>& bytes, std::u16string_view units) {
  for (char16_t unit : units) {
    bytes.push_back(static_cast<uint8_t>(unit));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
}
// One attribute written by hand: the lengths as given, the units as given.
std::vector<uint8_t> Attribute(int32_t count, int32_t nameLength, std::u16string_view name,
                               int32_t valueLength, std::u16string_view value) {
  // The layout is count, name length, name, value length, value. Lengths count 16-bit units, not
  // bytes, and include the closing NUL if there is one: NAME with its NUL has length 5 and takes
  // 10 bytes.
  std::vector<uint8_t> bytes;
  PutInt32(bytes, count);
  PutInt32(bytes, nameLength);
  PutUnits(bytes, name);
  PutInt32(bytes, valueLength);
  PutUnits(bytes, value);
  return bytes;
}

TEST(WPDFFormControlAttributes, TextsEndAtTheirNulOrLengthAndLiesAreRefused) {
  using namespace std::string_view_literals;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool accepted;
    const char* value;  // of "NAME" when accepted
  };
  // The sv suffix keeps the embedded NULs, which a plain literal would lose on conversion to a
  // view. A count of zero or less is a valid empty list, even with bytes left over. The huge
  // length would overflow 32 bits when doubled into bytes, so it must be refused without wrapping
  // round.
  const Case cases[] = {
      {"well formed", Attribute(1, 5, u"NAME\0"sv, 3, u"ab\0"sv), true, "ab"},
      {"NUL before the length's end", Attribute(1, 5, u"NAME\0"sv, 5, u"ab\0cd"sv), true, "ab"},
      {"no NUL at all", Attribute(1, 4, u"NAME", 2, u"ab"), true, "ab"},
      {"zero count", Attribute(0, 0, u"", 0, u""), true, "(none)"},
      {"negative count", Attribute(-3, 0, u"", 0, u""), true, "(none)"},
      {"empty buffer", {}, false, ""},
      {"count cut short", {1, 0}, false, ""},
      {"more attributes than bytes", Attribute(2, 5, u"NAME\0"sv, 3, u"ab\0"sv), false, ""},
      {"count past the cap", Attribute(WPDFFormControlAttributes::kMaxCount + 1, 0, u"", 0, u""),
       false, ""},
      {"negative length", Attribute(1, -1, u"", 0, u""), false, ""},
      {"length past the buffer", Attribute(1, 5, u"NAME\0"sv, 40, u"ab\0"sv), false, ""},
      {"length past the cap", Attribute(1, WPDFFormControlAttributes::kMaxLength + 1, u"", 0, u""),
       false, ""},
      {"huge length", Attribute(1, 5, u"NAME\0"sv, 0x7FFFFFFF, u""), false, ""},
  };
  for (const Case& c : cases) {
    WPDFFormControlAttributes attributes;
    // A refusal leaves nothing behind: with a count of 2 and bytes for one attribute, the first is
    // well formed but must not remain in the list.
    EXPECT_EQ(attributes.Parse(c.bytes), c.accepted) << c.name;
    if (c.accepted) EXPECT_EQ(Show(attributes.FirstValue(u"NAME")), c.value) << c.name;
    else EXPECT_TRUE(attributes.Attributes().empty()) << c.name;
  }
}

}  // namespace
}  // namespace pympdf
