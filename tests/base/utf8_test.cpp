#include "base/utf8.h"

#include "tests/support/core/matchers.h"

namespace zorv::test {
namespace {

TEST(Utf8, EncodesEveryPlaneAndReplacesLoneSurrogates) {
  const std::pair<TextView, std::string_view> cases[] = {
      {u"", ""},
      {u"Az~", "Az~"},
      {u"\u00E9\u07FF", "\xC3\xA9\xDF\xBF"},
      {u"\u0800\uFFFF", "\xE0\xA0\x80\xEF\xBF\xBF"},
      {u"\U00010000\U0001F512\U0010FFFF", "\xF0\x90\x80\x80\xF0\x9F\x94\x92\xF4\x8F\xBF\xBF"},
      // A high half at the end, a low half first, and two high halves in a row.
      {u"a\xD83D", "a\xEF\xBF\xBD"},
      {u"\xDD12z", "\xEF\xBF\xBDz"},
      {u"\xD83D\xD83D\xDD12", "\xEF\xBF\xBD\xF0\x9F\x94\x92"},
  };
  for (const auto& [text, expected] : cases) {
    std::string encoded;
    AppendUtf8(encoded, text);
    EXPECT_EQ(encoded, expected) << Narrow(text);
  }
}

}  // namespace
}  // namespace zorv::test
