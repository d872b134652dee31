// The HTTP client: one connection to port 80 of Addresses().updateServer, and one GET at a time.
#pragma once

#include "base/memory.h"
#include "update/net/tcp_session.h"
#include "update/net/update_index.h"

namespace zorv::net {

// What a request returns that could not be sent, was refused, or broke off other than by the server's closing.
inline constexpr Status kHttpFailure{~uint64_t{0}};

class HttpInstance {
 public:
  // Of the body that is being received; both 0 at other times.
  struct Progress {
    uint64_t total = 0;
    uint64_t received = 0;
  };

  HttpInstance(Handle agent, const Ip4Address& station, const Ip4Address& mask) : session(agent, station, mask) {}

  // The content of the response. When the connection turns out to be closed before any of the response comes, the
  // request goes again on a new one.
  Result<Buffer> Get(std::string_view hostName, std::string_view path);
  const Progress& progress() const { return progress_; }

  TcpSession session;
  // From HTTP_GetIdx.
  std::vector<UpdateIndexEntry> index;
  // From Download_File: the extracted image, or else the file as it came.
  Buffer download;

 private:
  // Without a second try on a new connection.
  Result<Buffer> Request(std::string_view hostName, std::string_view path);
  Status HTTP_GET(std::string_view hostName, std::string_view path);
  Result<Buffer> HTTP_RecieveFile();

  Progress progress_;
  // Some of the response has come.
  bool answered_ = false;
};

struct HttpProtocol {
  static constexpr Guid kGuid = "91B026B9-6411-4E82-8426-3AB17C27FC56"_guid;
  static constexpr size_t kFileNameSize = 128;

  Handle imageHandle;
  Handle handle;
  // Set by whoever connected it.
  HttpInstance* instance;
  // The adapters with a TCP4 service, in a pool block for the caller to free.
  Status(EFIAPI* DeviceHandle)(HttpProtocol* self, size_t* count, Handle** handles);
  // Always succeeds, but writes `address` only for a valid text.
  Status(EFIAPI* HTTP_StrToIPv4)(const char16_t* text, Ip4Address* address, void*, void*);
  // Makes a new instance each time, which lives until HTTP_Disconnect ends it.
  Status(EFIAPI* HTTPInit)(HttpProtocol* self, HttpInstance** instance, const Ip4Address* station,
                           const Ip4Address* subnetMask);
  // `routes` may be null.
  Status(EFIAPI* HTTPConnect)(HttpProtocol* self, Handle adapter, const LinkConfig* routes, HttpInstance* instance);
  Status(EFIAPI* HTTP_GetIdx)(HttpProtocol* self, HttpInstance* instance, const char* hostName, const char* path);
  void* reserved;
  // Closes the connection and ends the instance, with its download, whatever the close gives.
  Status(EFIAPI* HTTP_Disconnect)(HttpProtocol* self, HttpInstance* instance);
  // The name under which the last download goes to USB drives.
  char16_t* fileName;
};
static_assert(sizeof(HttpProtocol) == 11 * sizeof(void*));

HttpProtocol& HttpInterface();

// The name of a download that is not extracted.
inline constexpr TextView kArchiveFileName = u"\\Download.zip";

}  // namespace zorv::net
