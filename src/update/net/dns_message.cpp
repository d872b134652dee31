#include "update/net/dns_message.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "update/net/log.h"

namespace zorv::net {
namespace {

constexpr size_t kMaxLabel = 31;
constexpr size_t kMaxQuery = 128;

constexpr uint16_t kIsResponse = 0x8000;
constexpr uint16_t kRecursionDesired = 0x0100;
constexpr uint16_t kRecursionAvailable = 0x0080;
// Type A and class IN, which always stand together.
constexpr uint32_t kInternetAddress = 0x0001'0001;

constexpr size_t kHeaderSize = 12;
constexpr size_t kTimeToLiveSize = 4;
// The top two bits of a label's length byte: 00 a label follows, 11 the rest of the name is elsewhere.
constexpr uint8_t kLabelKind = 0xC0;
constexpr uint8_t kPointer = 0xC0;

struct Header {
  uint16_t id;
  uint16_t flags;
  uint16_t questions;
  uint16_t answers;
};

Result<Header> ReadHeader(ByteReader& in) {
  const Header header{TRY(in.BigU16()), TRY(in.BigU16()), TRY(in.BigU16()), TRY(in.BigU16())};
  TRY(in.Seek(kHeaderSize));
  return header;
}

Status Require(bool condition, std::string_view complaint) {
  return Logged(condition ? Status::kSuccess : Status::kProtocolError, complaint);
}

// A server may write an answer's owner out, point at an earlier name, or do both. We never follow the pointer, but
// one that does not point backwards cannot belong to a well-formed message.
Status SkipName(ByteReader& in) {
  for (;;) {
    const size_t start = in.offset();
    const uint8_t length = TRY(in.U8());
    if (length == 0) return Status::kSuccess;
    if ((length & kLabelKind) == kPointer) {
      const size_t target = (length & ~kLabelKind) << 8 | TRY(in.U8());
      return Require(target < start, "answer name wrong!\n");
    }
    TRY(Require((length & kLabelKind) == 0, "answer name wrong!\n"));
    TRY(in.Skip(length));
  }
}

Result<efi::Ip4Address> FindAddress(ByteReader& in, uint8_t answers) {
  for (; answers > 0; --answers) {
    TRY(SkipName(in));
    const uint32_t typeAndClass = TRY(in.BigU32());
    TRY(in.Skip(kTimeToLiveSize));
    const uint16_t length = TRY(in.BigU16());
    DebugPrint("AnswerLen = %d\n", length);
    const ByteSpan data = TRY(in.Bytes(length));
    if (typeAndClass == kInternetAddress) return ReadAt<efi::Ip4Address>(data);
  }
  return Logged(Status::kNotFound, "no IP answer!\n");
}

Result<efi::Ip4Address> ReadResponse(ByteReader response, ByteReader query) {
  const Header asked = TRY(ReadHeader(query));
  const ByteSpan name = TRY(query.Bytes(query.remaining() - sizeof kInternetAddress));

  const Header header = TRY(ReadHeader(response));
  TRY(Require(header.id == asked.id, "Transaction ID wrong!\n"));
  TRY(Require((header.flags & (kIsResponse | kRecursionDesired)) && (header.flags & kRecursionAvailable),
              "Query error: not standard query!\n"));
  TRY(Require(header.questions == asked.questions, "question count wrong!\n"));
  TRY(Require(SameBytes(TRY(response.Bytes(name.size())), name), "question query wrong!\n"));
  TRY(Require(TRY(response.BigU32()) == kInternetAddress, "Not Type A,Class IN!\n"));
  return FindAddress(response, static_cast<uint8_t>(header.answers));
}

}  // namespace

Result<std::vector<uint8_t>> BuildDnsQuery(uint16_t id, std::string_view hostName) {
  // A fully qualified name ends in the root's dot, which the root byte below stands for.
  if (hostName.ends_with('.')) hostName.remove_suffix(1);
  ByteWriter query;
  query.BigU16(id).BigU16(kRecursionDesired).BigU16(1);
  query.Zeros(kHeaderSize - query.size());
  for (size_t start = 0; start <= hostName.size();) {
    const std::string_view label = hostName.substr(start, hostName.find('.', start) - start);
    if (label.empty() || label.size() > kMaxLabel) return Status::kInvalidParameter;
    query.U8(static_cast<uint8_t>(label.size())).Ascii(label);
    start += label.size() + 1;
  }
  query.U8(0).BigU32(kInternetAddress);
  if (query.size() > kMaxQuery) return Status::kInvalidParameter;
  return query.Take();
}

std::optional<efi::Ip4Address> DNSCheckResponse(ByteSpan response, ByteSpan query) {
  const Result<efi::Ip4Address> address = ReadResponse(ByteReader{response}, ByteReader{query});
  if (!address) return {};
  LogAddress("RemoteIP = %d.%d.%d.%d\n", *address);
  return *address;
}

}  // namespace zorv::net
