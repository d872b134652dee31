// Downloads one file over the HTTP client's connection, unpacks it, and leaves a copy on the USB drives.
#pragma once

#include "uefi/types.h"

namespace zorv::net {

class HttpInstance;

struct DownloadProtocol {
  static constexpr Guid kGuid = "F43B7AC1-F230-4037-B208-095D64858CB6"_guid;

  // Set by whoever connected it.
  HttpInstance* instance;
  // With `extract`, gives the archive's first member, which is the instance's until its next download. That member is
  // copied only if it is a signed image with a plain name. A copy that fails does not fail the download.
  Status(EFIAPI* Download_File)(DownloadProtocol* self, const char* hostName, const char* path, efi::Boolean extract,
                                efi::Boolean copyToUsb, uint8_t** image, uint64_t* imageSize);
  // For a timer callback. Both are 0 while no body is being received.
  Status(EFIAPI* Download_GetProgress)(DownloadProtocol* self, uint64_t* total, uint64_t* received);
};

DownloadProtocol& DownloadInterface();

}  // namespace zorv::net
