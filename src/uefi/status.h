// The status that every UEFI service returns, and that our own fallible functions return too.
#pragma once

#include <cstdint>

namespace zorv {

inline constexpr uint64_t kStatusErrorBit = uint64_t{1} << 63;

enum class [[nodiscard]] Status : uint64_t {
  kSuccess = 0,

  kWarnUnknownGlyph = 1,
  kWarnDeleteFailure,
  kWarnWriteFailure,
  kWarnBufferTooSmall,

  kLoadError = kStatusErrorBit | 1,
  kInvalidParameter,
  kUnsupported,
  kBadBufferSize,
  kBufferTooSmall,
  kNotReady,
  kDeviceError,
  kWriteProtected,
  kOutOfResources,
  kVolumeCorrupted,
  kVolumeFull,
  kNoMedia,
  kMediaChanged,
  kNotFound,
  kAccessDenied,
  kNoResponse,
  kNoMapping,
  kTimeout,
  kNotStarted,
  kAlreadyStarted,
  kAborted,
  kIcmpError,
  kTftpError,
  kProtocolError,
  kIncompatibleVersion,
  kSecurityViolation,
  kCrcError,
  kEndOfMedia,
  kEndOfFile = kStatusErrorBit | 31,
  kInvalidLanguage,
  kCompromisedData,
  kConnectionFin = kStatusErrorBit | 104,
  kConnectionReset,
  kConnectionRefused,
};

constexpr bool IsError(Status status) { return (static_cast<uint64_t>(status) & kStatusErrorBit) != 0; }

}  // namespace zorv
