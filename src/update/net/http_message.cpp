#include "update/net/http_message.h"

#include <algorithm>

#include "base/debug.h"
#include "update/net/text_scan.h"

namespace zorv::net {
namespace {

constexpr size_t kMaxPath = 127;
constexpr uint64_t kStatusOk = 200;
constexpr uint64_t kFirstInterim = 100;
constexpr uint64_t kSwitchingProtocols = 101;

bool SameWord(std::string_view text, std::string_view lowerCase) {
  return std::equal(text.begin(), text.end(), lowerCase.begin(), lowerCase.end(),
                    [](char a, char b) { return AsciiLower(static_cast<uint8_t>(a)) == b; });
}

std::string EncodePath(std::string_view path) {
  std::string encoded;
  for (const char c : path) {
    const auto byte = static_cast<uint8_t>(c);
    encoded += byte == ' ' || byte > '~' ? Narrow(Format(u"%%%02X", byte)) : std::string(1, c);
  }
  return encoded;
}

// Removes the status line.
std::optional<uint64_t> GetResponseCode(std::string_view& header) {
  const size_t start = header.find("HTTP/");
  if (start == std::string_view::npos) return {};
  header.remove_prefix(start);
  std::string_view line = TakeLine(header);
  TakeUntil(line, ' ');
  return TakeNumber(line);
}

Result<ContentCoding> CodingNamed(std::string_view name) {
  if (SameWord(name, "identity")) return ContentCoding::kIdentity;
  if (SameWord(name, "gzip") || SameWord(name, "x-gzip")) return ContentCoding::kGzip;
  if (SameWord(name, "deflate")) return ContentCoding::kDeflate;
  return Status::kUnsupported;
}

}  // namespace

bool IsInterimResponse(std::string_view header) {
  const uint64_t code = GetResponseCode(header).value_or(0);
  return code >= kFirstInterim && code < kStatusOk && code != kSwitchingProtocols;
}

Result<std::string> BuildGetRequest(std::string_view hostName, std::string_view path) {
  if (path.size() > kMaxPath || std::any_of(path.begin(), path.end(), IsControl) ||
      std::any_of(hostName.begin(), hostName.end(), IsControl)) {
    return Status::kInvalidParameter;
  }
  return "GET " + EncodePath(path) +
         " HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: gzip, deflate\r\nHost: " + std::string{hostName} +
         "\r\nConnection: Keep-Alive\r\n\r\n";
}

Result<ResponseHeader> ParseResponseHeader(std::string_view header) {
  const uint64_t code = GetResponseCode(header).value_or(0);
  DebugPrint("HTTP response code = %d\n", code);
  if (code != kStatusOk) return Status::kNotFound;

  ResponseHeader response;
  std::optional<uint64_t> length;
  bool chunked = false;
  while (!header.empty()) {
    std::string_view value = TakeLine(header);
    const std::string_view name = TakeUntil(value, ':');
    value = TrimBlanks(value);
    if (SameWord(name, "content-length")) {
      const std::optional<uint64_t> given = TakeNumber(value);
      if (!given || !value.empty() || length.value_or(*given) != *given) return Status::kProtocolError;
      length = given;
    } else if (SameWord(name, "transfer-encoding")) {
      if (SameWord(value, "identity")) continue;
      // A second field would name a coding on top of the chunks.
      if (chunked || !SameWord(value, "chunked")) return Status::kUnsupported;
      chunked = true;
    } else if (SameWord(name, "content-encoding")) {
      if (response.coding != ContentCoding::kIdentity) return Status::kUnsupported;
      response.coding = TRY(CodingNamed(value));
    }
  }
  // A length beside the chunks would be the wrong one.
  response.chunked = chunked;
  if (!chunked) response.length = length;
  return response;
}

}  // namespace zorv::net
