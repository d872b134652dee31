#include "update/net/http_protocol.h"

#include "base/scoped_value.h"
#include "settings/network.h"
#include "update/net/address_text.h"
#include "update/net/addresses.h"
#include "update/net/body_decoder.h"
#include "update/net/http_message.h"
#include "update/net/log.h"

namespace zorv::net {
namespace {

constexpr uint16_t kServerPort = 80;
constexpr size_t kMaxHeaderSize = 16 << 10;
constexpr size_t kMaxBodySize = size_t{settings::kLargestDownloadMib} << 20;
constexpr Duration kResponsePatience = std::chrono::seconds{settings::kHttpResponseSeconds};
constexpr Duration kProgressSpan = std::chrono::seconds{settings::kHttpSlowestSeconds};
constexpr uint64_t kLeastProgress = settings::kHttpSlowestBytes;
constexpr size_t kReceiveRoom = 4096;
constexpr std::string_view kHeaderEnd = "\r\n\r\n";

std::string_view AsText(ByteSpan bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

struct ResponseStart {
  std::string_view header;
  // What came along with the header.
  ByteSpan body;
};

using Receiver = std::function<Result<size_t>(MutableByteSpan room)>;

// `room` may begin with `size` bytes that came already.
Result<ResponseStart> ReceiveHeader(const Receiver& receive, MutableByteSpan room, size_t size = 0) {
  while (true) {
    const std::string_view text = AsText(room.first(size));
    if (const size_t end = text.find(kHeaderEnd); end != std::string_view::npos) {
      return ResponseStart{text.substr(0, end), room.first(size).subspan(end + kHeaderEnd.size())};
    }
    if (size == room.size()) return Status::kBadBufferSize;
    size += TRY(receive(room.subspan(size)));
  }
}

// Past any interim responses that come before the final one, such as a 100 Continue.
Result<ResponseStart> ReceiveFinalHeader(const Receiver& receive, MutableByteSpan room) {
  ResponseStart start = TRY(ReceiveHeader(receive, room));
  while (IsInterimResponse(start.header)) {
    DebugPrint("HTTP interim response skipped\n");
    // What came after it begins the next response; the copy moves it towards the front.
    const auto next = std::copy(start.body.begin(), start.body.end(), room.begin());
    start = TRY(ReceiveHeader(receive, room, static_cast<size_t>(next - room.begin())));
  }
  return start;
}

Status EFIAPI DeviceHandle(HttpProtocol*, size_t* count, Handle** handles) {
  return LocateAdapters(efi::Tcp4Protocol::kServiceGuid, count, handles, "HTTP : Locate Handle Buffer = %r\n");
}

Status EFIAPI HTTP_StrToIPv4(const char16_t* text, Ip4Address* address, void*, void*) {
  if (const std::optional<Ip4Address> parsed = ParseAddress(Narrow(text))) *address = *parsed;
  return Status::kSuccess;
}

// Every instance that has not been ended.
std::vector<std::unique_ptr<HttpInstance>>& Instances() {
  return Singleton<std::vector<std::unique_ptr<HttpInstance>>>();
}

// The signs of a server that has closed an idle connection, or closes after every answer.
bool ConnectionLost(Status status) {
  return status == Status::kConnectionFin || status == Status::kConnectionReset ||
         status == Status::kConnectionRefused || status == Status::kNotStarted;
}

Status EFIAPI HTTPInit(HttpProtocol* self, HttpInstance** instance, const Ip4Address* station, const Ip4Address* mask) {
  DebugPrint("HTTP Init\n");
  *instance = Instances().emplace_back(std::make_unique<HttpInstance>(self->imageHandle, *station, *mask)).get();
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

Status EFIAPI HTTP_Disconnect(HttpProtocol*, HttpInstance* instance) {
  const Status status = instance->session.Close();
  std::erase_if(Instances(), [instance](const auto& each) { return each.get() == instance; });
  return status;
}

}  // namespace

Result<Buffer> HttpInstance::Get(std::string_view hostName, std::string_view path) {
  // A server closes a connection after each answer, or once it has been idle for a while.
  if (!session.Established()) {
    DebugPrint("HTTP connection closed by the server\n");
    if (IsError(Logged(session.Reconnect(), "HTTP Reconnect = %r\n"))) return kHttpFailure;
  }
  Result<Buffer> body = Request(hostName, path);
  // It may also close it just as the request goes out.
  if (!body && !answered_ && ConnectionLost(body.status())) {
    DebugPrint("HTTP connection lost = %r\n", body.status());
    if (IsError(Logged(session.Reconnect(), "HTTP Reconnect = %r\n"))) return kHttpFailure;
    body = Request(hostName, path);
  }
  const Status status = Logged(body.status(), "HTTP Receive Fail = %r\n");
  if (IsError(status) && status != Status::kConnectionFin) return kHttpFailure;
  return body;
}

Result<Buffer> HttpInstance::Request(std::string_view hostName, std::string_view path) {
  answered_ = false;
  if (const Status status = HTTP_GET(hostName, path); IsError(status)) {
    DebugPrint("GET Fail = %r\n", status);
    return ConnectionLost(status) ? status : kHttpFailure;
  }
  return HTTP_RecieveFile();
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
  uint64_t arrived = 0;
  uint64_t arrivedBefore = 0;
  bool tooSlow = false;
  const Event pace = TRY(Event::Every(
      kProgressSpan, [&] { tooSlow = tooSlow || arrived - std::exchange(arrivedBefore, arrived) < kLeastProgress; }));
  // Both limits hold while a receive waits, too: a byte is no longer needed to notice them.
  const std::function<bool()> giveUp = [&] { return overdue || tooSlow; };
  const Receiver receive = [&](MutableByteSpan room) -> Result<size_t> {
    if (giveUp()) return Status::kTimeout;
    const size_t size = TRY(session.Receive(room, giveUp));
    arrived += size;
    answered_ = answered_ || size > 0;
    return size;
  };

  Buffer headerRoom = TRY(Buffer::Uninitialized(kMaxHeaderSize));
  const ResponseStart start = TRY(ReceiveFinalHeader(receive, headerRoom));
  const ResponseHeader header = TRY(ParseResponseHeader(start.header));
  BodyDecoder body = TRY(BodyDecoder::Create(header, kMaxBodySize));
  TRY(body.Feed(start.body));

  // The share of a body in chunks, or of one that the close ends, is not known on the way.
  const ScopedValue running{progress_, Progress{header.length.value_or(0), body.received()}};
  Buffer room = TRY(Buffer::Uninitialized(kReceiveRoom));
  while (!body.done()) {
    const Result<size_t> size = receive(room);
    if (size.status() == Status::kConnectionFin) {
      TRY(body.EndOfConnection());
      break;
    }
    TRY(body.Feed(room.span().first(TRY(size))));
    progress_.received = body.received();
  }
  Buffer content = TRY(std::move(body).Finish());
  DebugPrint("HTTP received %ld bytes\n", content.size());
  return content;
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
