#include "update/net/dhcp_message.h"

#include "base/byte_reader.h"

namespace zorv::net {
namespace {

constexpr size_t kAddressOffset = 16;  // yiaddr
constexpr size_t kCookieOffset = 236;  // after the BOOTP header; the options follow
constexpr uint32_t kMagicCookie = 0x63825363;

enum OptionCode : uint8_t { kPad = 0, kSubnetMask = 1, kRouter = 3, kEnd = 255 };

Result<OfferedLease> Read(ByteSpan message) {
  ByteReader in{message};
  OfferedLease lease{};
  TRY(in.Seek(kAddressOffset));
  lease.address = TRY(in.Read<efi::Ip4Address>());
  TRY(in.Seek(kCookieOffset));
  if (TRY(in.BigU32()) != kMagicCookie) return Status::kUnsupported;
  while (!in.atEnd()) {
    const uint8_t code = TRY(in.U8());
    if (code == kPad) continue;
    if (code == kEnd) break;
    ByteReader option{TRY(in.Bytes(TRY(in.U8())))};
    // A router option may list several; the first is the one a client takes.
    if (code == kSubnetMask) lease.mask = TRY(option.Read<efi::Ip4Address>());
    if (code == kRouter) lease.router = TRY(option.Read<efi::Ip4Address>());
  }
  return lease;
}

}  // namespace

std::optional<OfferedLease> ReadOfferedLease(ByteSpan message) {
  Result<OfferedLease> lease = Read(message);
  if (!lease) return std::nullopt;
  return *lease;
}

}  // namespace zorv::net
