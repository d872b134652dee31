/*
 * Feeds hand-made bytes and text to the functions that build and read addresses, DNS, DHCP and
 * HTTP messages, the release index and ZIP archives. No connection is opened: a typical test takes
 * a valid message, checks what is read from it, then changes or cuts one part and expects a
 * refusal. The cut messages matter as much as the valid ones, since they show that lengths are
 * checked against the bytes really there.
 */
#include "base/firmware.h"
#include "tests/support/core/machine_test.h"
#include "tests/support/net/update_server.h"
#include "update/net/address_text.h"
#include "update/net/dhcp_message.h"
#include "update/net/dns_message.h"
#include "update/net/http_message.h"
#include "update/net/transaction_id.h"
#include "update/net/update_index.h"
#include "update/net/zip.h"

namespace zorv::test {
namespace {

using namespace net;
using efi::Ip4Address;
using testing::FieldsAre, testing::HasSubstr, testing::StartsWith;
using NetMessageTest = MachineTest;

// White space is dropped around the address but not accepted inside it. 4294967297 is 2^32 + 1,
// which would wrap to 1 in 32 bits and pass as 1.0.0.1.
TEST_F(NetMessageTest, OnlyWholeDottedAddressesAreRead) {
  EXPECT_EQ(ParseAddress("192.168.1.10"), (Ip4Address{192, 168, 1, 10}));
  EXPECT_EQ(ParseAddress(" \t10.0.0.255\r\n"), (Ip4Address{10, 0, 0, 255}));
  for (const char* text :
       {"", "192.168.1", "300.1.1.1", "1.2.3.4.5", "1..3.4", "1.2.3.4x", "1.2.3.", "4294967297.0.0.1"}) {
    EXPECT_FALSE(ParseAddress(text)) << text;
  }
}

TEST_F(NetMessageTest, TransactionIdIsMixedFromTheClock) {
  const efi::Time now{.year = 2019, .month = 4, .day = 25, .hour = 13, .minute = 7, .second = 9};
  ASSERT_OK(Runtime().SetTime(&now));
  // 2019 << 7 is 0x3F180, so the expected ID is 0xF21AF689. The bytes 0x19, 0x07 and 0x09 match
  // day 25, minute 7 and second 9, and the shifted year is mixed over them.
  EXPECT_EQ(NewTransactionId(), 0xF2190709u ^ (2019u << 7));
}

TEST_F(NetMessageTest, DnsQueryHoldsOneQuestionOfBoundedSize) {
  EXPECT_THAT(*BuildDnsQuery(0xBEEF, "a.bc"),
              ElementsAre(0xBE, 0xEF, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 'a', 2, 'b', 'c', 0, 0, 1, 0, 1));
  const std::string label(31, 'x');
  // The limit is 128 bytes: 12 of header, 112 of name and 4 of type and class. This name has 110
  // characters, and its encoding adds a first length byte and a final zero.
  const std::string longest = label + '.' + label + '.' + label + '.' + std::string(14, 'y');
  EXPECT_THAT(*BuildDnsQuery(1, longest), SizeIs(128));
  EXPECT_EQ(*BuildDnsQuery(0xBEEF, "a.bc."), *BuildDnsQuery(0xBEEF, "a.bc"));
  EXPECT_EQ(*BuildDnsQuery(1, longest + '.'), *BuildDnsQuery(1, longest));
  // One byte too many, a label of 32 characters where 31 pass, and empty labels. One final dot is
  // allowed above, but a lone dot or a second one leaves an empty label.
  for (const std::string& name :
       {longest + 'y', label + "x.org", std::string{"a..b"}, std::string{}, std::string{"."}, std::string{"a.bc.."}}) {
    EXPECT_EQ(BuildDnsQuery(1, name).status(), Status::kInvalidParameter) << name;
  }
}

TEST_F(NetMessageTest, DnsResponseMustAnswerOurQuestion) {
  const Bytes query = *BuildDnsQuery(0xBEEF, "a.bc");
  const Bytes answer = DnsAnswer(query);
  EXPECT_EQ(DNSCheckResponse(answer, query), kServerAddress);

  // Offsets in the message for a.bc: 1 is in the ID, 3 in the flags, 5 in the question count, 16
  // is the letter c, 19 the type (28 is AAAA) and 7 the answer count. Lowering that count to 1
  // leaves the address uncounted.
  const std::tuple<size_t, uint8_t, const char*> damages[] = {
      {1, 0xEE, "Transaction ID wrong!"}, {3, 0, "not standard query!"},    {5, 2, "question count wrong!"},
      {16, 'x', "question query wrong!"}, {19, 28, "Not Type A,Class IN!"}, {7, 1, "no IP answer!"},
  };
  for (const auto& [offset, value, complaint] : damages) {
    Bytes damaged = answer;
    damaged[offset] = value;
    EXPECT_FALSE(DNSCheckResponse(damaged, query));
    EXPECT_THAT(statusLog.text(), HasSubstr(complaint));
  }
  for (size_t size = 0; size < answer.size(); ++size)
    EXPECT_FALSE(DNSCheckResponse(Clip(ByteSpan{answer}, 0, size), query));
}

TEST_F(NetMessageTest, DnsAnswerMayWriteItsOwnerInAnyWellFormedWay) {
  const Bytes query = *BuildDnsQuery(0xBEEF, "a.bc");
  struct Record {
    Bytes owner;
    uint16_t type = 1;
  };
  // The first owner starts at 22, right after the question, whose name is at 12.
  const auto respond = [&](const std::vector<Record>& records) {
    ByteWriter out;
    out.Bytes(ByteSpan{query}.first(2)).BigU16(0x8180).BigU16(1).BigU16(records.size()).BigU32(0);
    out.Bytes(ByteSpan{query}.subspan(12));
    for (const Record& record : records) {
      out.Bytes(record.owner).BigU16(record.type).BigU16(1).BigU32(60).BigU16(4);
      // A record of another type carries four zero bytes, which must be skipped and not returned
      // as the address.
      out.Write(record.type == 1 ? kServerAddress : Ip4Address{});
    }
    return out.Take();
  };
  const Bytes writtenOut{1, 'a', 2, 'b', 'c', 0};
  const std::tuple<const char*, std::vector<Record>, std::optional<Ip4Address>> cases[] = {
      {"written out", {{writtenOut}}, kServerAddress},
      {"labels, then a pointer", {{{3, 'w', 'w', 'w', 0xC0, 12}}}, kServerAddress},
      {"a pointer", {{{0xC0, 12}}}, kServerAddress},
      {"an alias written out, then the address", {{writtenOut, 5}, {{0xC0, 12}}}, kServerAddress},
      {"a pointer to itself", {{{0xC0, 22}}}, std::nullopt},
      {"a pointer past itself", {{{1, 'a', 0xC0, 200}}}, std::nullopt},
      {"a label of a reserved kind", {{{0x41, 'a', 0}}}, std::nullopt},
      {"a label past the end", {{{63, 'a', 0}}}, std::nullopt},
      {"no answer", {}, std::nullopt},
  };
  for (const auto& [story, records, address] : cases) {
    EXPECT_EQ(DNSCheckResponse(respond(records), query), address) << story;
  }
  EXPECT_THAT(statusLog.text(), HasSubstr("answer name wrong!"));

  const Bytes whole = respond({{writtenOut}});
  for (size_t size = 0; size < whole.size(); ++size) {
    EXPECT_FALSE(DNSCheckResponse(Clip(ByteSpan{whole}, 0, size), query)) << size;
  }
}

TEST_F(NetMessageTest, OfferedLeaseIsReadFromTheOptionsInTheirBounds) {
  const auto message = [](std::initializer_list<uint8_t> options, uint32_t cookie = 0x63825363) {
    ByteWriter out;
    // The offered address sits at 16 and the cookie at 236, so the options begin at 240.
    out.Zeros(16).Write(Ip4Address{10, 0, 0, 15}).Zeros(216).BigU32(cookie);
    for (const uint8_t byte : options) out.U8(byte);
    return out.Take();
  };
  const auto lease = [](Ip4Address mask, Ip4Address router) {
    return std::optional<OfferedLease>{{{10, 0, 0, 15}, mask, router}};
  };
  // The first case has a padding byte, two routers of which the first counts, the mask, and the
  // end mark 255, which hides a second mask. The end mark may be absent, as in the second case.
  // Then come a mask cut short, a mask of length 3, a code without a length, a wrong cookie and a
  // message that ends inside the cookie.
  const std::tuple<Bytes, std::optional<OfferedLease>> cases[] = {
      {message({0, 3, 8, 10, 0, 0, 1, 10, 0, 0, 2, 1, 4, 255, 255, 255, 0, 255, 1, 4, 9, 9, 9, 9}),
       lease({255, 255, 255, 0}, {10, 0, 0, 1})},
      {message({}), lease({}, {})},
      {message({1, 4, 255, 255, 255}), std::nullopt},
      {message({1, 3, 255, 255, 255, 255}), std::nullopt},
      {message({3}), std::nullopt},
      {message({1, 4, 255, 255, 255, 0}, 0x63825364), std::nullopt},
      {Bytes(239), std::nullopt},
  };
  for (const auto& [bytes, expected] : cases) {
    const std::optional<OfferedLease> read = ReadOfferedLease(bytes);
    ASSERT_EQ(read.has_value(), expected.has_value()) << testing::PrintToString(bytes);
    if (read) EXPECT_THAT(*read, FieldsAre(expected->address, expected->mask, expected->router));
  }
}

TEST_F(NetMessageTest, PathCannotChangeTheRequest) {
  // A space or a byte above ASCII is escaped, but a line break is refused, because it would let
  // the path add header lines. The longest path has 127 characters.
  EXPECT_THAT(*BuildGetRequest("host", "/a b\xE9.zip"), StartsWith("GET /a%20b%E9.zip HTTP/1.1\r\n"));
  EXPECT_FALSE(BuildGetRequest("host", "/a\r\nCookie: x"));
  EXPECT_OK(BuildGetRequest("host", std::string(127, 'x')));
  EXPECT_FALSE(BuildGetRequest("host", std::string(128, 'x')));
}

TEST_F(NetMessageTest, ResponseMustHaveAnEndAndACodingWeKnow) {
  const std::string ok = "HTTP/1.1 200 OK\r\n";
  using enum ContentCoding;
  const std::pair<const char*, ResponseHeader> good[] = {
      {"X-Content-Length: 1\r\ncontent-LENGTH:42 \r\nContent-Encoding: identity", {42, kIdentity}},
      {"Content-Length: 0", {0, kIdentity}},
      {"Transfer-Encoding: chunked\r\nContent-Encoding: GZIP", {std::nullopt, kGzip, true}},
      // The chunks say where the body ends, whatever a length says.
      {"Content-Length: 4\r\nTransfer-Encoding: Chunked", {std::nullopt, kIdentity, true}},
      {"content-encoding: x-gzip\r\nContent-Length: 4", {4, kGzip}},
      {"Content-Encoding: deflate\r\nTransfer-Encoding: identity\r\nContent-Length: 4", {4, kDeflate}},
      // The close ends it.
      {"Server: x", {std::nullopt, kIdentity}},
  };
  for (const auto& [fields, header] : good) EXPECT_EQ(*ParseResponseHeader(ok + fields), header) << fields;
  // Twenty nines do not fit in 64 bits. A repeated coding is refused even where both lines agree.
  for (const char* fields :
       {"Content-Length: -1", "Content-Length: 4x", "Content-Length: 99999999999999999999",
        "Content-Length: 4\r\nContent-Length: 5", "Transfer-Encoding: gzip, chunked",
        "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked", "Content-Encoding: br\r\nContent-Length: 4",
        "Content-Encoding: gzip\r\nContent-Encoding: gzip\r\nContent-Length: 4"}) {
    EXPECT_FALSE(ParseResponseHeader(ok + fields)) << fields;
  }
  for (const std::string status : {"HTTP/1.1 302 Found", "HTTP/1.1 2000", "SSH-2.0 200", "HTTP/1.1 100 Continue"}) {
    EXPECT_FALSE(ParseResponseHeader(status + "\r\nContent-Length: 4")) << status;
  }
  // 101 is the one 1xx code here that is not interim, since after it the connection changes
  // protocol. 1000 starts like 100 but has a digit too many.
  for (const auto& [status, interim] : {std::pair{"HTTP/1.1 100 Continue", true},
                                        {"HTTP/1.1 103 Early Hints", true},
                                        {"HTTP/1.1 199 x", true},
                                        {"HTTP/1.1 101 Switching Protocols", false},
                                        {"HTTP/1.1 200 OK", false},
                                        {"HTTP/1.1 1000", false},
                                        {"100 Continue", false}}) {
    EXPECT_EQ(IsInterimResponse(status), interim) << status;
  }
}

TEST_F(NetMessageTest, IndexPutsTheNewestReleaseFirst) {
  // A copy of the newest release takes the place of the first one read: 4800 gives way to 4803,
  // and the others keep the order of the text. Of the two 4803 releases, the earlier one wins.
  EXPECT_THAT(
      AnalyzeIdx("junk" + Release(4800, "\\a\\0.zip") + Release(4803, "/pub/bios/3.zip") + "more junk" +
                 Release(4803, "\\later\\3.zip") + Release(4802, "\\pub\\bios\\2.zip")),
      ElementsAre(FieldsAre(4803, 19, 5, 17, "/pub/bios", "3.zip"), FieldsAre(4803, 19, 5, 17, "/pub/bios", "3.zip"),
                  FieldsAre(4803, 19, 5, 17, "\\later", "3.zip"), FieldsAre(4802, 19, 5, 17, "\\pub\\bios", "2.zip")));
  // Text that is no number reads as 0, in the date and the version alike. The date 1/2/2020 gives
  // 20, 2, 1, so the first number lands in the last field and the year keeps two digits.
  EXPECT_THAT(AnalyzeIdx("<version>1\n<release-date>soon\n<path>/a.zip\n<version>0\n<release-date> 1 /\t2/ 2020\n"
                         "<path>/b.zip\n<version>beta 2\n<release-date>3/4/2021\n<path>/c.zip"),
              ElementsAre(FieldsAre(1, 0, 0, 0, "", "a.zip"), FieldsAre(0, 20, 2, 1, "", "b.zip"),
                          FieldsAre(0, 21, 4, 3, "", "c.zip")));

  std::string many;
  for (int version = 1; version <= 21; ++version) many += Release(version, "/x.zip");
  // The twenty-first release is not held, so the newest of the first twenty leads.
  EXPECT_EQ(AnalyzeIdx(many).front().version, 20u);
}

TEST_F(NetMessageTest, IncompleteReleaseLendsItsVersionToNoOther) {
  // Each lacks a part: the date and path, the date, the leading slash, or the file name. It stands
  // once after and once before a good release, so 9999 must not reach a neighbour on either side.
  for (const std::string& broken :
       {std::string{"<version> 9999\r\n"}, std::string{"<version> 9999\r\n<path> /x.zip\r\n"}, Release(9999, "x.zip"),
        Release(9999, "/folder/")}) {
    const auto only = ElementsAre(FieldsAre(4802, 19, 5, 17, "", "2.zip"));
    EXPECT_THAT(AnalyzeIdx(Release(4802, "/2.zip") + broken), only) << broken;
    EXPECT_THAT(AnalyzeIdx(broken + Release(4802, "/2.zip")), only) << broken;
  }
}

TEST_F(NetMessageTest, ArchiveGivesItsFirstMemberOrACrcError) {
  Bytes contents(70'000, 'x');
  for (size_t i = 0; i < contents.size(); i += 97) contents[i] = static_cast<uint8_t>(i);
  const std::string name(127, 'n');
  const Bytes archive = Zip(name, contents);
  const Result<ZipMember> member = UnzipRom(archive);
  ASSERT_OK(member);
  EXPECT_EQ(member->name, name);
  EXPECT_EQ(ToBytes(member->contents), contents);

  // The CRC, the sizes, the lengths of the name and the extra field, and the stream.
  for (const size_t offset : {14, 21, 23, 25, 27, 29, 400}) {
    Bytes damaged = archive;
    // 70,000 is 0x11170, and flipping 0x10 in its second byte gives 0x10170, or 65,904. That is a
    // size below the real one, while the flip at offset 25 gives one far above it.
    damaged[offset] ^= offset == 23 ? 0x10 : 0x80;
    EXPECT_EQ(UnzipRom(damaged).status(), Status::kCrcError) << offset;
  }
  // The name is one character over the longest that passes above, and 30 bytes are just a local
  // header, here all zero.
  for (const Bytes& bad : {Zip(name + 'n', contents), Zip("empty", {}), Bytes(30), Bytes{}}) {
    EXPECT_EQ(UnzipRom(bad).status(), Status::kCrcError);
  }
}

}  // namespace
}  // namespace zorv::test
