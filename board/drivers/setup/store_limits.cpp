#include "board/drivers/setup/store_limits.h"

#include <algorithm>

namespace zorv::board {
namespace {

// None when the value is too short to hold the setting.
std::optional<int64_t> ReadSetting(const StoreQuestion& question, ByteSpan value) {
  const ByteSpan bytes = Clip(value, question.offset, question.width);
  if (bytes.size() != question.width || question.width > sizeof(uint64_t)) return std::nullopt;
  uint64_t number = 0;
  for (size_t i = bytes.size(); i-- > 0;) number = number << 8 | bytes[i];
  const unsigned unusedBits = 64 - 8 * question.width;
  if (question.isSigned && unusedBits > 0) return static_cast<int64_t>(number << unusedBits) >> unusedBits;
  return static_cast<int64_t>(number);
}

void WriteSetting(const StoreQuestion& question, MutableByteSpan value, int64_t number) {
  MutableByteSpan bytes = Clip(value, question.offset, question.width);
  for (uint8_t& byte : bytes) {
    byte = static_cast<uint8_t>(number);
    number >>= 8;
  }
}

bool OnStep(const StoreQuestion& question, int64_t number) {
  return question.step <= 1 || static_cast<uint64_t>(number - question.minimum) % question.step == 0;
}

bool Takes(const StoreQuestion& question, int64_t number) {
  switch (question.kind) {
    case StoreQuestion::kOneOf:
      // A list that the driver fills at run time is the driver's to check.
      return question.options.empty() || std::ranges::count(question.options, number) > 0;
    case StoreQuestion::kNumeric:
      return number >= question.minimum && number <= question.maximum && OnStep(question, number);
    case StoreQuestion::kCheckBox:
      return number == 0 || number == 1;
  }
  return false;
}

// Questions on several forms may share a setting; a value that one of them offers is a value of the setting.
bool AnyTakes(std::span<const StoreQuestion> questions, const StoreQuestion& setting, int64_t number) {
  return std::ranges::any_of(questions, [&](const StoreQuestion& question) {
    return question.offset == setting.offset && question.width == setting.width && Takes(question, number);
  });
}

}  // namespace

bool FitsQuestions(std::span<const StoreQuestion> questions, ByteSpan current, ByteSpan proposed) {
  return std::ranges::all_of(questions, [&](const StoreQuestion& question) {
    const std::optional<int64_t> wanted = ReadSetting(question, proposed);
    if (!wanted || ReadSetting(question, current) == wanted) return true;
    return AnyTakes(questions, question, *wanted);
  });
}

void ClampToQuestions(std::span<const StoreQuestion> questions, MutableByteSpan value, ByteSpan defaults) {
  for (const StoreQuestion& question : questions) {
    const std::optional<int64_t> number = ReadSetting(question, value);
    if (!number || AnyTakes(questions, question, *number)) continue;
    if (question.kind == StoreQuestion::kNumeric) {
      const int64_t bounded = std::clamp(*number, question.minimum, question.maximum);
      const int64_t stepped =
          OnStep(question, bounded)
              ? bounded
              : bounded - static_cast<int64_t>(static_cast<uint64_t>(bounded - question.minimum) % question.step);
      WriteSetting(question, value, stepped);
    } else if (const std::optional<int64_t> standard = ReadSetting(question, defaults)) {
      WriteSetting(question, value, *standard);
    }
  }
}

}  // namespace zorv::board
