#include "update/net/http_protocol.h"

#include "base/scoped_value.h"
#include "settings/network.h"
#include "update/net/address_text.h"
#include "update/net/addresses.h"
#include "update/net/http_message.h"
#include "update/net/log.h"

namespace zorv::net {
namespace {

constexpr uint16_t kServerPort = 80;
constexpr size_t kMaxHeaderSize = 16 << 10;
constexpr size_t kMaxBodySize = size_t{settings::kLargestDownloadMib} << 20;
constexpr Duration kResponsePatience = std::chrono::seconds{settings::kHttpResponseSeconds};
constexpr std::string_view kHeaderEnd = "\r\n\r\n";

std::string_view AsText(ByteSpan bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

struct ResponseStart {
  std::string_view header;
  // What came along with the header.
  ByteSpan body;
};

using Receiver = std::function<Result<size_t>(MutableByteSpan room)>;

Result<ResponseStart> ReceiveHeader(const Receiver& receive, MutableByteSpan room) {
  for (size_t size = 0; size < room.size();) {
    size += TRY(receive(room.subspan(size)));
    const std::string_view text = AsText(room.first(size));
    if (const size_t end = text.find(kHeaderEnd); end != std::string_view::npos) {
      return ResponseStart{text.substr(0, end), room.first(size).subspan(end + kHeaderEnd.size())};
    }
  }
  return Status::kBadBufferSize;
}

Status EFIAPI DeviceHandle(HttpProtocol*, size_t* count, Handle** handles) {
  return LocateAdapters(efi::Tcp4Protocol::kServiceGuid, count, handles, "HTTP : Locate Handle Buffer = %r\n");
}

Status EFIAPI HTTP_StrToIPv4(const char16_t* text, Ip4Address* address, void*, void*) {
  if (const std::optional<Ip4Address> parsed = ParseAddress(Narrow(text))) *address = *parsed;
  return Status::kSuccess;
}

Status EFIAPI HTTPInit(HttpProtocol* self, HttpInstance** instance, const Ip4Address* station, const Ip4Address* mask) {
  DebugPrint("HTTP Init\n");
  *instance = &Singleton<std::optional<HttpInstance>>().emplace(self->imageHandle, *station, *mask);
  return Status::kSuccess;
}

Status EFIAPI HTTPConnect(HttpProtocol*, Handle adapter, const LinkConfig* routes, HttpInstance* instance) {
  if (!adapter) return Status::kAborted;
  const Status status = instance->session.Connect(adapter, routes, Addresses().updateServer, kServerPort);
  DebugPrint("HTTP Connect = %r\n", status);
  return status;
}

Status EFIAPI HTTP_GetIdx(HttpProtocol*, HttpInstance* instance, const char* hostName, const char* path) {
  instance->index.clear();
  instance->index = AnalyzeIdx(AsText(TRY(instance->Get(hostName, path))));
  return Status::kSuccess;
}

Status EFIAPI HTTP_Disconnect(HttpProtocol*, HttpInstance* instance) { return instance->session.Close(); }

}  // namespace

Result<Buffer> HttpInstance::Get(std::string_view hostName, std::string_view path) {
  if (IsError(Logged(HTTP_GET(hostName, path), "GET Fail = %r\n"))) return kHttpFailure;
  Result<Buffer> body = HTTP_RecieveFile();
  const Status status = Logged(body.status(), "HTTP Receive Fail = %r\n");
  if (IsError(status) && status != Status::kConnectionFin) return kHttpFailure;
  return body;
}

Status HttpInstance::HTTP_GET(std::string_view hostName, std::string_view path) {
  const std::string request = TRY(BuildGetRequest(hostName, path));
  DebugPrint("HTTP GET %a\n", path);
  return session.Transmit(ElementBytes(request));
}

Result<Buffer> HttpInstance::HTTP_RecieveFile() {
  // A server that sends a byte now and then never runs into the session's own time limit.
  bool overdue = false;
  const Event deadline = TRY(Event::After(kResponsePatience, [&overdue] { overdue = true; }));
  const Receiver receive = [&](MutableByteSpan room) -> Result<size_t> {
    if (overdue) return Status::kTimeout;
    return session.Receive(room);
  };

  Buffer headerRoom = TRY(Buffer::Uninitialized(kMaxHeaderSize));
  const ResponseStart start = TRY(ReceiveHeader(receive, headerRoom));
  const uint64_t length = TRY(ParseResponseHeader(start.header));
  if (length > kMaxBodySize) return Status::kBadBufferSize;
  Buffer body = TRY(Buffer::Uninitialized(length));

  const ScopedValue running{progress_, Progress{body.size(), CopyBytes(body, start.body)}};
  while (progress_.received < body.size()) {
    progress_.received += TRY(receive(body.span().subspan(progress_.received)));
  }
  DebugPrint("HTTP received %ld bytes\n", body.size());
  return body;
}

HttpProtocol& HttpInterface() {
  static char16_t fileName[HttpProtocol::kFileNameSize];
  static HttpProtocol protocol{.DeviceHandle = DeviceHandle,
                               .HTTP_StrToIPv4 = HTTP_StrToIPv4,
                               .HTTPInit = HTTPInit,
                               .HTTPConnect = HTTPConnect,
                               .HTTP_GetIdx = HTTP_GetIdx,
                               .HTTP_Disconnect = HTTP_Disconnect};
  if (!protocol.fileName) {
    CopyText(fileName, kArchiveFileName);
    protocol.fileName = fileName;
  }
  return protocol;
}

}  // namespace zorv::net
