#include "post/screen/version.h"

#include "base/format.h"
#include "base/protocols.h"
#include "textui/sign_on.h"
#include "uefi/board/board_version.h"

namespace zorv::post {
namespace {

constexpr std::string_view kRecordLayout = "0.00.0000.0000";

// Read as hexadecimal, the decimal digits come out of the template's "%x" as they went in.
uint32_t Digits(std::string_view digits) {
  uint32_t number = 0;
  for (const char digit : digits) number = number * 16 + (digit - '0');
  return number;
}

}  // namespace

Result<Text> FormatBiosVersionString(TextView pattern) {
  const auto* versions = LocateProtocol<efi::BoardVersionProtocol>();
  if (!versions) return Status::kNotFound;
  const char* item = nullptr;
  TRY(versions->GetItem(efi::BoardVersionProtocol::kSignOnItem, &item));
  const std::string_view record = item ? item : "";
  if (record.size() < kRecordLayout.size()) return Status::kBadBufferSize;
  return Format(pattern, Digits(record.substr(0, 1)), Digits(record.substr(2, 2)), Digits(record.substr(5, 4)),
                Digits(record.substr(10, 4)));
}

void FormatVersionStrings() { textui::FormatVersionLine(FormatBiosVersionString); }

}  // namespace zorv::post
