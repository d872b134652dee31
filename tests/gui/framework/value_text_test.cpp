/*
 * Checks how setting values become text, how typed text becomes a value again, and how many digits
 * a number takes. The first two tests run tables of cases through FormatValueText and
 * ParseValueText, and the type and base given with each value decide its width, sign and notation.
 * Numbers travel as 64-bit patterns, so a negative one is held sign-extended.
 */
#include "gui/framework/widgets/value_text.h"

#include "tests/support/core/matchers.h"

namespace zorv::test {
namespace {

using namespace gui;
using enum ValueTypeCode;
using enum DisplayBase;

TEST(ValueTextTest, FormatsEveryKindOfValue) {
  constexpr efi::Time kMoment{.year = 2013, .month = 7, .day = 4, .hour = 9, .minute = 5, .second = 7};
  constexpr efi::Time kGarbage{.year = 65535, .month = 255, .day = 255, .hour = 255, .minute = 255, .second = 255};
  // Numbers are cut to the width of their type before they are written: 0x1FF as kUint8 gives FF,
  // and 0xFFFB as kInt16 gives -5. An unknown base gives an empty text, which differs from no text
  // at all.
  const struct {
    ValueData value;
    ValueTypeCode type;
    DisplayBase base;
    const char* text;
  } cases[] = {
      {uint64_t{0x1FF}, kUint8, kHexadecimal, "FF"},
      {uint64_t{255}, kUint8, kSignedDecimal, "255"},
      {uint64_t{0}, kUint32, kHexadecimal, "0"},
      {uint64_t{0xFFFB}, kInt16, kSignedDecimal, "-5"},
      {uint64_t{1} << 63, kInt64, kSignedDecimal, "-9223372036854775808"},
      {UINT64_MAX, kUint64, kUnsignedDecimal, "18446744073709551615"},
      {UINT64_MAX, kUint64, kHexadecimal, "FFFFFFFFFFFFFFFF"},
      {uint64_t{7}, kUint8, DisplayBase{48}, ""},
      {uint64_t{2}, kBoolean, kSignedDecimal, "1"},
      {Text{u"abc"}, kPlainText, kSignedDecimal, "abc"},
      {kMoment, kDate, kSignedDecimal, "07/04/2013"},
      {kMoment, kTime, kSignedDecimal, "09:05:07"},
      {kMoment, kShortTime, kSignedDecimal, "09:05"},
      {kGarbage, kDate, kSignedDecimal, "255/255/65535"},
      {kGarbage, kTime, kSignedDecimal, "255:255:255"},
      {uint64_t{1}, kString, kSignedDecimal, "(none)"},
      {Text{u"abc"}, kNone, kSignedDecimal, "(none)"},
  };
  for (const auto& [value, type, base, text] : cases)
    EXPECT_EQ(ToUtf8(FormatValueText(value, type, base).value_or(u"(none)")), text);
}

TEST(ValueTextTest, ParsesNumbersAndRefusesWhatDoesNotFit) {
  // An empty ValueData means refused. Decimal input ends at the first character that is no digit,
  // so 1f gives 1, but a stray character in hexadecimal refuses the whole text. The limit is on
  // the value and not on the length: 17 digits pass when the first is 0.
  const struct {
    TextView text;
    ValueTypeCode type;
    DisplayBase base;
    ValueData value;
  } cases[] = {
      {u"1f", kUint8, kHexadecimal, uint64_t{31}},
      {u"1f", kUint8, kUnsignedDecimal, uint64_t{1}},
      {u"12G", kUint8, kHexadecimal, {}},
      {u"", kUint8, kHexadecimal, uint64_t{0}},
      {u" -12G", kInt8, kSignedDecimal, static_cast<uint64_t>(-12)},
      {u"\r\n\v\f\t +7", kUint8, kUnsignedDecimal, uint64_t{7}},
      {u"0FFFFFFFFFFFFFFFF", kUint64, kHexadecimal, UINT64_MAX},
      {u"10000000000000000", kUint64, kHexadecimal, {}},
      {u"18446744073709551615", kUint64, kUnsignedDecimal, UINT64_MAX},
      {u"18446744073709551616", kUint64, kUnsignedDecimal, {}},
      {u"-9223372036854775808", kInt64, kSignedDecimal, uint64_t{1} << 63},
      {u"9223372036854775808", kInt64, kSignedDecimal, {}},
      // The low byte of this letter is the digit 1.
      {u"\u0131", kUint8, kHexadecimal, {}},
      {u"2\u0131", kUint8, kUnsignedDecimal, uint64_t{2}},
      {u"12", kPassword, kSignedDecimal, Text{u"12"}},
      {u"12", kDate, kSignedDecimal, {}},
  };
  for (const auto& [text, type, base, value] : cases)
    EXPECT_TRUE(ParseValueText(text, type, base) == value) << ToUtf8(text);
}

TEST(ValueTextTest, CountsTheSignAsADigitAndZeroAsNone) {
  // 0x9C as a signed byte is -100, three digits and the sign.
  EXPECT_EQ(CountValueDigits(0x9C, kSignedDecimal, kInt8), 4);
  EXPECT_EQ(CountValueDigits(0x1F0, kHexadecimal, kUint16), 3);
  EXPECT_EQ(CountValueDigits(0, kUnsignedDecimal, kUint16), 0);
}

}  // namespace
}  // namespace zorv::test
