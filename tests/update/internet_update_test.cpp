#include "update/internet/internet_update.h"

#include <random>

#include "base/protocols.h"
#include "board/drivers/setup/factory_settings.h"
#include "engine/board_variables.h"
#include "sim/core/events.h"
#include "sim/storage/drives.h"
#include "sim/update/flash_chip.h"
#include "tests/support/gui/setup_test.h"
#include "tests/support/net/concentrator.h"
#include "tests/support/net/update_server.h"
#include "tests/support/update/firmware_image.h"
#include "update/net/dns_protocol.h"

namespace zorv::test {
namespace {

using efi::Ip4Address;
using testing::HasSubstr;

constexpr VariableName kStackVariable{u"NetworkStackVar", "D1405D16-7AFC-4695-BB12-41459D3695A2"_guid};
constexpr Ip4Address kPublicDns{192, 0, 2, 53};

class InternetUpdateTest : public SetupTest {
 protected:
  InternetUpdateTest() {
    EnableFlashing();
    EXPECT_OK(board::StoreFactorySettings());
    server.files[kIndexPath] = BytesOfText(
        Release(4800, "\\pub\\0.zip") + Release(4803, "\\pub\\bios\\K220M 4803.zip") + Release(4802, "\\pub\\2.zip"));
  }

  void BootIntoUpdater() {
    PowerOn();
    WaitFor(u"via Internet");
  }
  void RequestUpdater() { variables.Put(engine::kEnterQxUpdateVariable, Bytes{1}, efi::kVariableNvBs); }
  void PressTwice(TextView label) {
    PressButton(label);
    Press(Key::kEnter);
  }

  void OpenConnectionTypes() {
    variables.Put(kStackVariable, Bytes{1, 0, 0, 0, 0, 0, 0, 0});
    PresetSetupByte(441, 6);
    RequestUpdater();
    BootIntoUpdater();
    PressTwice(u"via Internet");
  }
  void ConnectByDhcp() {
    OpenConnectionTypes();
    PressTwice(u"DHCP");
  }
  void ConnectAgainByDhcp() {
    PressButton(u"OK");
    mouse.Click(u"Internet (Offline)");
    PressTwice(u"DHCP");
  }

  void EnterOctets(std::initializer_list<TextView> octets) {
    for (const TextView octet : octets) {
      Type(octet);
      Press(Key::kTab);
    }
  }
  void ConnectByFixedAddress() {
    OpenConnectionTypes();
    PressTwice(u"Fixed IP");
    EnterOctets(
        {u"10", u"0", u"0", u"99", u"255", u"255", u"255", u"0", u"10", u"0", u"0", u"1", u"10", u"0", u"0", u"53"});
    CheckLayout("fixed_ip");
    PressButton(u"OK");
  }

  void LogIn(TextView account, TextView password) {
    OpenConnectionTypes();
    PressTwice(u"PPPoE");
    Type(account);
    Press(Key::kTab);
    Type(password);
    Press(u'x', Key::kBackspace, Key::kEnter);
    CheckLayout("pppoe");
    PressButton(u"OK");
  }

  // From the note of a lost link, which leaves the updater offline.
  void LogInAgain(TextView account, TextView password) {
    PressButton(u"OK");
    mouse.Click(u"Internet (Offline)");
    PressTwice(u"PPPoE");
    Type(account);
    Press(Key::kTab);
    Type(password);
    PressButton(u"OK");
  }

  void Download(const Bytes& archive) {
    server.files["/pub/bios/K220M%204803.zip"] = archive;
    WaitFor(u"K220M 4803.zip");
    PressButton(u"OK");
  }

  void WaitFor(TextView text) {
    for (int step = 0; step < 160 && ScreenText().find(text) == Text::npos; ++step) Settle(250ms);
    ASSERT_THAT(ScreenText(), HasText(text));
  }

  static void CheckLayout(const std::string& name) {
    Screenshot("internet_" + name);
    EXPECT_THAT(ClippedTexts(), IsEmpty()) << name;
    EXPECT_THAT(OverlappingTexts(), IsEmpty()) << name;
  }

  sim::Adapter& adapter = sim::The<sim::Network>().AddAdapter();
  UpdateServer server{adapter};
  sim::Drive& stick = sim::The<sim::Drives>().AddUsbStick();
};

TEST_F(InternetUpdateTest, StackIsSwitchedOnAfterAskingAndTheNextBootGoesOn) {
  RequestUpdater();
  Bytes setup = variables.ValueOf(u"Setup");
  InOneBoot([&] {
    BootIntoUpdater();
    variables.ForgetWrites();
    PressTwice(u"via Internet");
    EXPECT_THAT(ScreenText(), HasText(u"enables the network-related items"));
    PressButton(u"No");
    EXPECT_THAT(variables.writes(), IsEmpty());
    PressButton(u"Next");
    PressButton(u"Yes");
    EXPECT_EQ(processor.resetType(), efi::ResetType::kCold);
  });
  setup[441] = 6;
  EXPECT_EQ(variables.ValueOf(u"Setup"), setup);
  EXPECT_EQ(variables.ValueOf(u"NetworkStackVar").at(0), 1);
  EXPECT_THAT(variables.ValueOf(u"EnterQxUpdate"), ElementsAre(1));

  BootIntoUpdater();
  EXPECT_THAT(variables.ValueOf(u"EnterQxUpdate"), ElementsAre(0));
  PressTwice(u"via Internet");
  EXPECT_EQ(FocusedText(), u"DHCP");
  CheckLayout("types");
}

TEST_F(InternetUpdateTest, UnreadableSettingsAreNotOverwritten) {
  RequestUpdater();
  BootIntoUpdater();
  const Bytes setup = variables.ValueOf(u"Setup"), stack = variables.ValueOf(u"NetworkStackVar");
  variables.beforeRead = [](TextView name) { return name == u"Setup" ? Status::kDeviceError : Status::kSuccess; };
  PressTwice(u"via Internet");
  PressButton(u"Yes");
  EXPECT_THAT(ScreenText(), HasText(u"could not be enabled"));
  EXPECT_EQ(variables.ValueOf(u"Setup"), setup);
  EXPECT_EQ(variables.ValueOf(u"NetworkStackVar"), stack);
  EXPECT_THAT(variables.ValueOf(u"EnterQxUpdate"), ElementsAre(0));
}

TEST_F(InternetUpdateTest, NewestReleaseIsDownloadedWithProgressAndCopied) {
  Bytes image = FlashImage({.version = "4803", .filling = 16'000'000});
  std::generate(image.end() - 15'000'000, image.end(), std::independent_bits_engine<std::mt19937, 8, uint16_t>{});
  const Bytes file = UpdateFile(image);
  ConnectByDhcp();
  WaitFor(u"Latest BIOS file:");
  CheckLayout("newest");
  EXPECT_EQ(adapter.sentDatagrams.at(0).session.destinationAddress, kPublicDns);
  EXPECT_EQ(adapter.sentDatagrams.at(0).session.destinationPort, 53);
  EXPECT_THAT(
      server.requests,
      ElementsAre("GET /pub/ZORV/mb/idx/AM4/private/KESTA-K220M-V.idx HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: "
                  "gzip, deflate\r\nHost: update.zorv.example\r\nConnection: Keep-Alive\r\n\r\n"));

  Download(Zip("K220M-4803.CAP", file));
  std::vector<int> percents;
  for (; FindShownText(u"ZORV Network"); Settle(1s)) {
    for (const Text& text : VisibleTexts()) {
      if (text.find(u'%') != Text::npos)
        percents.push_back(WideStrToInt(text.substr(text.find_first_of(u"0123456789"))));
    }
    if (percents.size() == 3) CheckLayout("progress");
    if (percents.size() == 1) Press(Key::kF12, Key::kF7, Key::kF12);
    ASSERT_THAT(ScreenText(), Not(HasText(u"[USB")));
  }
  EXPECT_GE(percents.size(), 3u);
  EXPECT_EQ(std::adjacent_find(percents.begin(), percents.end(), std::greater_equal{}), percents.end());
  ASSERT_THAT(adapter.connections, SizeIs(1));
  EXPECT_THAT(adapter.connections[0].accessPoint,
              testing::FieldsAre(false, kLease.address, kLease.mask, 0, kServerAddress, 80, true));
  EXPECT_TRUE(stick.files.Get(u"K220M-4803.CAP") == file);
}

TEST_F(InternetUpdateTest, DownloadedImageIsFlashedAfterAsking) {
  const Bytes image = FlashImage({.version = "4803"});
  ConnectByFixedAddress();
  Download(Zip("new.cap", UpdateFile(image)));
  WaitFor(u"Do you really want to update BIOS?");
  EXPECT_THAT(ScreenText(), AllOf(HasText(u"Download successfully!"), HasText(u"Ver. 4803")));
  PressButton(u"Yes");
  EXPECT_EQ(processor.RunToEnd(), State::kReset);
  EXPECT_TRUE(SameBytes(Clip(sim::The<sim::FlashChip>().contents(), 0, image.size()), image));
}

TEST_F(InternetUpdateTest, UpToDateBoardKeepsItsConnectionToTheSecondaryServer) {
  variables.Put({u"FTMActiveFlag", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid}, Bytes{2});
  server.files["/pub/ZORV/mb/idx/Z2/KESTA-K220M-V.idx"] = BytesOfText(Release(4801, "/1.zip"));
  ConnectByDhcp();
  WaitFor(u"BIOS version is already up to date!");
  EXPECT_THAT(VisibleTexts(), Contains(u":)"));
  EXPECT_THAT(server.requests.at(0), HasSubstr("Host: factory.zorv.example\r\n"));

  PressButton(u"OK");
  mouse.Click(u"Internet (Online)");
  WaitFor(u"already up to date!");
  EXPECT_THAT(server.requests, SizeIs(2));
  EXPECT_THAT(adapter.connections, SizeIs(1));
}

TEST_F(InternetUpdateTest, UselessIndexOrArchiveIsAMissingFile) {
  const Bytes index = server.files[kIndexPath];
  server.files.clear();
  ConnectByDhcp();
  WaitFor(u"File not found!");
  CheckLayout("note");
  for (const std::string& text :
       {std::string{"<html>Log in first</html>"}, Release(4803, '/' + std::string(99, 'x'))}) {
    server.files[kIndexPath] = BytesOfText(text);
    ConnectAgainByDhcp();
    WaitFor(u"File not found!");
  }

  server.files[kIndexPath] = index;
  ConnectAgainByDhcp();
  Bytes archive = Zip("new.cap", UpdateFile());
  archive[14] ^= 1;
  Download(archive);
  WaitFor(u"File not found!");
  EXPECT_FALSE(update::InternetOnline());
  EXPECT_THAT(stick.files.List(), IsEmpty());
}

TEST_F(InternetUpdateTest, ServerThatClosesAndCompressesServesTheWholeUpdate) {
  server.closesAfterEachAnswer = true;
  server.compressesText = true;
  ConnectByDhcp();
  // The owner takes a while to read the question; the connection is long gone.
  Settle(20s);
  Download(Zip("new.cap", UpdateFile(FlashImage({.version = "4803"}))));
  WaitFor(u"Do you really want to update BIOS?");
  EXPECT_THAT(adapter.connections, SizeIs(2));
}

TEST_F(InternetUpdateTest, OwnerLeavesEveryWaitAndTriesAgain) {
  // The choice is back, and answers keys again: no wait holds the board any more.
  const auto expectConnectionTypesWithin = [this](Duration limit) {
    Settle(limit);
    EXPECT_THAT(ScreenText(), HasText(u"Please select the Internet connection type."));
    EXPECT_EQ(FocusedText(), u"DHCP");
    Press(Key::kTab);
    EXPECT_EQ(FocusedText(), u"PPPoE");
  };
  // No concentrator answers, and then no lease comes: the panel's own button leads back.
  LogIn(u"user", u"password");
  mouse.Click(u"Back");
  expectConnectionTypesWithin(1s);
  const std::optional<sim::Lease> lease = std::exchange(adapter.lease, std::nullopt);
  PressTwice(u"DHCP");
  mouse.Click(u"Cancel");
  expectConnectionTypesWithin(1s);

  adapter.lease = lease;
  server.stalling = {kIndexPath};
  PressTwice(u"DHCP");
  Settle(2s);
  Press(Key::kEscape);
  expectConnectionTypesWithin(1s);

  server.stalling = {"/pub/bios/K220M%204803.zip"};
  PressTwice(u"DHCP");
  Download(Zip("new.cap", UpdateFile(FlashImage({.version = "4803"}))));
  WaitFor(u"ZORV Network");
  Press(Key::kEscape);
  expectConnectionTypesWithin(1s);
  EXPECT_FALSE(update::InternetOnline());

  server.stalling.clear();
  PressTwice(u"DHCP");
  PressButton(u"OK");
  WaitFor(u"Do you really want to update BIOS?");
  EXPECT_THAT(ScreenText(), Not(HasText(u"Connection Failed.")));
}

TEST_F(InternetUpdateTest, TamperedImageIsNeitherRunNorCopied) {
  Bytes file = UpdateFile();
  file.back() ^= 1;
  ConnectByDhcp();
  Download(Zip("new.cap", file));
  WaitFor(u"Selected file is not a proper BIOS!");
  EXPECT_EQ(faults.calls("LoadImage"), 0u);
  EXPECT_THAT(stick.files.List(), IsEmpty());
}

TEST_F(InternetUpdateTest, SilentDnsServerIsReplacedByThePublicOneTwice) {
  adapter.onDatagram = nullptr;
  ConnectByFixedAddress();
  Press(Key::kEnter);  // Impatience does not close the note unread.
  WaitFor(u"Connection Failed.");
  const std::vector<sim::Datagram>& queries = adapter.sentDatagrams;
  ASSERT_THAT(queries, SizeIs(3));
  EXPECT_EQ(queries[0].session.sourceAddress, (Ip4Address{10, 0, 0, 99}));
  EXPECT_EQ(queries[0].session.destinationAddress, (Ip4Address{10, 0, 0, 53}));
  for (const size_t retry : {1, 2}) {
    EXPECT_EQ(queries[retry].session.destinationAddress, kPublicDns);
    EXPECT_EQ(std::chrono::round<std::chrono::seconds>(queries[retry].time - queries[retry - 1].time), 10s);
  }
}

TEST_F(InternetUpdateTest, WrongDnsAnswerMovesOnToTheSecondAdapter) {
  adapter.onDatagram = [](const sim::Datagram& query) {
    Bytes answer = DnsAnswer(query.data);
    answer[0] ^= 1;
    return answer;
  };
  UpdateServer second{sim::The<sim::Network>().AddAdapter()};
  second.files = server.files;
  ConnectByFixedAddress();
  WaitFor(u"Latest BIOS file:");
  EXPECT_THAT(adapter.sentDatagrams, SizeIs(1));
  EXPECT_THAT(adapter.connections, IsEmpty());
}

TEST_F(InternetUpdateTest, AdapterThatLacksUdpOrTcpFailsToConnect) {
  adapter.lease.reset();
  adapter.dhcpGivesUp = true;
  sim::Adapter& second = sim::The<sim::Network>().AddAdapter();
  const UpdateServer secondServer{second};
  // The lease comes on the second adapter, which loses TCP and then UDP as well.
  for (const Guid& service : {efi::Tcp4Protocol::kServiceGuid, efi::Udp4Protocol::kServiceGuid}) {
    auto* binding = HandleProtocol<efi::ServiceBindingProtocol>(second.handle(), service);
    ASSERT_OK(Boot().UninstallProtocolInterface(second.handle(), &service, binding));
    service == efi::Tcp4Protocol::kServiceGuid ? ConnectByDhcp() : ConnectAgainByDhcp();
    WaitFor(u"Connection Failed.");
  }
  EXPECT_THAT(second.sentDatagrams, SizeIs(1));
  EXPECT_THAT(second.connections, IsEmpty());
  // The DNS client that found no adapter was let go of.
  const Handle protocols = net::DnsInterface().handle;
  efi::OpenProtocolEntry* openers = nullptr;
  size_t count = 0;
  ASSERT_OK(Boot().OpenProtocolInformation(protocols, &net::DnsProtocol::kGuid, &openers, &count));
  MemFree(openers);
  EXPECT_EQ(count, 0u);
}

TEST_F(InternetUpdateTest, OctetsStayInTheirRange) {
  OpenConnectionTypes();
  PressButton(u"Fixed IP");
  Press(Key::kTab);
  CheckLayout("selected");
  PressButton(u"Next");
  EnterOctets({u"230", u"230", u"300"});
  EXPECT_THAT(ScreenText(), HasText(u"Invalid Input Range"));
  Press(Key::kEnter);
  EXPECT_THAT(VisibleTexts(), AllOf(Contains(u"223").Times(1), Contains(u"230").Times(1), Not(Contains(u"300"))));
  PressButton(u"Back");
  EXPECT_EQ(FocusedText(), u"DHCP");
  PressButton(u"Cancel");
  EXPECT_THAT(ScreenText(), HasText(u"Internet (Offline)"));
}

TEST_F(InternetUpdateTest, PppoeUsesWhatThePeerAssignsAndHangsUpAfterAFailure) {
  Concentrator peer{adapter};
  LogIn(u"user-1@isp", u"open sesame");
  Download({});
  WaitFor(u"File not found!");
  EXPECT_EQ(adapter.sentDatagrams.at(0).session.destinationAddress, Concentrator::kDnsIp);
  EXPECT_EQ(adapter.connections.at(0).accessPoint.stationAddress, Concentrator::kClientIp);
  EXPECT_EQ(adapter.connections.at(0).accessPoint.subnetMask, (Ip4Address{255, 255, 255, 255}));
  EXPECT_THAT(peer.DiscoveryFrames(Concentrator::kPadt), SizeIs(1));
}

TEST_F(InternetUpdateTest, ConcentratorThatEndsTheLinkIsToldOfWithinASecond) {
  Concentrator peer{adapter};
  // While the index is on its way, and while the owner reads the newest file's panel.
  server.stalling = {kIndexPath};
  LogIn(u"user-1@isp", u"open sesame");
  Settle(2s);
  peer.SendLcpTerminateRequest();
  Settle(1s);
  EXPECT_THAT(ScreenText(), HasText(u"File not found!"));
  EXPECT_FALSE(update::InternetOnline());

  server.stalling.clear();
  LogInAgain(u"user-1@isp", u"open sesame");
  WaitFor(u"K220M 4803.zip");
  peer.SendPadt();
  Settle(1s);
  EXPECT_THAT(ScreenText(), HasText(u"Connection Failed."));
  CheckLayout("link_lost");
  EXPECT_FALSE(update::InternetOnline());
}

// The concentrator ends the link just as the progress box moves on, so that the box's timer runs before the download
// hears of it; the newest file's panel under the box has its ticks from that timer too.
TEST_F(InternetUpdateTest, LinkThatEndsAsTheProgressBoxMovesOnEndsTheDownloadAtOnce) {
  Concentrator peer{adapter};
  sim::Events& events = sim::The<sim::Events>();
  server.stalling = {"/pub/bios/K220M%204803.zip"};
  const Bytes archive = Zip("new.cap", UpdateFile(FlashImage({.version = "4803"})));
  LogIn(u"user-1@isp", u"open sesame");
  int session = 0;
  for (const auto end : {&Concentrator::SendLcpTerminateRequest, &Concentrator::SendPadt}) {
    // The panel looks at the link on every second tick of the box.
    for (const int ticks : {1, 2}) {
      if (session++ > 0) {
        LogInAgain(u"user-1@isp", u"open sesame");
      }
      Download(archive);
      WaitFor(u"ZORV Network");
      const std::optional<Duration> tick = events.NextPeriodicDue(100ms);
      ASSERT_TRUE(tick);
      const Duration endsAt = *tick + (ticks - 1) * 100ms - sim::kHandOverDelay;
      events.After(endsAt - events.now(), [&peer, end] { (peer.*end)(); });
      Settle(endsAt - events.now() + 1s);
      ASSERT_THAT(ScreenText(), HasText(u"File not found!")) << "session " << session;
      EXPECT_THAT(ScreenText(), Not(HasText(u"ZORV Network"))) << "session " << session;
      EXPECT_FALSE(update::InternetOnline());
    }
  }
  EXPECT_THAT(peer.DiscoveryFrames(Concentrator::kPadt), SizeIs(2));
}

// The progress box reads the keys too, from inside its timer: an Esc that it takes ends the download as well.
TEST_F(InternetUpdateTest, EscThatTheProgressBoxTakesEndsTheDownload) {
  sim::Events& events = sim::The<sim::Events>();
  server.stalling = {"/pub/bios/K220M%204803.zip"};
  ConnectByDhcp();
  Download(Zip("new.cap", UpdateFile(FlashImage({.version = "4803"}))));
  WaitFor(u"ZORV Network");
  const std::optional<Duration> tick = events.NextPeriodicDue(100ms);
  ASSERT_TRUE(tick);
  events.After(*tick - events.now(), [this] { keyboard.Script({Key::kEscape}); });
  Settle(*tick - events.now() + 1s);
  EXPECT_THAT(ScreenText(), HasText(u"Please select the Internet connection type."));
  EXPECT_FALSE(update::InternetOnline());
}

TEST_F(InternetUpdateTest, PppoePanelStartsAtTheAccountEachTime) {
  LogIn(u"user", u"password");
  Press(Key::kEscape);
  Settle(1s);
  PressTwice(u"PPPoE");
  EXPECT_EQ(FocusedText(), u"user");
  Screenshot("internet_pppoe_again");
}

// After a failure note and after Esc alike, wherever the focus was left.
TEST_F(InternetUpdateTest, FixedAddressPanelStartsAtTheFirstOctetEachTime) {
  adapter.onDatagram = nullptr;
  ConnectByFixedAddress();
  WaitFor(u"Connection Failed.");
  PressButton(u"OK");
  mouse.Click(u"Internet (Offline)");
  PressTwice(u"Fixed IP");
  EXPECT_EQ(FocusedText(), u"10");
  EnterOctets({u"10", u"0", u"0"});
  EXPECT_EQ(FocusedText(), u"99");
  Press(Key::kEscape);
  Settle(1s);
  PressTwice(u"Fixed IP");
  EXPECT_EQ(FocusedText(), u"10");
}

TEST_F(InternetUpdateTest, PppoeFallsSilentOnEveryAdapterThatFails) {
  const sim::Adapter& second = sim::The<sim::Network>().AddAdapter();
  LogIn(u"user", u"password");
  WaitFor(u"Connection Failed.");
  Settle(10s);
  EXPECT_THAT(adapter.sentFrames, SizeIs(6));
  EXPECT_THAT(second.sentFrames, SizeIs(6));
  EXPECT_EQ(adapter.childCount() + second.childCount(), 0u);
}

TEST_F(InternetUpdateTest, OverlongLoginIsRefusedWithoutAFrame) {
  LogIn(u"user", Text(41, u'p'));
  WaitFor(u"Connection Failed.");
  EXPECT_THAT(adapter.sentFrames, IsEmpty());
}

}  // namespace
}  // namespace zorv::test
