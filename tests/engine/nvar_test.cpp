/*
 * Builds NVAR stores byte by byte and checks which value a lookup by name and GUID returns. Small
 * helpers make a record, link it to a newer version or spoil one byte of it, and FindA joins the
 * records, adds the GUID table and searches for "A" under kGuid.
 */
#include "engine/nvar.h"

#include <numeric>

#include "base/byte_writer.h"
#include "tests/support/core/matchers.h"

namespace zorv::test {
namespace {

constexpr Guid kGuid = "11111111-2222-3333-4444-555555555555"_guid;
constexpr uint8_t kAscii = 0x82, kOwnGuid = 0x84, kUpdate = 0x88, kExtended = 0x10;
// The offsets follow from Record: 4 signature bytes and 2 size bytes come before the 3-byte link,
// then the flags, then the body.
constexpr size_t kNextField = 6, kFlagsField = 9, kBodyField = 10;

Bytes Record(uint8_t flags, const ByteWriter& body) {
  const auto size = static_cast<uint16_t>(kBodyField + body.size());
  return ByteWriter{}.Ascii("NVAR").U16(size).U16(0xFFFF).U8(0xFF).U8(flags).Bytes(body.bytes()).Take();
}

Bytes Named(std::string_view name, uint8_t value) {
  return Record(kAscii, ByteWriter{}.U8(0).Ascii(name).U8(0).U8(value));
}
Bytes Update(uint8_t value) { return Record(kUpdate, ByteWriter{}.U8(value)); }

Bytes Changed(Bytes record, size_t offset, uint8_t value) {
  record[offset] = value;
  return record;
}

// Its next version starts `gap` bytes behind it.
Bytes Linked(Bytes record, int gap = 0) {
  // A link counts from the start of its own record, so the record's size plus 0 leads right behind
  // it.
  StoreNumber(std::span{record}.subspan(kNextField, 3), record.size() + gap);
  return record;
}

Bytes WithChecksum(uint8_t value, uint8_t error) {
  Bytes record = Record(kAscii | kExtended, ByteWriter{}.U8(0).Ascii("A").U8(0).U8(value).U8(1).U8(0).U16(4));
  // The third byte from the end is the checksum. It brings the size and the bytes from the flags
  // on to `error`, modulo 256. For value 2 the rest adds up to 236, so the checksum is 20.
  record[record.size() - 3] = error - std::accumulate(record.begin() + kFlagsField, record.end(), record.size());
  return record;
}

std::optional<Bytes> FindA(std::initializer_list<Bytes> records) {
  ByteWriter image;
  for (const Bytes& record : records) image.Bytes(record);
  // GUID indexes count back from the end of the image: index 0 is kGuid and index 1 the zero GUID.
  image.Write(Guid{}).Write(kGuid);
  const auto found = engine::FindNvarVariable(image.bytes(), u"A", kGuid);
  return found ? std::optional{ToBytes(*found)} : std::nullopt;
}

TEST(NvarTest, AVariableIsFoundByItsWholeNameAndItsGuid) {
  EXPECT_EQ(FindA({Named("AB", 1), Named("", 2), Changed(Named("A", 3), kBodyField, 1), Named("A", 4)}), Bytes{4});
  EXPECT_EQ(FindA({Record(kOwnGuid, ByteWriter{}.Write(kGuid).Utf16z(u"A").U16(0x0201))}), (Bytes{1, 2}));
  EXPECT_EQ(FindA({Changed(Named("A", 1), kFlagsField, 0x02), Named("A", 2)}), Bytes{2}) << "a deleted record";
  EXPECT_EQ(FindA({Changed(Named("B", 1), 0, 'X'), Named("A", 2)}), std::nullopt) << "no store starts like this";
}

TEST(NvarTest, TheNewestValidVersionCounts) {
  const Bytes other = Named("B", 9);
  EXPECT_EQ(FindA({Linked(Named("A", 1), other.size()), other, Linked(Update(2)), Update(3)}), Bytes{3});
  // The link leads to a record with a broken signature, so the older value stands.
  EXPECT_EQ(FindA({Linked(Named("A", 1)), Changed(Update(2), 0, 'X')}), Bytes{1});
  EXPECT_EQ(FindA({Linked(Named("A", 1), 2 * sizeof(Guid))}), Bytes{1}) << "a link to the image's end";
}

TEST(NvarTest, ARecordWhoseFieldsDoNotFitIsPassedOver) {
  const Bytes broken[] = {
      WithChecksum(1, 1),
      Linked(Named("A", 1), -1),
      Linked(Named("A", 1), 1000),
      Changed(Named("A", 1), kBodyField, 200),
      Record(kAscii, ByteWriter{}.U8(0).Ascii("A")),
      Record(kAscii | kExtended, ByteWriter{}.U8(0).Ascii("A").U8(0).U16(500)),
  };
  // "B" goes first so that the store has a sound start, and the good record behind the broken one
  // must still be found.
  for (const Bytes& record : broken) EXPECT_EQ(FindA({Named("B", 9), record, WithChecksum(2, 0)}), Bytes{2});
}

}  // namespace
}  // namespace zorv::test
