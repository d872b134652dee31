#include "base/format.h"

#include "tests/support/core/matchers.h"

namespace zorv::test {
namespace {

TEST(Format, Conversions) {
  constexpr Guid kGuid = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid;
  const std::pair<Text, TextView> cases[] = {
      {Format(u"100%% %s %a %S %c", u"wide", "narrow", "too", u'!'), u"100% wide narrow too !"},
      {Format(u"%5d|%05x|%*d|%04d", 42, 255, 3, 7, -5), u"   42|000ff|  7|00-5"},
      {Format(u"%x %lX %d", -1, uint64_t{1} << 40, uint64_t{0x1FFFFFFFF}), u"ffffffff 10000000000 -1"},
      {Format(u"%ld", INT64_MIN), u"-9223372036854775808"},
      {Format(u"%g", kGuid), u"8be4df61-93ca-11d2-aa0d-00e098032b8c"},
      {Format(u"%G", kGuid), u"8BE4DF61-93CA-11D2-AA0D-00E098032B8C"},
      {Format(u"%r %r %r %r", Status::kNotFound, Status::kAborted, Status::kCompromisedData,
              Status{kStatusErrorBit | 34}),
       u"EFI_NOT_FOUND EFI_ABORTED EFI_COMPROMISED_DATA Status Code(22)"},
      {Format(u"%r %r", Status{0xE000000000000001}, Status{0xC000000000000002}),
       u"EFI_REQUEST_UNLOAD_IMAGE EFI_DBE_BOF"},
      {Format(u"%r %r %r", Status::kConnectionFin, Status::kConnectionRefused, Status{kStatusErrorBit | 107}),
       u"EFI_CONNECTION_FIN EFI_CONNECTION_REFUSED Status Code(6B)"},
      {Format(u"%r %r %r %r", Status{1}, Status{0x2000000000000001}, Status{kStatusErrorBit | 29},
              Status{0x4000000000000001}),
       u"EFI_WARN_UNKNOWN_GLYPH EFI_WARN_INTERRUPT_SOURCE_QUIESCED EFI_UNDEFINED_29 Status Code(1)"},
      {Format(u"%q%d%5s", 1, u"a"), u"1a"},
      {Format(u"[%s][%d]%", 5), u"[][]"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Format, OutputThatDoesNotFitIsCutAndTerminated) {
  char16_t buffer[6] = u"xxxxx";
  EXPECT_EQ(FormatString(std::span{buffer, 1}, u"%d", 12), 0);
  EXPECT_EQ(FormatString(buffer, u"%d%s", 123, u"abcdef"), 5);
  EXPECT_EQ(TextView{buffer}, u"123ab");
  buffer[2] = 0;
  EfiStrCat(buffer, u"overflow");
  EXPECT_EQ(TextView{buffer}, u"12ove");
}

TEST(Text, EscapesAreStrippedAndNumbersSaturate) {
  EXPECT_EQ(StripColorEscapes(u"\x1b[1;37;41mA\\x1b[0mB\x1b[1"), u"AB");
  size_t end = 0;
  EXPECT_EQ(WideStrToInt(u" \t-12x", &end), -12);
  EXPECT_EQ(end, 5);
  EXPECT_EQ(WideStrToInt(u"-99999999999999999999999"), -INT32_MAX);
}

}  // namespace
}  // namespace zorv::test
