/*
 * Runs the cable, DNS, HTTP and download protocols against a simulated adapter and simulated
 * drives. The fixture installs the protocols, and its helpers keep the order that they need: Init
 * makes an instance, Connect ties it to the adapter and the link, and then a request can go out.
 * Tests script the other side through the adapter's hooks and lease, and judge the status, the
 * log, the simulated clock and the children, events and connections left behind. Addresses() is
 * shared state, so the helpers set it before they use it.
 */
#include "base/protocols.h"
#include "sim/storage/drives.h"
#include "tests/support/core/machine_test.h"
#include "tests/support/net/update_server.h"
#include "tests/support/update/firmware_image.h"
#include "update/net/addresses.h"
#include "update/net/completion.h"
#include "update/net/protocol_set.h"

namespace zorv::test {
namespace {

using namespace net;
using testing::HasSubstr;
using testing::Not;

// The order of the members matters: the server takes the adapter, and link holds a pointer to
// route. A test that changes route therefore changes what the protocols see through link.
class NetClientTest : public MachineTest {
 protected:
  Status Resolve() {
    // Assigning the whole structure also clears updateServer, so an address found there afterwards
    // was written by this lookup and not by an earlier one.
    Addresses() = {.dnsServer = {192, 0, 2, 53}, .dnsStation = link.stationAddress};
    DnsInstance* instance = nullptr;
    TRY(net.dns->DNSInit(net.dns, &instance, &link.subnetMask));
    TRY(net.dns->DNSConnect(net.dns, adapter.handle(), &link, instance));
    return net.dns->DNS_GetIdxIPbyName(net.dns, instance);
  }

  // Each call puts a new instance in net.download->instance, over the one before. A test that
  // still needs the earlier instance must copy the pointer first.
  Status Connect() {
    Addresses().updateServer = kServerAddress;
    TRY(net.http->HTTPInit(net.http, &net.download->instance, &link.stationAddress, &link.subnetMask));
    return net.http->HTTPConnect(net.http, adapter.handle(), &link, net.download->instance);
  }

  Status Download(const Bytes& file, bool extract = true) {
    server.files["/file"] = file;
    TRY(Connect());
    uint8_t* image = nullptr;
    uint64_t size = 0;
    return net.download->Download_File(net.download, "host", "/file", extract, true, &image, &size);
  }

  // Answers whatever is sent with the same fixed text, then closes the connection if asked to. The
  // handler stays on the adapter after the return and holds a view of the text, not a copy, so a
  // caller that sends another request later must keep the text alive until then.
  Result<Buffer> GetFromServerThatSays(std::string_view response, bool closes = false) {
    adapter.onTcpData = [=](sim::TcpPeer& peer, std::string_view) {
      peer.Send(BytesOfText(response));
      peer.closed = closes;
    };
    TRY(Connect());
    return net.download->instance->Get("host", "/");
  }

  sim::Adapter& adapter = sim::The<sim::Network>().AddAdapter();
  UpdateServer server{adapter};
  sim::Drives& drives = sim::The<sim::Drives>();
  ProtocolSet net = *InstallNetworkProtocols();
  efi::Ip4Route route{.gateway = kLease.router};
  LinkConfig link{kLease.address, kLease.mask, 1, &route};
};

TEST_F(NetClientTest, FiveProtocolsAreInstalledOnceOnOneHandle) {
  // The fixture has installed the protocols already, so this second call must succeed without
  // making a second handle.
  ASSERT_OK(InstallNetworkProtocols());
  EXPECT_THAT(LocateHandles<CableProtocol>(), ElementsAre(net.dns->handle));
  EXPECT_THAT(handles.ProtocolsOn(net.http->handle),
              ElementsAre(DnsProtocol::kGuid, HttpProtocol::kGuid, PppoeProtocol::kGuid, CableProtocol::kGuid,
                          DownloadProtocol::kGuid));
}

TEST_F(NetClientTest, CableGivesTheLeaseAndKeepsNoChild) {
  LinkConfig leased{};
  ASSERT_OK(net.cable->Start(net.cable, adapter.handle(), &leased));
  // Start hands over a route list that the caller must free, which PoolPtr does at the end of the
  // test.
  const PoolPtr<efi::Ip4Route> routes{leased.routes};
  // DHCP option 55 lists the wanted parameters: 3 bytes follow, for the mask (1), the router (3)
  // and the DNS servers (6).
  EXPECT_THAT(adapter.dhcpOptions, ElementsAre(55, 3, 1, 3, 6));
  EXPECT_THAT(leased, testing::FieldsAre(kLease.address, kLease.mask, 1, testing::Pointee(route)));
  EXPECT_EQ(adapter.childCount(), 0u);
  EXPECT_EQ(events.openEvents(), 0u);

  // The lease outlives the child, and the next call takes it without asking again.
  LinkConfig again{};
  ASSERT_OK(net.cable->Start(net.cable, adapter.handle(), &again));
  const PoolPtr<efi::Ip4Route> moreRoutes{again.routes};
  EXPECT_THAT(statusLog.text(), HasSubstr("Cable_Init DHCP already complete!"));
  EXPECT_EQ(again.stationAddress, kLease.address);
  EXPECT_EQ(adapter.dhcpDiscovers, 1u);
}

// Each way that an attempt can end without a lease leaves the service free, so the next attempt asks afresh.
TEST_F(NetClientTest, EveryAttemptWithoutALeaseLetsTheNextOneAsk) {
  LinkConfig leased{};
  const sim::Lease good = *adapter.lease;
  adapter.lease.reset();
  const auto attempt = [&] { return net.cable->Start(net.cable, adapter.handle(), &leased); };

  Duration start = events.now();
  {
    // Asks for a cancel once 3 s of simulated time have passed. The scope ends before the next
    // attempt, which must run to its own limit of 10 s.
    const CancelableWaits esc{[&] { return events.now() - start > 3s; }};
    EXPECT_EQ(attempt(), Status::kAborted);
  }
  EXPECT_LT(events.now() - start, 4s);
  start = events.now();
  EXPECT_EQ(attempt(), Status::kTimeout);
  EXPECT_THAT(events.now() - start, AllOf(testing::Ge(10s), testing::Le(11s)));
  adapter.dhcpGivesUp = true;
  EXPECT_EQ(attempt(), Status::kNoMapping);
  EXPECT_THAT(statusLog.text(), HasSubstr("Cable_Init no lease!"));
  adapter.lease = good;
  adapter.dhcpNaks = true;
  EXPECT_EQ(attempt(), Status::kNoMapping);
  adapter.dhcpNaks = false;
  adapter.lease = {{10, 0, 0, 255}, {255, 255, 255, 0}, {10, 0, 0, 1}};
  EXPECT_EQ(attempt(), Status::kNoMapping);
  // One discover for each of the five attempts so far: cancelled, timed out, given up, NAK and bad
  // address.
  EXPECT_EQ(adapter.dhcpDiscovers, 5u);

  adapter.lease = good;
  ASSERT_OK(attempt());
  const PoolPtr<efi::Ip4Route> routes{leased.routes};
  EXPECT_EQ(adapter.dhcpDiscovers, 6u);
  EXPECT_EQ(leased.stationAddress, good.address);
  EXPECT_THAT(statusLog.text(), Not(HasSubstr("EFI_ACCESS_DENIED")));

  // Here opening the protocol fails, not the lease. The status must reach the caller unchanged,
  // and this path too must leave no child or event behind.
  faults.Fail("OpenProtocol", Status::kAccessDenied);
  EXPECT_EQ(attempt(), Status::kAccessDenied);
  EXPECT_EQ(adapter.childCount(), 0u);
  EXPECT_EQ(events.openEvents(), 0u);
}

// Inside an event's callback neither a time limit nor a token could end a wait: the client says so at once, in place of
// holding the board for ever.
TEST_F(NetClientTest, RequestFromInsideACallbackFailsAtOnce) {
  server.files["/file"] = Bytes(10, 1);
  ASSERT_OK(Connect());
  const Duration start = events.now();
  {
    const RaisedTpl raised{efi::Tpl::kCallback};
    EXPECT_EQ(net.download->instance->Get("host", "/file").status(), kHttpFailure);
  }
  EXPECT_LT(events.now() - start, 10ms);
  EXPECT_THAT(statusLog.text(), HasSubstr("Wait refused above the application level"));
  // Below it, the request goes again on a new connection.
  const Result<Buffer> body = net.download->instance->Get("host", "/file");
  ASSERT_OK(body);
  EXPECT_EQ(body->size(), 10u);
  EXPECT_THAT(adapter.connections, SizeIs(2));
}

TEST_F(NetClientTest, RefusedLeaseSaysWhy) {
  const std::tuple<sim::Lease, const char*> leases[] = {
      {{{10, 0, 0, 0}, {255, 255, 255, 0}, {10, 0, 0, 1}}, "its address 10.0.0.0 cannot"},
      {{{224, 0, 0, 5}, {255, 255, 255, 0}, {}}, "its address 224.0.0.5 cannot"},
      {{{10, 0, 0, 15}, {255, 255, 255, 0}, {10, 0, 1, 1}}, "its router 10.0.1.1 cannot"},
      {{{10, 0, 0, 15}, {255, 255, 255, 0}, {10, 0, 0, 15}}, "its router 10.0.0.15 cannot"},
      {{{10, 0, 0, 15}, {255, 255, 255, 255}, {10, 0, 0, 15}}, "its router 10.0.0.15 cannot"},
      {{{10, 0, 0, 15}, {255, 255, 255, 255}, {127, 0, 0, 1}}, "its router 127.0.0.1 cannot"},
  };
  LinkConfig leased{};
  for (const auto& [lease, why] : leases) {
    adapter.lease = lease;
    EXPECT_EQ(net.cable->Start(net.cable, adapter.handle(), &leased), Status::kNoMapping) << why;
    EXPECT_THAT(statusLog.text(), HasSubstr(std::string{"Cable_Init lease refused: "} + why)) << why;
  }
  EXPECT_EQ(leased.routes, nullptr);
  adapter.dhcpNaks = true;
  EXPECT_EQ(net.cable->Start(net.cable, adapter.handle(), &leased), Status::kNoMapping);
  EXPECT_THAT(statusLog.text(), HasSubstr("Cable_Init lease refused by the server (NAK)!"));
  adapter.dhcpNaks = false;
  EXPECT_EQ(adapter.childCount(), 0u);
}

// The platform's DHCP driver declines these itself once the server has acknowledged them, and only the ACK that it
// showed us tells why.
TEST_F(NetClientTest, LeaseThatTheDriverDeclinesIsNamedInTheLog) {
  const std::tuple<sim::Lease, const char*> leases[] = {
      {{{0, 0, 0, 0}, {255, 255, 255, 0}, {10, 0, 0, 1}}, "its address 0.0.0.0 cannot"},
      {{{255, 255, 255, 255}, {255, 255, 255, 0}, {}}, "its address 255.255.255.255 cannot"},
      {{{10, 0, 0, 255}, {255, 255, 255, 0}, {10, 0, 0, 1}}, "its address 10.0.0.255 cannot"},
      {{{10, 0, 0, 15}, {0, 0, 0, 0}, {}}, "its mask 0.0.0.0 cannot"},
      {{{10, 0, 0, 15}, {255, 0, 255, 0}, {10, 0, 0, 1}}, "its mask 255.0.255.0 cannot"},
  };
  LinkConfig leased{};
  for (const auto& [lease, why] : leases) {
    adapter.lease = lease;
    // The log keeps growing across the loop, so the search starts where this attempt began and
    // cannot match an earlier line.
    const size_t logged = statusLog.text().size();
    EXPECT_EQ(net.cable->Start(net.cable, adapter.handle(), &leased), Status::kNoMapping) << why;
    EXPECT_THAT(statusLog.text().substr(logged),
                HasSubstr(std::string{"Cable_Init lease declined by the DHCP driver: "} + why + " be used!"));
  }
  EXPECT_EQ(leased.routes, nullptr);
  // Each attempt let the service go, so the next one asked afresh.
  EXPECT_EQ(adapter.dhcpDiscovers, std::size(leases));
  EXPECT_EQ(adapter.childCount(), 0u);
}

TEST_F(NetClientTest, LeaseMayLeaveOutTheRouterOrMakeEveryHostANeighbour) {
  const sim::Lease leases[] = {
      {{10, 0, 0, 15}, {255, 255, 255, 0}, {}},
      {{10, 0, 0, 15}, {255, 255, 255, 255}, {10, 0, 0, 1}},
      {{100, 64, 7, 9}, {255, 255, 255, 255}, {192, 0, 2, 1}},
  };
  for (const sim::Lease& lease : leases) {
    // A new adapter for each lease, because one that already has a lease would give it back
    // without asking.
    sim::Adapter& fresh = sim::The<sim::Network>().AddAdapter();
    fresh.lease = lease;
    LinkConfig leased{};
    ASSERT_OK(net.cable->Start(net.cable, fresh.handle(), &leased));
    const PoolPtr<efi::Ip4Route> routes{leased.routes};
    EXPECT_THAT(leased, testing::FieldsAre(lease.address, lease.mask, 1,
                                           testing::Pointee(efi::Ip4Route{.gateway = lease.router})));
  }
}

TEST_F(NetClientTest, DnsWritesTheAddressOnlyForAGoodAnswer) {
  ASSERT_OK(Resolve());
  EXPECT_EQ(Addresses().updateServer, kServerAddress);
  // Two events stay with the live instance. A third would mean that the received datagram is still
  // held.
  const size_t ownEvents = events.openEvents();
  EXPECT_EQ(ownEvents, 2u) << "the datagram was not given back";

  adapter.onDatagram = [](const sim::Datagram& query) { return query.data; };
  EXPECT_EQ(Resolve(), kDnsBadAnswer);
  // With no handler nobody replies, so the lookup runs to its time limit and cancels the pending
  // receive. The lookups that got a reply needed no cancel, so the count is 1.
  adapter.onDatagram = nullptr;
  EXPECT_EQ(Resolve(), Status::kTimeout);
  EXPECT_EQ(faults.calls("Cancel"), 1u);
  // link points at route, so the next lookup sees an empty gateway and finds no way to the DNS
  // server.
  route.gateway = {};
  EXPECT_EQ(Resolve(), Status::kNotFound) << "no route";
  EXPECT_EQ(Addresses().updateServer, Ip4Address{});
  // Nothing ends an instance, and each has a child of its own.
  EXPECT_EQ(adapter.childCount(), 4u);
}

// Chains of names before the address make answers of one, two and three IP fragments.
TEST_F(NetClientTest, DnsReadsAnAnswerOfSeveralFragments) {
  for (const size_t names : {6, 7, 13, 20}) {
    size_t answerSize = 0;
    adapter.onDatagram = [&](const sim::Datagram& query) {
      // The last byte of the address is the number of names, so an answer left from an earlier
      // round cannot pass for this one: 13 names give 203.0.113.13.
      Bytes answer = DnsAnswer(query.data, {203, 0, 113, static_cast<uint8_t>(names)}, names);
      answerSize = answer.size();
      return answer;
    };
    const size_t logged = statusLog.text().size();
    ASSERT_OK(Resolve()) << names << " names";
    EXPECT_EQ(Addresses().updateServer, (Ip4Address{203, 0, 113, static_cast<uint8_t>(names)}));
    // The newline matters: without it a logged size of 5120 would match an expected 512.
    EXPECT_THAT(statusLog.text().substr(logged), HasSubstr("RxData size = " + std::to_string(answerSize) + "\n"));
  }
  EXPECT_EQ(events.openEvents(), 8u) << "a datagram was not given back";
}

TEST_F(NetClientTest, HttpKeepsExactlyTheAnnouncedBytes) {
  // The long cookie puts the length far into the header, so the client must read on to the blank
  // line before it knows the length. Of the 15 bytes after that line, 5 are announced, and the
  // rest must not reach the body.
  const std::string longHeader = "HTTP/1.1 200 OK\r\nCookie: " + std::string(9000, 'c') + "\r\n";
  const Result<Buffer> body = GetFromServerThatSays(longHeader + "Content-Length: 5\r\n\r\nhello, and more");
  ASSERT_OK(body);
  EXPECT_EQ(ToBytes(*body), BytesOfText("hello"));
  HttpInstance* first = net.download->instance;
  EXPECT_THAT(*GetFromServerThatSays("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"), IsEmpty());

  // Each instance has a connection of its own, until its owner ends it.
  ASSERT_NE(first, net.download->instance);
  EXPECT_EQ(adapter.childCount(), 2u);
  EXPECT_OK(first->Get("host", "/"));
  EXPECT_OK(net.http->HTTP_Disconnect(net.http, net.download->instance));
  EXPECT_OK(net.http->HTTP_Disconnect(net.http, first));
  EXPECT_EQ(adapter.childCount(), 0u);
}

TEST_F(NetClientTest, ChunkedAndCompressedBodiesAreUndone) {
  const std::string text = "<version> 4803\r\n" + std::string(5000, 'x') + "\r\nend";
  const std::string_view asText{text};
  // The window size also selects the wrapper, as in zlib: 31 is gzip, 15 has a zlib header and
  // trailer, and -15 is bare deflate data. The last two are both sent under the name deflate
  // below.
  const auto packed = [&](int windowBits) {
    const Bytes bytes = Compress(BytesOfText(text), windowBits);
    return std::string{bytes.begin(), bytes.end()};
  };
  const auto sized = [](const std::string& body) {
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  };
  // A series of gzip members, each of its own part of the text.
  const std::string twoMembers = [&] {
    const Bytes first = Compress(BytesOfText(asText.substr(0, 100)), 31);
    const Bytes second = Compress(BytesOfText(asText.substr(100)), 31);
    return std::string{first.begin(), first.end()} + std::string{second.begin(), second.end()};
  }();
  const std::string chunked = "Transfer-Encoding: chunked\r\n";
  const std::string gzip = "Content-Encoding: gzip\r\n";
  const std::string deflate = "Content-Encoding: deflate\r\n";

  // The same text must come back whatever the framing. In the second response the chunk size 10 is
  // hexadecimal, so it covers 16 characters, the version line with its line end, and the extension
  // after the semicolon is skipped.
  const std::string good[] = {
      chunked + "\r\n" + Chunked(asText, {1, 4000, 7}),
      chunked + "\r\n" + "10; name=value\r\n" + text.substr(0, 16) + "\r\n" + Chunked(asText.substr(16), {}),
      gzip + sized(packed(31)),
      gzip + chunked + "\r\n" + Chunked(packed(31), {2, 1, 3000}),
      deflate + sized(packed(15)),
      deflate + sized(packed(-15)),
      chunked + "\r\n" + Chunked(asText, {}) + "Trailer: x\r\n\r\n",
      gzip + sized(twoMembers),
      gzip + chunked + "\r\n" + Chunked(twoMembers, {1, 3000, 9}),
  };
  for (const std::string& response : good) {
    const Result<Buffer> body = GetFromServerThatSays("HTTP/1.1 200 OK\r\n" + response);
    ASSERT_OK(body) << response.substr(0, 80);
    EXPECT_EQ(ToBytes(*body), BytesOfText(text)) << response.substr(0, 80);
  }

  std::string damaged = packed(31);
  damaged[damaged.size() / 2] ^= 0x55;
  std::string bomb;
  {
    // 65 MiB of one letter shrink to a small fraction of that. The chunks announce no total, so
    // the limit has to hold for the bytes that come out.
    const Bytes bytes = Compress(Bytes(65 << 20, 'x'), 31);
    bomb = std::string{bytes.begin(), bytes.end()};
  }
  // The first five break the chunk framing: a size that is no number, data that runs past its
  // size, a size of 2^40 - 1 bytes, a size padded with zeros and a size line padded with 2000
  // spaces. The gzip rows are damaged, cut short, followed by other bytes or too large once
  // unpacked. Two zlib streams in a row fail although two gzip members pass, and br is a coding
  // that the client does not undo.
  const std::string bad[] = {
      chunked + "\r\nzz\r\nhello\r\n0\r\n\r\n",
      chunked + "\r\n5\r\nhelloX\r\n0\r\n\r\n",
      chunked + "\r\nFFFFFFFFFF\r\nhello",
      chunked + "\r\n00000000000000005\r\nhello\r\n0\r\n\r\n",
      chunked + "\r\n5" + std::string(2000, ' ') + "\r\nhello\r\n0\r\n\r\n",
      gzip + sized(damaged),
      gzip + sized(packed(31).substr(0, packed(31).size() - 4)),
      gzip + sized(packed(31) + "more"),
      gzip + sized(twoMembers.substr(0, twoMembers.size() - 3)),
      deflate + sized(packed(15) + packed(15)),
      gzip + chunked + "\r\n" + Chunked(bomb, {}),
      "Content-Encoding: br\r\n" + sized(text),
  };
  for (const std::string& response : bad) {
    const Duration start = events.now();
    EXPECT_EQ(GetFromServerThatSays("HTTP/1.1 200 OK\r\n" + response).status(), kHttpFailure) << response.substr(0, 80);
    // The refusal has to come from the content. A longer time would mean that the client sat
    // waiting for more bytes.
    EXPECT_LT(events.now() - start, 1s) << response.substr(0, 80);
  }
  // A chunk that is longer than what comes before the end of the connection.
  EXPECT_EQ(GetFromServerThatSays("HTTP/1.1 200 OK\r\n" + chunked + "\r\n400\r\nhello", true).status(),
            Status::kConnectionFin);
}

TEST_F(NetClientTest, BodyWithoutALengthEndsWithTheConnection) {
  const std::string text = "<version> 4803\r\n" + std::string(9000, 'x');
  const Bytes packed = Compress(BytesOfText(text), 31);
  const std::string gzipped{packed.begin(), packed.end()};
  const std::string ok = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
  // The array outlives the loop because the request after it is still answered from a view of the
  // last response.
  const std::string responses[] = {ok + "\r\n" + text, ok + "Content-Encoding: gzip\r\n\r\n" + gzipped};
  for (const std::string& response : responses) {
    const Result<Buffer> body = GetFromServerThatSays(response, true);
    ASSERT_OK(body) << response.substr(0, 60);
    EXPECT_EQ(ToBytes(*body), BytesOfText(text));
  }
  // The close made it whole, so the next request has a connection of its own.
  EXPECT_EQ(ToBytes(*net.download->instance->Get("host", "/")), BytesOfText(text));
  EXPECT_THAT(adapter.connections, SizeIs(3));

  // Compressed data that the close cuts short is still found out.
  const std::string cut = ok + "Content-Encoding: gzip\r\n\r\n" + gzipped.substr(0, gzipped.size() / 2);
  // Without an announced length the close is no error in itself, so the status is the one for bad
  // content and not kConnectionFin.
  EXPECT_EQ(GetFromServerThatSays(cut, true).status(), kHttpFailure);
}

TEST_F(NetClientTest, InterimResponsesAreSkippedForTheFinalOne) {
  const std::string final = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello";
  for (const std::string& interim :
       {std::string{"HTTP/1.1 100 Continue\r\n\r\n"},
        std::string{"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 102 Processing\r\n\r\nHTTP/1.1 103 Early Hints\r\n"
                    "Link: </a>\r\n\r\n"}}) {
    const Result<Buffer> body = GetFromServerThatSays(interim + final);
    ASSERT_OK(body) << interim;
    EXPECT_EQ(ToBytes(*body), BytesOfText("hello")) << interim;
  }
  // Only a 200 is an answer, and a switch to another protocol is none that we asked for.
  for (const std::string& response : {std::string{"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 404 Not Found\r\n"},
                                      std::string{"HTTP/1.1 101 Switching Protocols\r\nUpgrade: x\r\n"}}) {
    EXPECT_EQ(GetFromServerThatSays(response + "Content-Length: 5\r\n\r\nhello").status(), kHttpFailure) << response;
  }
}

TEST_F(NetClientTest, ClosedConnectionIsMadeAfreshForTheNextRequest) {
  server.files["/a"] = BytesOfText("first");
  server.files["/b"] = BytesOfText("second");
  server.closesAfterEachAnswer = true;
  ASSERT_OK(Connect());
  HttpInstance& instance = *net.download->instance;
  EXPECT_EQ(ToBytes(*instance.Get("host", "/a")), BytesOfText("first"));
  EXPECT_EQ(ToBytes(*instance.Get("host", "/b")), BytesOfText("second"));
  EXPECT_EQ(ToBytes(*instance.Get("host", "/a")), BytesOfText("first"));
  ASSERT_THAT(adapter.connections, SizeIs(3));
  EXPECT_EQ(adapter.connections[2].accessPoint.remoteAddress, kServerAddress);
  EXPECT_EQ(adapter.childCount(), 1u);

  // One that closes as the request comes, unanswered, is given the request again on a new connection.
  bool dropped = false;
  adapter.onTcpData = [&](sim::TcpPeer& peer, std::string_view) {
    // exchange returns the old value: false for the first request, which is closed without an
    // answer, and true for the second, which is answered before the close.
    if (std::exchange(dropped, true)) peer.Send(BytesOfText("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nthird"));
    peer.closed = true;
  };
  EXPECT_EQ(ToBytes(*instance.Get("host", "/c")), BytesOfText("third"));
  ASSERT_THAT(adapter.connections, SizeIs(5));

  // Only a new connection that fails too fails the request.
  adapter.onTcpData = nullptr;
  EXPECT_EQ(instance.Get("host", "/a").status(), kHttpFailure);
  // The fifth connection was closed after its answer, so this request needed a sixth. That one was
  // refused, and no seventh was tried.
  EXPECT_THAT(adapter.connections, SizeIs(6));
}

TEST_F(NetClientTest, HttpGivesUpOnEveryKindOfBadServer) {
  const std::string ok = "HTTP/1.1 200 OK\r\n";
  // Four endings that need no waiting: two lengths that disagree, 20,000 bytes without the end of
  // a header, a length of 100,000,000 bytes, and a close after 5 of 9 bytes. The last has a status
  // of its own, since the connection ended and nothing was malformed.
  EXPECT_EQ(GetFromServerThatSays(ok + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nx").status(), kHttpFailure);
  EXPECT_EQ(GetFromServerThatSays(ok + std::string(20'000, 'x')).status(), kHttpFailure);
  EXPECT_EQ(GetFromServerThatSays(ok + "Content-Length: 100000000\r\n\r\n").status(), kHttpFailure);
  EXPECT_EQ(GetFromServerThatSays(ok + "Content-Length: 9\r\n\r\nshort", true).status(), Status::kConnectionFin);
  EXPECT_LT(events.now(), 1s);

  EXPECT_EQ(GetFromServerThatSays(ok + "Content-Length: 9\r\n\r\nshort").status(), kHttpFailure);
  // The requests before took less than 1 s together, so the absolute time shows the 30 s limit for
  // a server that falls silent.
  EXPECT_THAT(events.now(), AllOf(testing::Ge(30s), testing::Le(31s)));
  EXPECT_EQ(net.download->instance->progress().total, 0u);
  adapter.onTcpData = nullptr;
  EXPECT_EQ(Connect(), Status::kConnectionRefused);
}

TEST_F(NetClientTest, ServerThatBarelyMovesIsGivenUpWhenItsSpanEnds) {
  // The least progress is 1024 bytes in 30 s. 100 bytes every 2 s is enough, and the rest are not: each is given up as
  // its first span runs out, not when its next bytes come.
  for (const auto& [every, bytes, expected] :
       {std::tuple{2s, size_t{100}, Status::kSuccess}, std::tuple{20s, size_t{1}, kHttpFailure},
        std::tuple{29s, size_t{819}, kHttpFailure}}) {
    // The drip starts before the request, but its first bytes are due after 2 s at the earliest,
    // when the request has opened the connection that back() names.
    const Event drip = *Event::Every(every, [&, bytes = bytes] { adapter.connections.back().Send(Bytes(bytes, 'x')); });
    std::optional<Status> status;
    const Duration start = events.now();
    Duration took{};
    Start([&] {
      status = GetFromServerThatSays("HTTP/1.1 200 OK\r\nContent-Length: 3000\r\n\r\n").status();
      took = events.now() - start;
    });
    // The run must outlast the request, which writes to the locals of this round. The good case
    // takes the longest: 3000 bytes at 100 every 2 s need 60 s.
    processor.RunFor(70s);
    EXPECT_EQ(status, expected) << every.count();
    if (expected != Status::kSuccess) EXPECT_THAT(took, AllOf(testing::Ge(30s), testing::Le(31s))) << every.count();
  }
}

TEST_F(NetClientTest, SignedImageReplacesItsNamesakeOnEveryUsbDrive) {
  // The stick without room is added first, so a write that fails there must not keep the image
  // from the later stick.
  sim::Drive& full = drives.AddUsbStick();
  sim::Drive& disk = drives.AddSataDisk(0);
  sim::Drive& stick = drives.AddUsbStick();
  const Bytes image = UpdateFile();
  full.files.Fill(1000);
  // The old file is 1000 bytes longer than the image, and its name differs in case. Writing over
  // it in place would leave a tail of 0xEE bytes, which the comparison below would catch.
  stick.files.Put(u"NEW.CAP", Bytes(image.size() + 1000, 0xEE));

  ASSERT_OK(Download(Zip("new.Cap", image)));
  EXPECT_EQ(stick.files.Get(u"new.Cap"), image);
  EXPECT_THAT(full.files.List(), IsEmpty());
  EXPECT_THAT(disk.files.List(), IsEmpty());

  // Without extraction the bytes are saved as they came, so three bytes that are no archive are
  // accepted too.
  ASSERT_OK(Download({1, 2, 3}, false));
  EXPECT_EQ(stick.files.Get(u"Download.zip"), (Bytes{1, 2, 3}));
}

TEST_F(NetClientTest, NearlyFullStickKeepsNoOlderFileUnderTheReleasesName) {
  const Bytes image = UpdateFile();
  sim::Drive& roomForOne = drives.AddUsbStick();
  // The old file takes exactly the space that the new one needs, so the image fits once the old
  // one is gone.
  roomForOne.files.Put(u"NEW.CAP", Bytes(image.size(), 0xEE));
  roomForOne.files.Fill(1000);
  sim::Drive& roomForNone = drives.AddUsbStick();
  // Here removing the old file does not free enough space. The stick ends up empty, and the
  // download still succeeds.
  roomForNone.files.Put(u"NEW.CAP", Bytes(1000, 0xEE));
  roomForNone.files.Fill(1000);

  ASSERT_OK(Download(Zip("new.Cap", image)));
  EXPECT_EQ(roomForOne.files.Get(u"NEW.CAP"), image);
  EXPECT_THAT(roomForOne.files.List(), SizeIs(1));
  EXPECT_THAT(roomForNone.files.List(), IsEmpty());
}

TEST_F(NetClientTest, ServerCannotChooseWhatIsWrittenToUsbOrWhere) {
  sim::Drive& stick = drives.AddUsbStick();
  stick.files.MakeDirectory(u"EFI");
  const Bytes image = UpdateFile();
  // The names try a parent folder, an extension other than .cap, a folder with either slash, a
  // drive letter, a line break and no name at all. Each download still succeeds, because it is the
  // write that is refused.
  for (const std::string_view name : {"..\\x.efi", "x.efi", "EFI\\x.cap", "EFI/x.cap", "c:x.cap", "x\n.cap", ""}) {
    EXPECT_OK(Download(Zip(name, image)));
  }
  // The length of 10 is given because the literal would otherwise end at the zero byte. The name
  // ends in .cap, but read as a C string it is x.efi.
  EXPECT_OK(Download(Zip(std::string_view{"x.efi\0.cap", 10}, image)));
  // This name is acceptable, so it is the signature that keeps the image off the stick.
  EXPECT_OK(Download(Zip("x.cap", UpdateFile(FlashImage(), Signer::kStranger))));
  EXPECT_THAT(stick.files.List(), ElementsAre(u"EFI"));
  EXPECT_THAT(stick.files.List(u"EFI"), IsEmpty());
}

}  // namespace
}  // namespace zorv::test
