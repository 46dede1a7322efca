/*
 * Finds an English text by its identifier with a binary search over a table fixed at compile time.
 * The search relies on the table being in identifier order.
 */
#include "host/text/FrameworkResources.h"

#include <algorithm>
#include <array>
#include <utility>

namespace pympdf::Framework {

namespace {

using Entry = std::pair<std::u16string_view, std::u16string_view>;

// Sorted by identifier.
constexpr std::array kTexts = {
    Entry{u"0e333549-00d2-405e-b3a5-b795175c841a", u"Custom (Current settings not saved)"},
    Entry{u"1834d460-84d9-4f17-a0a4-7481ab5308ab", u"Editing"},
    Entry{u"28f4701b-3706-460f-9f6b-69989348675f", u"Prepress"},
    Entry{u"2d6f4060-d067-478f-b850-d94b28fbc442",
          u"This page contains PostScript content that a PDF viewer may not show."},
    Entry{u"2fb32137-60b3-4052-84a5-f3d1a5044a75", u"PDF/X-1a:2001"},
    Entry{u"5455b9e3-01b1-404f-9cec-58a1c7c71e37", u"Default"},
    Entry{u"962d721d-b1d4-49cc-9b1d-a6f11ff5a5bd", u"Document Distribution"},
    Entry{u"98257a10-af5c-47b9-b2be-7c4c271a8451", u"PDF/X-1"},
    Entry{u"9b5a8dd4-00c2-43fc-b50d-180d87c1d01f", u"Web"},
    Entry{u"c334f969-b348-47b6-b39e-481b10c443c0", u"PDF/X-4:2010 (CMYK)"},
    Entry{u"ce4f1a8b-e2ce-4298-9100-a9f6693b25ed", u"PDF/X-3:2002"},
    Entry{u"d90cc878-63d8-4cee-af6d-8648e2b7a034", u"Archiving (CMYK)"},
    Entry{u"dc4536d4-6910-477a-a890-a5c73e1db0b0", u"PostScript"},
    Entry{u"ed41f348-9f96-46bb-afa8-940b8426be6d", u"Archiving (RGB)"},
    Entry{u"fecd76a1-e6c9-4714-b0a0-95f86e9fcb73", u"Current Proof Settings"},
};

// A new entry has to go in at its sorted place: out of order, it stops the build here instead of
// making lookups miss at run time.
static_assert(std::ranges::is_sorted(kTexts, {}, &Entry::first));

}  // namespace

std::u16string Resources::GetString(std::u16string_view identifier) {
  const auto* found = std::ranges::lower_bound(kTexts, identifier, {}, &Entry::first);
  // The search gives the first entry not less than the identifier, which can be a different one or
  // the end, so equality is still tested. The comparison is exact: an identifier written with
  // upper-case hex digits finds nothing.
  if (found == kTexts.end() || found->first != identifier) return {};
  return std::u16string(found->second);
}

}  // namespace pympdf::Framework
