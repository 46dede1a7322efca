// Style codes: what counts as bold and italic, and the weight each stands for.

#include "host/fonts/FontStyle.h"

#include <gtest/gtest.h>

namespace pympdf {
namespace {

TEST(FontStyle, BoldIsTheBoldStepAloneAndItalicAnyItalicBit) {
  struct Case {
    uint32_t style;
    bool bold;
    bool italic;
    int weight;
  };
  const Case cases[] = {
      {64, false, false, 400},    {128, false, true, 400},   {4095, false, true, 600},
      {4096, true, false, 700},   {8192, true, true, 700},   {16383, true, true, 700},
      {16384, false, false, 800}, {32768, false, true, 800}, {131072, false, true, 900},
      {1, false, false, 100},     {0, false, false, 400},    {0x40000 | 64, false, false, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    EXPECT_EQ(FontStyle::IsBold(c.style), c.bold);
    EXPECT_EQ(FontStyle::IsItalic(c.style), c.italic);
    EXPECT_EQ(FontStyle::Weight(c.style), c.weight);
  }
  // Back from weights, as style files give them.
  EXPECT_EQ(FontStyle::FromWeight(400, false), 64u);
  EXPECT_EQ(FontStyle::FromWeight(700, true), 8192u);
  EXPECT_EQ(FontStyle::FromWeight(380, false), 64u);  // a Type 1 "Book"
  EXPECT_EQ(FontStyle::FromWeight(950, false), 65536u);
  EXPECT_EQ(FontStyle::FromWeight(0, true), 2u);
}

}  // namespace
}  // namespace pympdf
