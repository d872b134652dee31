#include "base/format.h"

namespace zorv {
namespace {

constexpr uint64_t kOemBit = uint64_t{1} << 62;
constexpr uint64_t kPlatformBit = uint64_t{1} << 61;

constexpr const char* kErrors[] = {
    "",
    "EFI_LOAD_ERROR",
    "EFI_INVALID_PARAMETER",
    "EFI_UNSUPPORTED",
    "EFI_BAD_BUFFER_SIZE",
    "EFI_BUFFER_TOO_SMALL",
    "EFI_NOT_READY",
    "EFI_DEVICE_ERROR",
    "EFI_WRITE_PROTECTED",
    "EFI_OUT_OF_RESOURCES",
    "EFI_VOLUME_CORRUPTED",
    "EFI_VOLUME_FULL",
    "EFI_NO_MEDIA",
    "EFI_MEDIA_CHANGED",
    "EFI_NOT_FOUND",
    "EFI_ACCESS_DENIED",
    "EFI_NO_RESPONSE",
    "EFI_NO_MAPPING",
    "EFI_TIMEOUT",
    "EFI_NOT_STARTED",
    "EFI_ALREADY_STARTED",
    "EFI_ABORTED",
    "EFI_ICMP_ERROR",
    "EFI_TFTP_ERROR",
    "EFI_PROTOCOL_ERROR",
    "EFI_INCOMPATIBLE_VERSION",
    "EFI_SECURITY_VIOLATION",
    "EFI_CRC_ERROR",
    "EFI_END_OF_MEDIA",
    "EFI_UNDEFINED_29",
    "EFI_UNDEFINED_30",
    "EFI_END_OF_FILE",
    "EFI_INVALID_LANGUAGE",
    "EFI_COMPROMISED_DATA",
};
// TCP4 completes its tokens with these; a network client's log would be unreadable without them.
constexpr uint64_t kFirstConnectionError = static_cast<uint64_t>(Status::kConnectionFin) & ~kStatusErrorBit;
constexpr const char* kConnectionErrors[] = {"EFI_CONNECTION_FIN", "EFI_CONNECTION_RESET", "EFI_CONNECTION_REFUSED"};
constexpr const char* kPlatformErrors[] = {"EFI_INTERRUPT_PENDING", "EFI_REQUEST_UNLOAD_IMAGE",
                                           "EFI_NOT_AVAILABLE_YET"};
constexpr const char* kOemErrors[] = {"", "EFI_DBE_EOF", "EFI_DBE_BOF"};
constexpr const char* kWarnings[] = {"EFI_SUCCESS", "EFI_WARN_UNKNOWN_GLYPH", "EFI_WARN_DELETE_FAILURE",
                                     "EFI_WARN_WRITE_FAILURE", "EFI_WARN_BUFFER_TOO_SMALL"};
constexpr const char* kPlatformWarnings[] = {"EFI_WARN_INTERRUPT_SOURCE_PENDING", "EFI_WARN_INTERRUPT_SOURCE_QUIESCED"};

std::span<const char* const> NamesFor(uint64_t status) {
  if (status & kStatusErrorBit) {
    if (status & kPlatformBit) return kPlatformErrors;
    if (status & kOemBit) return kOemErrors;
    return kErrors;
  }
  if (status & kPlatformBit) return kPlatformWarnings;
  if (status & kOemBit) return {};
  return kWarnings;
}

}  // namespace

std::string_view GetStatusName(Status status) {
  const auto names = NamesFor(ToUnderlying(status));
  const uint64_t code = ToUnderlying(status) & (kPlatformBit - 1);
  if (names.data() == kErrors && code - kFirstConnectionError < std::size(kConnectionErrors)) {
    return kConnectionErrors[code - kFirstConnectionError];
  }
  return code < names.size() ? names[code] : "";
}

}  // namespace zorv
