#include "base/utf8.h"

#include "base/sha256.h"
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

TEST(Sha256, MatchesTheKnownDigests) {
  EXPECT_EQ(Sha256Hex({}), u"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex(ElementBytes(std::string_view{"abc"})),
            u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Sha256, OfPiecesIsThatOfThemJoined) {
  const std::string_view message = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  const ByteSpan bytes = ElementBytes(message);
  EXPECT_EQ(Sha256({bytes.first(5), {}, bytes.subspan(5)}), Sha256(bytes));
  EXPECT_EQ(Sha256Hex(bytes), u"248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

}  // namespace
}  // namespace zorv::test
