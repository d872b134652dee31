// What POST reports to the platform's log. The two kinds are numbered apart, so a value may occur in both.
#pragma once

#include "base/debug.h"
#include "uefi/status_code.h"

namespace zorv::post {

enum class ProgressCode : uint32_t {
  kSetupEntered = 0x03050007,
  kReadyToBoot = 0x03051001,
  kVerifyingPassword = 0x03051006,
};

enum class ErrorCode : uint32_t {
  kInvalidPassword = 0x03051001,
  kBootOptionLoadError = 0x03051002,
  kBootOptionFailed = 0x03051003,
  kInvalidDrivePassword = 0x03051004,
};

inline void ReportProgress(ProgressCode code) {
  IgnoreError(ReportStatusCode(efi::kProgressCode, static_cast<uint32_t>(code)));
}

inline void ReportError(ErrorCode code) {
  IgnoreError(ReportStatusCode(efi::kErrorCode | efi::kErrorMajor, static_cast<uint32_t>(code)));
}

}  // namespace zorv::post
