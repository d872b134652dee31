/*
 * Drives the PPPoE client through a simulated adapter against a simulated concentrator, and checks
 * statuses, sent frames, log text and the record published for the session. The calls build on
 * each other: init yields an instance, discovery runs on it, the session fills in address and DNS
 * server, and the stop releases it. Tests disturb the exchange through hooks on the concentrator,
 * one altering or emptying frames to the client, the other losing frames from it. Time is
 * simulated, so retries and deadlines can be measured. Login block, instance and frame history
 * outlive a round, so loops clear or filter what they count.
 */
#include "base/protocols.h"
#include "tests/support/core/machine_test.h"
#include "tests/support/net/concentrator.h"
#include "uefi/board/pppoe_data.h"
#include "update/net/protocol_set.h"

namespace zorv::test {
namespace {

using namespace net;
using testing::_, testing::FieldsAre, testing::HasSubstr;

constexpr uint16_t kLcp = Concentrator::kLcp, kPap = Concentrator::kPap, kChap = Concentrator::kChap,
                   kIpcp = Concentrator::kIpcp;

// string_view::copy writes no terminator and stops at the maximum length, so the zeroed block
// supplies the zeros after a shorter name or password.
PppoeLoginBlock LoginBlock(std::string_view name, std::string_view password) {
  PppoeLoginBlock login{};
  name.copy(login.Login_Name, PppoeLoginBlock::kMaxLength);
  password.copy(login.Login_Password, PppoeLoginBlock::kMaxLength);
  return login;
}

ByteSpan Value(const PppoeTagCopy& copy) { return {copy.value, copy.length}; }

// Offsets count from the Ethernet header. Byte 13 is the low half of the EtherType, 0x64 for
// session frames (0x8864) and 0x63 for discovery; bytes 20 and 21 follow the 6-byte PPPoE header
// and hold the PPP protocol. A session frame must therefore have at least 22 bytes. Callers then
// find the PPP code at byte 22.
bool Carries(const Bytes& frame, uint16_t protocol) {
  return frame[13] == 0x64 && (frame[20] << 8 | frame[21]) == protocol;
}

// Members are initialised in the order of their declaration: the concentrator attaches to the
// adapter, so the adapter has to stand before it.
class PppoeTest : public MachineTest {
 protected:
  // Init runs on every call, so each attempt gets its instance from a fresh init. To ask the same
  // instance again, a test has to call Discovery directly.
  Status Discover() {
    TRY(pppoe->PPPOEInit(pppoe, adapter.handle(), &instance, &login));
    return pppoe->Discovery(pppoe, instance);
  }
  Status Connect() {
    TRY(Discover());
    return pppoe->Session(pppoe, instance, &address, &dns);
  }
  // Doubles as a leak check: after the stop, neither a child on the adapter nor an open event may
  // remain. It is called after failed attempts too, since those have to clean up just as well.
  void Stop() {
    EXPECT_OK(pppoe->PPPOE_Stop(pppoe, instance));
    processor.RunFor(10ms);
    EXPECT_EQ(adapter.childCount(), 0u);
    EXPECT_EQ(events.openEvents(), 0u);
  }

  // What the client says, in the protocol `answerProtocol`, to one packet.
  std::vector<Bytes> AnswersTo(uint16_t protocol, const Bytes& packet, uint16_t answerProtocol = 0) {
    // Without this handler the concentrator no longer reacts to the client, so only the packet
    // sent here can provoke an answer. It stays off for the rest of the test, which therefore
    // cannot connect again.
    adapter.onFrame = nullptr;
    // Lets traffic that is still under way finish before the history is cleared; otherwise it
    // would be counted as an answer.
    processor.RunFor(10ms);
    adapter.sentFrames.clear();
    peer.SendPpp(protocol, packet);
    processor.RunFor(10ms);
    return peer.PacketsOf(answerProtocol ? answerProtocol : protocol);
  }

  sim::Adapter& adapter = sim::The<sim::Network>().AddAdapter();
  Concentrator peer{adapter};
  PppoeProtocol* pppoe = InstallNetworkProtocols()->pppoe;
  PppoeLoginBlock login = LoginBlock("user-1@isp", "open sesame");
  PPPOEService* instance = nullptr;
  Ip4Address address{}, dns{};
};

TEST_F(PppoeTest, LogsInAsThePeerAsksAndPublishesTheSession) {
  // No login comes last: an earlier peer's demand must not be remembered.
  uint8_t earlierId = 0;
  for (const uint16_t authentication : {kPap, kChap, uint16_t{0}}) {
    SCOPED_TRACE(authentication);
    // Each round looks at the first LCP packet and counts the PADTs, so frames of the round before
    // must be gone.
    adapter.sentFrames.clear();
    peer.authentication = authentication;
    ASSERT_OK(Connect());
    EXPECT_EQ(address, Concentrator::kClientIp);
    EXPECT_EQ(dns, Concentrator::kDnsIp);
    const Bytes request = peer.PacketsOf(kLcp)[0];
    // A Configure-Request of 14 bytes: 4 of header, 4 for the MRU option (0x05D4 = 1492) and 6 for
    // the magic number, whose value is left open.
    EXPECT_THAT(request, ElementsAre(1, _, 0, 14, 1, 4, 0x05, 0xD4, 5, 6, _, _, _, _));
    EXPECT_GT(request[1], std::exchange(earlierId, request[1])) << "identifiers go on from the last session";

    const auto* data = HandleProtocol<efi::ZorvPppoeData>(machine.imageHandle());
    ASSERT_TRUE(data);
    // The record is compared byte by byte because its layout is what other drivers rely on. It
    // ends in the MTU, 0xD4 0x05, which is 1492 in little-endian order.
    EXPECT_THAT(ToBytes(BytesOf(*data)), ElementsAre(1, 2, 0, 0, 0, 0xB0, 0, 2, 0, 0, 0, 0xAC, 1, _, 0x64, 0x88, 0x11,
                                                     0, 0x12, 0x34, 0x21, 0, 0xD4, 0x05));
    Stop();
    // The record is still readable after the stop; a user of it learns from this flag alone that
    // the session has gone.
    EXPECT_FALSE(data->enabled);
    EXPECT_THAT(peer.DiscoveryFrames(Concentrator::kPadt), SizeIs(1));
  }
}

TEST_F(PppoeTest, LoginBlockTellsTheCallerWhatTheSessionIsMadeOf) {
  login.secondaryDns = {9, 9, 9, 9};
  ASSERT_OK(Connect());
  EXPECT_THAT(ToBytes(Value(login.serviceName)), ElementsAre('B', 'I', 'O', 'S'));
  EXPECT_THAT(ToBytes(Value(login.acName)), ElementsAre('A', 'C'));
  EXPECT_EQ(ToBytes(Value(login.acCookie)), peer.cookie);
  EXPECT_THAT(login, FieldsAre(_, _, _, 0, kIpcp, 14, 1492, 0, 1, 10, 11, _, _, Ip4Address{}, Ip4Address{},
                               Ip4Address{9, 9, 9, 9}));
  // IPCP first asks for what the block holds.
  const std::vector<Bytes> ipcp = peer.PacketsOf(kIpcp);
  // The client may have answered the peer's own request before sending its own, so the first
  // packet with code 1 is searched for instead of taking the first packet.
  const auto request = std::find_if(ipcp.begin(), ipcp.end(), [](const Bytes& packet) { return packet[0] == 1; });
  ASSERT_NE(request, ipcp.end());
  // Length 22 is a header of 4 and three options of 6: the address (3), the primary DNS (129) and
  // the secondary DNS (131). Only the last is filled, from the login block; zeros ask the peer to
  // assign a value.
  EXPECT_THAT(*request, ElementsAre(1, _, 0, 22, 3, 6, _, _, _, _, 129, 6, 0, 0, 0, 0, 131, 6, 9, 9, 9, 9));
  Stop();
  // The three tag copies are reset to null and length 0 by the stop, so a caller has to read them
  // before it.
  EXPECT_THAT(login, FieldsAre(FieldsAre(nullptr, 0), FieldsAre(nullptr, 0), FieldsAre(nullptr, 0), _, _, _, _, _, _, _,
                               _, _, _, _, _, _));
}

TEST_F(PppoeTest, PasswordOfFullLengthWorksAndIsInNoLogLine) {
  peer.account = "u";
  peer.password = std::string(40, 'Z');
  login = LoginBlock("u", peer.password);
  ASSERT_OK(Connect());
  // An LCP Protocol-Reject that quotes a PAP packet (0xC023). Resizing to 20 fills the 14 bytes
  // after the protocol number with the password's letter, so a log of received packets would show
  // it.
  Bytes quoted{8, 1, 0, 20, 0xC0, 0x23};
  quoted.resize(20, 'Z');
  AnswersTo(kLcp, quoted);
  // The first condition proves that packets are dumped at all, without which the others would hold
  // trivially. The letter Z is 0x5A, so the password is looked for as text and as hex in either
  // case.
  EXPECT_THAT(statusLog.text(), AllOf(HasSubstr("data(first 30 bytes)= c0 21"), Not(HasSubstr("ZZ")),
                                      Not(HasSubstr("5a 5a")), Not(HasSubstr("5A 5A"))));
}

TEST_F(PppoeTest, SilentNetworkCostsSixPadis) {
  adapter.onFrame = nullptr;
  EXPECT_EQ(Discover(), Status::kUnsupported);
  EXPECT_LT(events.now(), 3100ms);
  Stop();
  // Waits longer than discovery took, to show that no retry timer survives the stop. The six
  // frames counted next also rule out a PADT, as no session existed.
  processor.RunFor(5s);
  ASSERT_THAT(adapter.sentFrames, SizeIs(6));
  // The payload length 16 covers two tags of 8 bytes each: the service name, and the Host-Uniq
  // value by which the client knows answers to its own request.
  EXPECT_THAT(adapter.sentFrames[5],
              ElementsAre(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0xB0, 0, 0x88, 0x63, 0x11, 9, 0, 0, 0, 16, 1,
                          1, 0, 4, 'B', 'I', 'O', 'S', 1, 3, 0, 4, 6, 0, 0, 0));

  // A failed instance stays failed: asked again, it tries once more, and gives up at once.
  ASSERT_OK(pppoe->PPPOEInit(pppoe, adapter.handle(), &instance, &login));
  EXPECT_EQ(pppoe->Discovery(pppoe, instance), Status::kUnsupported);
  const Duration failedAt = events.now();
  EXPECT_EQ(pppoe->Discovery(pppoe, instance), Status::kUnsupported);
  EXPECT_EQ(events.now(), failedAt);
  processor.RunFor(10ms);
  // Six PADIs from the first instance, six from the second and one from the repeated call make 13.
  EXPECT_THAT(adapter.sentFrames, SizeIs(13));
  Stop();
}

// An offer that is dropped only for what its tags say still shows that a concentrator is there, and keeps discovery
// going until its own time limit.
TEST_F(PppoeTest, BadOffersAreDroppedAndOnlyThoseOfAConcentratorProlongDiscovery) {
  // One byte to overwrite in a frame with the given discovery code, the log text expected for it,
  // and whether discovery then runs to its long time limit.
  struct Damage {
    uint8_t code;
    size_t offset;
    uint8_t value;
    const char* complaint;
    bool prolongs;
  };
  // Tags begin at offset 20, each with 2 bytes of type and 2 of length. Thus 22 blows up the
  // length of the service name, 24 and 32 change the first byte of the service name and of
  // Host-Uniq, and 37 turns the AC-Name type 0x0102 into 0x0105. In a PADS, 0x02 at 36 turns the
  // same type into 0x0202, AC-System-Error. Offset 11 is the end of the sender's hardware address,
  // 17 the end of the session id.
  const Damage damages[] = {
      {Concentrator::kPado, 14, 0x21, "Wrong Type: 0x21", false},
      {Concentrator::kPado, 18, 0x05, "Wrong Length", false},
      {Concentrator::kPado, 17, 1, "nonzero session id", false},
      {Concentrator::kPado, 22, 0x7F, "Tags is Invalid", false},
      {Concentrator::kPado, 24, 'X', "CheckPassFlag", true},
      {Concentrator::kPado, 32, 0x7F, "HostUniq = ", true},
      {Concentrator::kPado, 37, 0x05, "ACName == NULL", true},
      {Concentrator::kPads, 36, 0x02, "AC-System-Error", true},
      {Concentrator::kPads, 11, 0x66, "not from expected server", false},
      {Concentrator::kPads, 24, 'X', "PPPOE PADT", false},
  };
  peer.cookie.clear();
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.complaint);
    peer.tamper = [&](Bytes& frame) {
      if (frame[15] == damage.code) frame[damage.offset] = damage.value;
    };
    const Duration start = events.now();
    // The log grows over all rounds; remembering its length keeps a complaint of an earlier round
    // from satisfying this one.
    const size_t logged = statusLog.text().size();
    EXPECT_EQ(Discover(), damage.prolongs ? Status::kTimeout : Status::kUnsupported);
    if (damage.prolongs) {
      EXPECT_GE(events.now() - start, 20s);
      EXPECT_LT(events.now() - start, 21s);
    } else {
      EXPECT_LT(events.now() - start, 3100ms);
    }
    EXPECT_THAT(statusLog.text().substr(logged), HasSubstr(damage.complaint));
    Stop();
  }
}

TEST_F(PppoeTest, OfferWithAShortHostUniqIsDroppedAndProlongsDiscovery) {
  // Shortens the Host-Uniq value from 4 bytes to 2 and corrects both lengths, the tag's at 31 and
  // the payload's at 19. The frame stays well formed, so the drop is due to the tag alone.
  peer.tamper = [](Bytes& frame) {
    if (frame[15] != Concentrator::kPado) return;
    frame[31] = 2;
    frame.erase(frame.begin() + 34, frame.begin() + 36);
    frame[19] -= 2;
  };
  EXPECT_EQ(Discover(), Status::kTimeout);
  EXPECT_GE(events.now(), 20s);
  EXPECT_THAT(statusLog.text(), HasSubstr("Host-Uniq tag has wrong length: 2\n"));
  EXPECT_THAT(peer.DiscoveryFrames(Concentrator::kPadr), IsEmpty());
}

TEST_F(PppoeTest, LongCookieIsEchoedWhole) {
  peer.cookie.assign(1000, 0xC0);
  ASSERT_OK(Connect());
  const Bytes padr = peer.DiscoveryFrames(Concentrator::kPadr).at(0);
  // The cookie's value starts at 40: 20 bytes of headers, two tags of 8 bytes and the cookie tag's
  // own header of 4.
  EXPECT_EQ(ToBytes(ByteSpan{padr}.subspan(40)), peer.cookie);
}

TEST_F(PppoeTest, WrongPasswordIsRefused) {
  peer.password = "other";
  for (const uint16_t authentication : {kPap, kChap}) {
    peer.authentication = authentication;
    EXPECT_EQ(Connect(), Status::kInvalidParameter);
    Stop();
  }
  // The record is published only for a login that succeeded, so after two refusals there is none
  // to find.
  EXPECT_FALSE(LocateProtocol<efi::ZorvPppoeData>());
}

TEST_F(PppoeTest, PeerThatFallsSilentOrIsImpersonatedGetsTenRequestsAndTheDeadline) {
  // An emptied frame is never delivered. The PAP fault changes the sender's hardware address and
  // the IPCP fault the session id, so those frames arrive but must not count as the peer's
  // answers.
  const std::pair<uint16_t, std::function<void(Bytes&)>> faultsByPhase[] = {
      {kLcp, [](Bytes& frame) { frame.clear(); }},
      {kPap, [](Bytes& frame) { frame[11] ^= 1; }},
      // Its own request comes through, its answers to ours do not.
      {kIpcp, [](Bytes& frame) { frame[17] ^= frame[22] == 1 ? 0 : 1; }},
  };
  for (const auto& [protocol, fault] : faultsByPhase) {
    SCOPED_TRACE(protocol);
    peer.tamper = [&](Bytes& frame) {
      if (Carries(frame, protocol)) fault(frame);
    };
    const Duration start = events.now();
    // LCP gives up by itself after its tenth request; the later phases run into the deadline first.
    EXPECT_EQ(Connect(), protocol == kLcp ? Status::kUnsupported : Status::kTimeout);
    EXPECT_LT(events.now() - start, 31s);
    std::vector<Duration> requests = peer.TimesOf(protocol, 1);
    std::erase_if(requests, [start](Duration time) { return time < start; });
    ASSERT_THAT(requests, SizeIs(10));
    // Ten requests 3 s apart span 27 s, and the wait after the tenth ends at 30 s, which the limit
    // of 31 s above allows for.
    for (size_t each = 1; each < requests.size(); ++each) EXPECT_EQ(requests[each] - requests[each - 1], 3s);
    Stop();
  }
}

// A stock concentrator starts its PPP daemon only after the PADS, and so misses the first request.
TEST_F(PppoeTest, LinkOpensWithALateConcentratorAndAfterAnyOnePacketIsLost) {
  enum Way { kToClient, kFromClient };
  struct Loss {
    uint16_t authentication;
    Way way;
    uint16_t protocol;
    uint8_t code;
  };
  // The codes are those of the PPP protocols. For LCP and IPCP, 1 is a Configure-Request, 2 an Ack
  // and 3 a Nak; LCP 9 and 10 are Echo-Request and Echo-Reply. PAP has request 1 and Ack 2; CHAP
  // has challenge 1, response 2 and success 3.
  const Loss losses[] = {
      {kPap, kToClient, kLcp, 1},    {kPap, kToClient, kLcp, 2},     {kPap, kFromClient, kLcp, 1},
      {kPap, kFromClient, kLcp, 2},  {kPap, kToClient, kLcp, 9},     {kPap, kFromClient, kLcp, 10},
      {kPap, kToClient, kPap, 2},    {kPap, kFromClient, kPap, 1},   {kChap, kToClient, kChap, 1},
      {kChap, kToClient, kChap, 3},  {kChap, kFromClient, kChap, 2}, {kPap, kToClient, kIpcp, 1},
      {kPap, kToClient, kIpcp, 2},   {kPap, kToClient, kIpcp, 3},    {kPap, kFromClient, kIpcp, 1},
      {kPap, kFromClient, kIpcp, 2},
  };
  peer.pppStartsAfter = 1500ms;
  ASSERT_OK(Connect());
  // The request sent at once is lost, and the next one, a restart period later, opens the link.
  EXPECT_GE(*peer.lcpOpenedAt - *peer.padsSentAt, 3s);
  EXPECT_LT(*peer.lcpOpenedAt - *peer.padsSentAt, 3100ms);
  EXPECT_THAT(peer.TimesOf(kLcp, 1), SizeIs(2));
  Stop();

  peer.pppStartsAfter = 0s;
  for (const Loss& loss : losses) {
    SCOPED_TRACE(testing::Message() << std::hex << loss.protocol << " code " << int{loss.code}
                                    << (loss.way == kToClient ? " to the client" : " from the client"));
    peer.authentication = loss.authentication;
    bool lost = false;
    const auto losesOnce = [&](const Bytes& frame) {
      // The exchange is reached only by a matching frame: the first one sets the flag and is lost,
      // later ones find it set and pass.
      return Carries(frame, loss.protocol) && frame[22] == loss.code && !std::exchange(lost, true);
    };
    // The hooks of the round before refer to its local variables, which no longer exist, so both
    // are dropped before one is set anew.
    peer.loses = nullptr;
    peer.tamper = nullptr;
    if (loss.way == kFromClient) peer.loses = losesOnce;
    if (loss.way == kToClient) {
      peer.tamper = [&](Bytes& frame) {
        if (losesOnce(frame)) frame.clear();
      };
    }
    const Duration start = events.now();
    ASSERT_OK(Connect());
    // Guards the table itself: an entry whose packet never occurs would otherwise pass without
    // testing anything.
    EXPECT_TRUE(lost);
    EXPECT_EQ(address, Concentrator::kClientIp);
    EXPECT_LT(events.now() - start, 10s);
    Stop();
  }
}

// The restart timer has sent the request again when the answer to the first one comes, late.
TEST_F(PppoeTest, LateAnswerToAnEarlierRequestLeavesTheOpenLinkAlone) {
  peer.pppStartsAfter = 0s;
  Bytes late;
  peer.tamper = [&](Bytes& frame) {
    // Takes the first Configure-Ack away and keeps it from its code byte on, the form in which
    // SendPpp expects a packet. Once something is kept, later Acks pass, so the repeated request
    // opens the link.
    if (Carries(frame, kLcp) && frame[22] == 2 && late.empty()) {
      late = ToBytes(ByteSpan{frame}.subspan(22));
      frame.clear();
    }
  };
  ASSERT_OK(Connect());
  ASSERT_THAT(peer.TimesOf(kLcp, 1), SizeIs(2));
  const auto* data = HandleProtocol<efi::ZorvPppoeData>(machine.imageHandle());
  ASSERT_TRUE(data && data->enabled);
  peer.SendPpp(kLcp, late);
  // Longer than the restart period of 3 s, so a link that had fallen back to negotiating would
  // have sent a third request by now.
  processor.RunFor(5s);
  EXPECT_TRUE(data->enabled);
  EXPECT_THAT(peer.TimesOf(kLcp, 1), SizeIs(2));
  EXPECT_THAT(statusLog.text(), HasSubstr("PPP answer to an earlier request"));
}

// The peer ends the link while its verdict on the login is still due: the login is not sent again into it.
TEST_F(PppoeTest, LoginStopsWithTheLink) {
  for (const uint16_t authentication : {kPap, kChap}) {
    SCOPED_TRACE(authentication);
    peer.authentication = authentication;
    peer.tamper = [&](Bytes& frame) {
      // Drops the PAP Ack or the CHAP success, so the client goes on waiting for the verdict
      // although the login was right.
      if (Carries(frame, authentication) && frame[22] == (authentication == kPap ? 2 : 3)) frame.clear();
    };
    Duration endedAt{};
    // Scheduled before connecting, because Connect only returns once the attempt is over; the
    // event fires while it waits.
    events.After(1s, [&] {
      peer.SendLcpTerminateRequest();
      endedAt = events.now();
    });
    const Duration start = events.now();
    EXPECT_EQ(Connect(), Status::kUnsupported);
    EXPECT_LT(events.now() - start, 5s);
    processor.RunFor(10s);
    const std::vector<Duration> logins = peer.TimesOf(authentication, authentication == kPap ? 1 : 2);
    ASSERT_THAT(logins, Not(IsEmpty()));
    EXPECT_LT(logins.back(), endedAt);
    Stop();
  }
}

// Nine IPCP requests go unanswered; then the link opens again, and IPCP starts over with a full count.
TEST_F(PppoeTest, IpcpThatStartsAgainWithTheLinkGetsTenRequestsAgain) {
  peer.authentication = 0;
  int requestsHeard = 0;
  bool reopened = false;
  // Serves as a listener only: it returns false and so loses nothing, but counts the client's IPCP
  // requests.
  peer.loses = [&](const Bytes& frame) {
    if (Carries(frame, kIpcp) && frame[22] == 1 && ++requestsHeard == 9) {
      events.After(100ms, [&] {
        // The peer renegotiates the link, and once it is open, asks for IPCP again.
        peer.SendPpp(kLcp, {1, 7, 0, 14, 1, 4, 0x05, 0xD4, 5, 6, 0xCA, 0xFE, 0xF0, 0x0D});
        // Set after the request above has been sent, because from here on the tamper hook drops
        // LCP requests of the peer.
        reopened = true;
        events.After(1s, [&] { peer.SendPpp(kIpcp, {1, 8, 0, 10, 3, 6, 10, 64, 0, 1}); });
      });
    }
    return false;
  };
  peer.tamper = [&](Bytes& frame) {
    // Lost: the answers to the client's requests, up to that to its first after the link opened again; and the
    // peer's own LCP request that answers the client's, which would start the link over once more.
    const bool lost = Carries(frame, kIpcp) ? frame[22] != 1 && requestsHeard <= 10
                                            : Carries(frame, kLcp) && frame[22] == 1 && reopened;
    if (lost) frame.clear();
  };
  ASSERT_OK(Connect());
  EXPECT_EQ(address, Concentrator::kClientIp);
  // The tenth request, the first after the reopening, is still left without an answer. Only a
  // count that started over allows the eleventh, which is answered.
  EXPECT_GT(requestsHeard, 10);
  Stop();
}

TEST_F(PppoeTest, ConcentratorThatEndsTheSessionStopsItsFramesAndTheCarrier) {
  // Counts frames with EtherType 0x8864 from an index on. A PADT is a discovery frame and so is
  // not counted.
  const auto sessionFramesSince = [this](size_t first) {
    return std::count_if(adapter.sentFrames.begin() + static_cast<std::ptrdiff_t>(first), adapter.sentFrames.end(),
                         [](const Bytes& frame) { return frame[12] == 0x88 && frame[13] == 0x64; });
  };
  // During LCP: the session's wait ends at once.
  peer.pppStartsAfter = 1500ms;
  ASSERT_OK(Discover());
  size_t sentBefore = 0;
  Duration padtAt{};
  // At 1 s the peer's PPP has not started yet (1.5 s), and the client's second request is due only
  // at 3 s. The PADT therefore falls into the wait between two requests.
  events.After(1s, [&] {
    peer.SendPadt();
    sentBefore = adapter.sentFrames.size();
    padtAt = events.now();
  });
  EXPECT_EQ(pppoe->Session(pppoe, instance, &address, &dns), Status::kUnsupported);
  EXPECT_LT(events.now() - padtAt, 100ms);
  EXPECT_THAT(statusLog.text(), HasSubstr("PPPOEReceivePADT"));
  Stop();
  processor.RunFor(10s);
  EXPECT_EQ(sessionFramesSince(sentBefore), 0);
  EXPECT_THAT(peer.DiscoveryFrames(Concentrator::kPadt), IsEmpty()) << "the session has ended already";

  // On an open link, by a PADT and by an LCP Terminate-Request.
  for (const bool byPadt : {true, false}) {
    SCOPED_TRACE(byPadt ? "PADT" : "Terminate-Request");
    ASSERT_OK(Connect());
    const auto* data = HandleProtocol<efi::ZorvPppoeData>(machine.imageHandle());
    ASSERT_TRUE(data && data->enabled);
    const size_t sent = adapter.sentFrames.size();
    byPadt ? peer.SendPadt() : peer.SendLcpTerminateRequest();
    processor.RunFor(1ms);
    EXPECT_FALSE(data->enabled);
    processor.RunFor(10s);
    if (byPadt) {
      EXPECT_EQ(sessionFramesSince(sent), 0);
    } else {
      ASSERT_EQ(sessionFramesSince(sent), 1) << "the Terminate-Ack alone";
      // A Terminate-Ack has to repeat the identifier of the request that it answers, here 0x7E.
      EXPECT_EQ(ToBytes(ByteSpan{adapter.sentFrames.at(sent)}.subspan(22, 4)), (Bytes{6, 0x7E, 0, 4}));
    }
    Stop();
  }
}

TEST_F(PppoeTest, RejectionsEndTheSessionOrTrimTheRequest) {
  // A Code-Reject in place of LCP's Ack, and a Configure-Reject in place of IPCP's Nak.
  for (const auto& change : {std::tuple{kLcp, 2, 7}, std::tuple{kIpcp, 3, 4}}) {
    peer.tamper = [&](Bytes& frame) {
      if (Carries(frame, get<0>(change)) && frame[22] == get<1>(change)) frame[22] = get<2>(change);
    };
    EXPECT_EQ(Connect(), Status::kUnsupported);
    Stop();
  }
  // Both failures together take less than one restart period, so the client gave up on the
  // rejection itself and not after retries.
  EXPECT_LT(events.now(), 1s);

  peer.tamper = nullptr;
  peer.rejectsDns = true;
  ASSERT_OK(Connect());
  EXPECT_EQ(address, Concentrator::kClientIp);
  EXPECT_EQ(dns, Ip4Address{});
  // The rejected options are the two DNS ones, 6 bytes each: together 12, printed as hex c, with
  // the second at index 6.
  EXPECT_THAT(statusLog.text(), HasSubstr("[NCP_IP_Configure_Reject_Check] NCP_SECONDARY_DNS_ADDRESS, Index = 6, "
                                          "ALLTypeLength = c\n[NCP_IP_Configure_Reject_Check] Status = 0"));
}

// The peer's own request names 10.64.0.1, its address. The client asks with 0.0.0.0 and takes what the peer assigns.
TEST_F(PppoeTest, IpcpAsksForNoAddressAndTakesTheOneThePeerAssigns) {
  using enum Concentrator::AddressRule;
  const struct {
    const char* story;
    Concentrator::AddressRule rule;
    Ip4Address remoteInLogin;
    Status outcome;
  } cases[] = {
      {"the peer Naks with the address that it assigns", kAssigns, {}, Status::kSuccess},
      {"the peer grants whatever it is asked for", kGrantsAny, {}, Status::kSuccess},
      {"the login block names the peer's address", kGrantsAny, Concentrator::kOwnIp, Status::kSuccess},
      {"the peer acknowledges 0.0.0.0", kAcksAll, {}, Status::kUnsupported},
  };
  for (const auto& [story, rule, remoteInLogin, outcome] : cases) {
    SCOPED_TRACE(story);
    adapter.sentFrames.clear();
    peer.addressRule = rule;
    login.remoteAddress = remoteInLogin;
    // Without this reset, the address from the case before could pass for a newly assigned one.
    address = {};
    EXPECT_EQ(Connect(), outcome);
    std::vector<Ip4Address> asked;
    for (const Bytes& packet : peer.PacketsOf(kIpcp)) {
      // The address follows 4 bytes of packet header and 2 of option header. Code 1 picks the
      // client's requests from among its answers to the peer.
      if (packet[0] == 1) asked.push_back(*ReadAt<Ip4Address>(packet, 6));
    }
    ASSERT_THAT(asked, Not(IsEmpty()));
    EXPECT_EQ(asked[0], Ip4Address{});
    if (outcome == Status::kSuccess) {
      EXPECT_THAT(asked, ElementsAre(Ip4Address{}, Concentrator::kClientIp));
      EXPECT_EQ(address, Concentrator::kClientIp);
      EXPECT_THAT(statusLog.text(), AllOf(HasSubstr("PPPoE local address = 10.64.0.7\n"),
                                          HasSubstr("PPPoE remote address = 10.64.0.1\n")));
    }
    Stop();
  }
}

// Whatever MRU the peer asks for, the board's carrier learns what may go to it: never more than a session holds.
TEST_F(PppoeTest, PeerMruIsPublishedWithTheSession) {
  // A session frame spends 6 bytes on the PPPoE header and 2 on the PPP protocol, so an MRU of
  // 1500 is cut to 1492. At the other end 0 is raised to 68, the smallest MTU that IPv4 permits.
  for (const auto& [asked, published] :
       {std::pair{1400, 1400}, std::pair{1500, 1492}, std::pair{576, 576}, std::pair{0, 68}}) {
    SCOPED_TRACE(asked);
    peer.mru = static_cast<uint16_t>(asked);
    ASSERT_OK(Connect());
    const auto* data = HandleProtocol<efi::ZorvPppoeData>(machine.imageHandle());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->mtu, published);
    Stop();
  }
}

TEST_F(PppoeTest, ARecordThatAnotherDriverInstalledGetsOnlyItsTwentyTwoBytes) {
  // Allocated to its size, so that the sanitizer sees a write past it.
  auto foreign = std::make_unique<uint8_t[]>(offsetof(efi::ZorvPppoeData, mtu));
  const Result<Handle> handle = InstallProtocol(efi::ZorvPppoeData::kGuid, foreign.get());
  ASSERT_TRUE(handle);
  ASSERT_OK(Connect());
  EXPECT_EQ(foreign[0], 1);
  // The protocol number is the last field before the MTU, at bytes 20 and 21, so the record was
  // filled right up to its end.
  EXPECT_EQ(*ReadAt<uint16_t>(ByteSpan{foreign.get(), offsetof(efi::ZorvPppoeData, mtu)}, 20), 0x0021);
  Stop();
  // The record has to be uninstalled while its memory still exists; the pointer frees it when the
  // test returns.
  ASSERT_OK(Boot().UninstallProtocolInterface(*handle, &efi::ZorvPppoeData::kGuid, foreign.get()));
}

TEST_F(PppoeTest, LcpAnswersEachKindOfRequest) {
  ASSERT_OK(Discover());
  // Pairs of an LCP packet and the answers expected to it. In the second request option 7 is
  // acceptable, so the Reject lists only the other one. The lying lengths cover an option of
  // length 0, one reaching past the packet, an authentication option without its protocol, a
  // header length of 0, an echo too short for a magic number, and a packet claiming 1280 bytes but
  // having 8.
  const std::pair<Bytes, std::vector<Bytes>> exchanges[] = {
      // EAP gets a Nak that proposes PAP, and the Reject of Quality-Protocol has to wait for its turn.
      {{1, 9, 0, 12, 3, 4, 0xC2, 0x27, 4, 4, 0xC0, 0x25}, {{3, 9, 0, 8, 3, 4, 0xC0, 0x23}}},
      {{1, 9, 0, 10, 7, 2, 4, 4, 0xC0, 0x25}, {{4, 9, 0, 8, 4, 4, 0xC0, 0x25}}},
      {{1, 9, 0, 4}, {{2, 9, 0, 4}}},
      {{5, 9, 0, 5, 'x'}, {{6, 9, 0, 5, 'x'}}},
      {{12, 9, 0, 4}, {{7, 9, 0, 8, 12, 9, 0, 4}}},
      {{11, 9, 0, 4}, {}},
      // Lengths that lie.
      {{1, 9, 0, 6, 7, 0}, {}},
      {{1, 9, 0, 6, 7, 9}, {}},
      {{1, 9, 0, 6, 3, 2}, {}},
      {{1, 9, 0, 0}, {}},
      {{9, 9, 0, 5, 1}, {}},
      {{9, 9, 5, 0, 1, 2, 3, 4}, {}},
  };
  for (const auto& [request, answers] : exchanges)
    EXPECT_EQ(AnswersTo(kLcp, request), answers) << testing::PrintToString(request);
  EXPECT_THAT(AnswersTo(kChap, {1, 7, 0, 6, 1, 0xAA}), IsEmpty()) << "a challenge before the link is open";
  EXPECT_THAT(AnswersTo(0x0021, {0x45, 0, 0, 20}, kLcp), IsEmpty());
  EXPECT_THAT(AnswersTo(0x0057, {0x60, 5}, kLcp), ElementsAre(Bytes{8, 5, 0, 8, 0, 0x57, 0x60, 5}));
  // Quoting the whole packet would take 6 + 1492 = 1498 bytes, so the Protocol-Reject is cut to
  // the 1492 that a session frame can hold.
  EXPECT_THAT(AnswersTo(0x0057, Bytes(1492), kLcp), ElementsAre(SizeIs(1492)));
}

TEST_F(PppoeTest, OpenLinkKeepsItsMagicNumberAndItsAddress) {
  ASSERT_OK(Connect());
  // The magic number starts at 10: 4 bytes of packet header, 4 of the MRU option and 2 of its own
  // option header.
  const Bytes magic = ToBytes(ByteSpan{peer.PacketsOf(kLcp).at(0)}.subspan(10));
  processor.RunFor(3s);
  EXPECT_THAT(AnswersTo(kLcp, {9, 3, 0, 9, 1, 2, 3, 4, 'x'}),
              ElementsAre(Bytes{10, 3, 0, 9, magic[0], magic[1], magic[2], magic[3], 'x'}));
  EXPECT_THAT(AnswersTo(kChap, {1, 7, 0, 6, 200, 0xAA}), IsEmpty()) << "a challenge longer than its packet";
  EXPECT_THAT(AnswersTo(kIpcp, {1, 4, 0, 7, 3, 3, 10}), IsEmpty());

  // A new request on the open link starts IPCP over: the client sends its own request of 22 bytes
  // first, then rejects the DNS option, which it does not supply to a peer.
  const std::vector<Bytes> answers = AnswersTo(kIpcp, {1, 4, 0, 16, 3, 6, 10, 9, 9, 9, 129, 6, 0, 0, 0, 0});
  EXPECT_THAT(answers, ElementsAre(SizeIs(22), Bytes{4, 4, 0, 10, 129, 6, 0, 0, 0, 0}));
  // The Nak carries the identifier of the request just sent, as it would otherwise be taken for an
  // answer to an earlier one. It suggests nothing, so the repeated request must still name the
  // assigned address.
  const Bytes request = AnswersTo(kIpcp, {3, answers.at(0)[1], 0, 4}).at(0);
  EXPECT_EQ(*ReadAt<Ip4Address>(request, 6), Concentrator::kClientIp);

  // A Code-Reject ends the open link with a request as long as our Configure-Request, padded with zeros.
  EXPECT_THAT(AnswersTo(kLcp, {7, 6, 0, 8, 12, 1, 0, 4}),
              ElementsAre(ElementsAre(5, _, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)));
  // Sent once more when the peer does not answer it, then given up.
  processor.RunFor(10s);
  EXPECT_THAT(peer.PacketsOf(kLcp), ElementsAre(ElementsAre(5, _, _, _, _, _, _, _, _, _, _, _, _, _),
                                                ElementsAre(5, _, _, _, _, _, _, _, _, _, _, _, _, _)));
}

}  // namespace
}  // namespace zorv::test
