#include "board/drivers/network/pppoe_carrier.h"

#include "base/byte_reader.h"
#include "base/protocols.h"
#include "sim/net/network.h"
#include "tests/support/core/machine_test.h"
#include "uefi/board/pppoe_data.h"

namespace zorv::test {
namespace {

constexpr efi::EthernetAddress kConcentrator{2, 0, 0, 0, 0xAC, 1};
constexpr efi::EthernetAddress kNeighbour{2, 0, 0, 0, 0x99, 1};

// A TCP SYN whose checksum covers the segment alone, with `padding` bytes before the option.
Bytes Syn(uint16_t maxSegment, size_t padding) {
  ByteWriter segment;
  segment.BigU32(0xC0000050).Zeros(8).U8(0x70).U8(0x02).BigU16(0xFFFF).Zeros(4);
  segment.Bytes(Bytes(padding, 1)).U8(2).U8(4).BigU16(maxSegment).Zeros(4 - padding);
  uint32_t sum = 0;
  for (ByteReader in{segment.bytes()}; !in.atEnd();) sum += *in.U16();
  segment.Patch(16, static_cast<uint16_t>(~(sum % 0xFFFF)));
  return ByteWriter{}.U8(0x45).Zeros(8).U8(6).Zeros(10).Bytes(segment.bytes()).Take();
}

uint16_t HeaderSum(ByteSpan header) {
  uint32_t sum = 0;
  for (ByteReader in{header.first(size_t{4} * (header[0] & 0x0F))}; !in.atEnd();) sum += *in.BigU16();
  while (sum > 0xFFFF) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<uint16_t>(sum);
}

// An ICMP datagram of `size` bytes whose data counts up, with the flags and fragment offset `fragment`.
Bytes Datagram(size_t size, uint16_t fragment = 0) {
  ByteWriter out;
  out.U8(0x45).U8(0).BigU16(size).BigU16(0x4242).BigU16(fragment).U8(64).U8(1).BigU16(0).BigU32(0x0A400007);
  out.BigU32(0x0A400001);
  for (size_t i = 20; i < size; ++i) out.U8(static_cast<uint8_t>(i));
  out.Patch(10, __builtin_bswap16(static_cast<uint16_t>(~HeaderSum(out.bytes()))));
  return out.Take();
}

Bytes Ethernet(const efi::EthernetAddress& to, const efi::EthernetAddress& from, uint16_t type, const Bytes& packet) {
  return ByteWriter{}.Write(to).Write(from).BigU16(type).Bytes(packet).Take();
}

Bytes InSession(const Bytes& packet, uint16_t protocol = 0x21, uint16_t id = 0x1234) {
  return ByteWriter{}.BigU16(0x1100).BigU16(id).BigU16(packet.size() + 2).BigU16(protocol).Bytes(packet).Take();
}

class PppoeCarrierTest : public MachineTest {
 protected:
  void SetUp() override {
    ASSERT_OK(InstallProtocol(session));
    ASSERT_OK(board::StartPppoeCarrier());
  }

  // Also checks that the buffer is given back, once.
  void Transmit(Bytes frame) {
    ASSERT_OK(network.Transmit(&network, 0, frame.size(), frame.data(), nullptr, nullptr, nullptr));
    for (void* expected : {static_cast<void*>(frame.data()), static_cast<void*>(nullptr)}) {
      void* sent = nullptr;
      ASSERT_OK(network.GetStatus(&network, nullptr, &sent));
      EXPECT_EQ(sent, expected);
    }
  }

  Bytes Receive() {
    Bytes frame(1514);
    size_t size = frame.size();
    if (IsError(network.Receive(&network, nullptr, &size, frame.data(), nullptr, nullptr, nullptr))) return {};
    frame.resize(size);
    return frame;
  }

  sim::Adapter& adapter = sim::The<sim::Network>().AddAdapter();
  efi::SimpleNetworkProtocol& network = adapter.simpleNetwork();
  const efi::EthernetAddress own = adapter.address();
  efi::ZorvPppoeData session{true, own, kConcentrator, 0, 0x8864, 0x11, 0, 0x3412, 0x21};
};

TEST_F(PppoeCarrierTest, DatagramsTravelInTheSessionWithSegmentsThatFitIt) {
  for (const size_t padding : {0, 1}) {
    Transmit(Ethernet(kNeighbour, own, 0x0800, Syn(1460, padding)));
    EXPECT_EQ(adapter.sentFrames.back(), Ethernet(kConcentrator, own, 0x8864, InSession(Syn(1452, padding))));
  }
  adapter.Deliver(Ethernet(own, kConcentrator, 0x8864, InSession(Syn(536, 0))));
  EXPECT_EQ(Receive(), Ethernet(own, kConcentrator, 0x0800, Syn(536, 0)));
}

// The peer took an MRU of 1400: the stack's larger datagrams reach it in fragments that fit, as a router cuts them,
// and its TCP is offered segments that need no cutting.
TEST_F(PppoeCarrierTest, NothingLargerThanThePeerTakesGoesToIt) {
  session.mtu = 1400;
  adapter.Deliver(Ethernet(own, kConcentrator, 0x8864, InSession(Syn(1460, 0))));
  EXPECT_EQ(Receive(), Ethernet(own, kConcentrator, 0x0800, Syn(1360, 0)));

  const Bytes whole = Datagram(1478);
  Transmit(Ethernet(kNeighbour, own, 0x0800, whole));
  ASSERT_THAT(adapter.sentFrames, SizeIs(2));
  Bytes data;
  const struct {
    size_t size;
    uint16_t fragment;
  } expected[] = {{1396, 0x2000}, {102, 1376 / 8}};
  for (size_t i = 0; i < 2; ++i) {
    const ByteSpan frame{adapter.sentFrames[i]};
    const Bytes headers = Ethernet(kConcentrator, own, 0x8864, InSession(Bytes(expected[i].size)));
    EXPECT_EQ(ToBytes(frame.first(22)), ToBytes(ByteSpan{headers}.first(22)));
    const ByteSpan fragment = frame.subspan(22);
    ASSERT_EQ(fragment.size(), expected[i].size);
    EXPECT_EQ(*ReadAt<uint16_t>(fragment, 2), __builtin_bswap16(expected[i].size));
    EXPECT_EQ(*ReadAt<uint16_t>(fragment, 6), __builtin_bswap16(expected[i].fragment));
    EXPECT_EQ(HeaderSum(fragment), 0xFFFF) << "the header checksum of fragment " << i;
    EXPECT_EQ(ToBytes(fragment.first(2)), ToBytes(ByteSpan{whole}.first(2)));
    EXPECT_EQ(ToBytes(fragment.subspan(8, 2)), ToBytes(ByteSpan{whole}.subspan(8, 2)));
    const Bytes piece = ToBytes(fragment.subspan(20));
    data.insert(data.end(), piece.begin(), piece.end());
  }
  EXPECT_EQ(data, ToBytes(ByteSpan{whole}.subspan(20)));

  // One that fits goes whole; one that may not be cut does not go, and the stack hears so.
  adapter.sentFrames.clear();
  Transmit(Ethernet(kNeighbour, own, 0x0800, Datagram(1400, 0x4000)));
  EXPECT_THAT(adapter.sentFrames, ElementsAre(SizeIs(1422)));
  Bytes tooLarge = Ethernet(kNeighbour, own, 0x0800, Datagram(1401, 0x4000));
  EXPECT_EQ(network.Transmit(&network, 0, tooLarge.size(), tooLarge.data(), nullptr, nullptr, nullptr),
            Status::kBadBufferSize);
  EXPECT_THAT(adapter.sentFrames, SizeIs(1));
}

// Of the header's options, the later fragments carry only those that ask to be copied; each fragment's data but the
// last's fills whole units of eight bytes after its own header.
TEST_F(PppoeCarrierTest, LaterFragmentsCarryOnlyTheCopiedOptions) {
  session.mtu = 1400;
  // A copied option, a no-operation, and an option for the first fragment alone.
  const Bytes options{0x94, 4, 0, 0, 1, 7, 3, 4};
  Bytes whole = Datagram(1478 + options.size());
  whole[0] = 0x47;
  whole.insert(whole.begin() + 20, options.begin(), options.end());
  whole.resize(1478 + options.size());
  whole[10] = whole[11] = 0;
  const auto checksum = static_cast<uint16_t>(~HeaderSum(whole));
  whole[10] = static_cast<uint8_t>(checksum >> 8);
  whole[11] = static_cast<uint8_t>(checksum);
  Transmit(Ethernet(kNeighbour, own, 0x0800, whole));
  ASSERT_THAT(adapter.sentFrames, SizeIs(2));

  const struct {
    size_t headerSize;
    Bytes lastOptions;
    size_t size;
    uint16_t fragment;
  } expected[] = {{28, {1, 7, 3, 4}, 1396, 0x2000}, {24, {0x94, 4, 0, 0}, 24 + 90, 1368 / 8}};
  Bytes data;
  for (size_t i = 0; i < 2; ++i) {
    const ByteSpan fragment = ByteSpan{adapter.sentFrames[i]}.subspan(22);
    const size_t headerSize = expected[i].headerSize;
    ASSERT_EQ(fragment.size(), expected[i].size);
    EXPECT_EQ(fragment[0], 0x40 | headerSize / 4);
    EXPECT_EQ(*ReadAt<uint16_t>(fragment, 2), __builtin_bswap16(expected[i].size));
    EXPECT_EQ(*ReadAt<uint16_t>(fragment, 6), __builtin_bswap16(expected[i].fragment));
    EXPECT_EQ(HeaderSum(fragment), 0xFFFF) << "the header checksum of fragment " << i;
    EXPECT_EQ(ToBytes(fragment.subspan(headerSize - 4, 4)), expected[i].lastOptions);
    const Bytes piece = ToBytes(fragment.subspan(headerSize));
    data.insert(data.end(), piece.begin(), piece.end());
  }
  EXPECT_EQ(data, ToBytes(ByteSpan{whole}.subspan(28)));
}

TEST_F(PppoeCarrierTest, EveryHostResolvesToTheConcentrator) {
  const auto arp = [](uint8_t operation, efi::EthernetAddress from, uint32_t fromIp, efi::EthernetAddress to,
                      uint32_t toIp) {
    return ByteWriter{}
        .BigU32(0x00010800)
        .BigU32(0x06040000 | operation)
        .Write(from)
        .BigU32(fromIp)
        .Write(to)
        .BigU32(toIp)
        .Take();
  };
  Transmit(Ethernet(kNeighbour, own, 0x0806, arp(1, own, 7, {}, 53)));
  EXPECT_THAT(adapter.sentFrames, IsEmpty());
  EXPECT_EQ(Receive(), Ethernet(own, kConcentrator, 0x0806, arp(2, kConcentrator, 53, own, 7)));
}

TEST_F(PppoeCarrierTest, AllElsePassesUnchanged) {
  const Bytes datagram = Syn(1460, 0);
  for (const Bytes& frame : {Ethernet(own, kConcentrator, 0x8864, InSession(datagram, 0xC021)),
                             Ethernet(own, kConcentrator, 0x8864, InSession(datagram, 0x21, 0x4321)),
                             Ethernet(own, kNeighbour, 0x8864, InSession(datagram))}) {
    adapter.Deliver(frame);
    EXPECT_EQ(Receive(), frame);
  }
  session.enabled = false;
  const Bytes plain = Ethernet(kNeighbour, own, 0x0800, datagram);
  Transmit(plain);
  EXPECT_THAT(adapter.sentFrames, ElementsAre(plain));
}

TEST_F(PppoeCarrierTest, EndedSessionTakesItsAddressWithIt) {
  const auto from = [](uint8_t source, uint16_t type) {
    Bytes packet = type == 0x0806 ? ByteWriter{}.BigU32(0x00010800).BigU32(0x06040001).Zeros(20).Take() : Syn(1460, 0);
    packet[type == 0x0806 ? 17 : 15] = source;
    return Ethernet(kConcentrator, {2, 0, 0, 0, 0xB0, 0}, type, packet);
  };
  Transmit(from(7, 0x0800));
  session.enabled = false;
  for (const uint16_t type : {0x0800, 0x0806}) Transmit(from(7, type));
  EXPECT_THAT(adapter.sentFrames, SizeIs(1)) << "only the datagram sent in the session";
  // A new address, such as DHCP's, goes out plainly.
  Transmit(from(0, 0x0800));
  EXPECT_EQ(adapter.sentFrames.back(), from(0, 0x0800));
}

TEST_F(PppoeCarrierTest, ShortDatagramLeavesTheSessionAddressInPlace) {
  const Bytes datagram = Syn(1460, 0);
  Bytes fromSession = datagram;
  fromSession[15] = 7;
  Transmit(Ethernet(kNeighbour, own, 0x0800, fromSession));
  // Too short to hold a source address, yet still carried in the session.
  Transmit(Ethernet(kNeighbour, own, 0x0800, Bytes(datagram.begin(), datagram.begin() + 12)));
  ASSERT_THAT(adapter.sentFrames, SizeIs(2));
  session.enabled = false;
  Transmit(Ethernet(kNeighbour, own, 0x0800, fromSession));
  EXPECT_THAT(adapter.sentFrames, SizeIs(2)) << "the ended session's address still has no way out";
}

}  // namespace
}  // namespace zorv::test
