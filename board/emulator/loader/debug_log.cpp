#include "board/emulator/loader/debug_log.h"

#include "base/cpu.h"
#include "base/debug.h"
#include "base/protocols.h"
#include "uefi/status_code.h"

namespace zorv::board {
namespace {

constexpr uint16_t kLogPort = 0xE9;

const char* TextOf(const efi::StatusCodeData* data) {
  if (!data || data->type != efi::StatusCodeString::kType) return nullptr;
  const auto* string = reinterpret_cast<const efi::StatusCodeString*>(data);
  return string->stringType == efi::StatusCodeString::kAscii ? string->text : nullptr;
}

Status EFIAPI Report(uint32_t type, uint32_t value, uint32_t, const Guid*, const efi::StatusCodeData* data) {
  const uint32_t kind = type & efi::kStatusCodeTypeMask;
  if (const char* text = TextOf(data)) {
    WriteLog(text);
  } else if (kind != efi::kDebugCode) {
    DebugPrint("%a code %08X\n", kind == efi::kErrorCode ? "error" : "progress", value);
  }
  return Status::kSuccess;
}

}  // namespace

void WriteLog(std::string_view text) {
  for (const char c : text) cpu::Out8(kLogPort, static_cast<uint8_t>(c));
}

Status LogStatusCodes() {
  using Protocol = efi::StatusCodeProtocol;
  static Protocol protocol{Report};
  const std::vector<Handle> stock = LocateHandles<Protocol>();
  if (stock.empty()) return InstallProtocol(protocol).status();
  return Boot().ReinstallProtocolInterface(stock[0], &Protocol::kGuid, HandleProtocol<Protocol>(stock[0]), &protocol);
}

}  // namespace zorv::board
