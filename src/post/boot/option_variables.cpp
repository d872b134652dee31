#include "post/boot/option_variables.h"

#include "base/firmware.h"
#include "base/variables.h"
#include "uefi/unicode_collation.h"

namespace zorv::post {
namespace {

constexpr size_t kDigitCount = 4;
constexpr TextView kDigitsPattern = u"[0-9a-f][0-9a-f][0-9a-f][0-9a-f]";

class VariableWalk {
 public:
  // kNotFound at the end.
  Status Next() {
    for (;;) {
      size_t size = name_.size() * sizeof(char16_t);
      const Status status = Runtime().GetNextVariableName(&size, name_.data(), &vendor_);
      const size_t neededLength = (size + 1) / sizeof(char16_t);
      if (status != Status::kBufferTooSmall || neededLength <= name_.size()) return status;
      name_.resize(neededLength);
    }
  }

  const char16_t* name() const { return name_.c_str(); }
  const Guid& vendor() const { return vendor_; }

 private:
  static constexpr size_t kUsualLength = 40;

  Text name_ = Text(kUsualLength, u'\0');
  Guid vendor_{};
};

uint16_t ParseHex(TextView digits) {
  int number = 0;
  for (const char16_t digit : digits) number = number * 16 + HexDigitValue(digit);
  return static_cast<uint16_t>(number);
}

}  // namespace

OptionVariables FindOptionVariables(TextView prefix) {
  efi::UnicodeCollationProtocol* collation = LocateUnicodeCollation();
  if (!collation) return {{}, Status::kNotFound};
  const Text pattern = Text{prefix}.append(kDigitsPattern);

  OptionVariables found;
  for (VariableWalk walk; !IsError(found.status = walk.Next());) {
    const TextView name = walk.name();
    if (walk.vendor() != efi::kGlobalVariableGuid || name.size() != prefix.size() + kDigitCount) continue;
    if (!collation->MetaiMatch(collation, walk.name(), pattern.c_str())) continue;
    found.variables.push_back({Text{name}, ParseHex(name.substr(prefix.size()))});
  }
  if (found.status == Status::kNotFound) found.status = Status::kSuccess;
  return found;
}

}  // namespace zorv::post
