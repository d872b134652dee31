#include "tests/support/core/matchers.h"

#include "base/format.h"

namespace zorv {

void PrintTo(Status status, std::ostream* out) { *out << Narrow(Format(u"%r", status)); }
void PrintTo(const Guid& guid, std::ostream* out) { *out << Narrow(Format(u"%G", guid)); }

namespace test {
namespace {

struct TextMatcher {
  using is_gtest_matcher = void;

  bool MatchAndExplain(const Text& text, std::ostream*) const { return text.find(part) != Text::npos; }
  void DescribeTo(std::ostream* out) const { *out << "has the text \"" << ToUtf8(part) << '"'; }
  void DescribeNegationTo(std::ostream* out) const { *out << "lacks the text \"" << ToUtf8(part) << '"'; }

  Text part;
};

}  // namespace

std::string ToUtf8(TextView text) {
  std::string utf8;
  for (const char16_t c : text) {
    const int continuations = c < 0x80 ? 0 : c < 0x800 ? 1 : 2;
    constexpr uint8_t kLead[] = {0x00, 0xC0, 0xE0};
    utf8 += static_cast<char>(kLead[continuations] | c >> 6 * continuations);
    for (int i = continuations - 1; i >= 0; --i) utf8 += static_cast<char>(0x80 | (c >> 6 * i & 0x3F));
  }
  return utf8;
}

testing::Matcher<const Text&> HasText(TextView part) { return TextMatcher{Text{part}}; }

}  // namespace test
}  // namespace zorv
