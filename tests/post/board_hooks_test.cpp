#include "base/event.h"
#include "engine/board_variables.h"
#include "engine/hooks.h"
#include "engine/variables/cache.h"
#include "engine/variables/defaults.h"
#include "engine/variables/save.h"
#include "post/board/secure_boot.h"
#include "post/board/signature_lists.h"
#include "post/launch/launch.h"
#include "post/services/setup_services.h"
#include "sim/storage/drives.h"
#include "sim/update/flash_chip.h"
#include "tests/post/post_test.h"
#include "uefi/board/ata_bus.h"
#include "uefi/board/boot_peers.h"
#include "uefi/board/tpm_info.h"

namespace zorv::test {
namespace {

Bytes SignatureList(std::string_view key, const Guid& type = efi::kCertX509) {
  const auto size = static_cast<uint32_t>(sizeof(Guid) + key.size());
  return ByteWriter{}.Write(efi::SignatureListHeader{type, 28 + size, 0, size}).Zeros(sizeof(Guid)).Ascii(key).Take();
}

Bytes operator+(const Bytes& a, const Bytes& b) { return ByteWriter{}.Bytes(a).Bytes(b).Take(); }

Bytes Patched(Bytes list, size_t offset, uint32_t value) {
  CopyBytes(MutableByteSpan{list}.subspan(offset), BytesOf(value));
  return list;
}

class BoardHooksTest : public PostTest {
 protected:
  static void LoadDefaults() { engine::Hooks().loadDefaults(engine::Defaults().standard, nullptr); }
  static Bytes SetupBytes(size_t offset, size_t count) {
    return ToBytes(post::FindEditVariable(engine::kSetupVariable).subspan(offset, count));
  }

  static inline std::string calls;
};

TEST(SignatureListTest, AcceptsOnlyWholeListsOfKnownTypes) {
  constexpr size_t kListSize = 16, kHeaderSize = 20, kSignatureSize = 24;
  const Bytes good = SignatureList("0123456789ABCDEF");
  EXPECT_EQ(*post::ValidateSignatureList(good + Patched(good, kSignatureSize, 15)), 1 + 3);
  for (const Bytes& bad :
       {Bytes{}, good + Bytes{0}, SignatureList(""), SignatureList("x", Guid{}), Patched(good, kListSize, 61),
        Patched(good, kHeaderSize, 1), Patched(good, kSignatureSize, 0), SignatureList(std::string(0x20000, 'x'))}) {
    EXPECT_EQ(post::ValidateSignatureList(bad).status(), Status::kSecurityViolation);
  }
}

TEST_F(BoardHooksTest, LoadingDefaultsFindsOutWhereTheKeysComeFrom) {
  const Bytes factory = SignatureList("factory") + SignatureList("second");
  const auto put = [this](const char16_t* name, const Bytes& value) {
    variables.Put({name, efi::kImageSecurityDatabaseGuid}, value);
  };
  put(u"dbt", Patched(SignatureList("oversized"), 24, 0xFFFFFFFF));
  put(u"dbr", Patched(SignatureList("undersized"), 24, 1));
  put(u"db", factory);
  PutGlobal(u"dbDefault", factory);
  PutGlobal(u"KEK", SignatureList("own") + factory);
  PutGlobal(u"KEKDefault", factory);
  PutGlobal(u"PK", SignatureList("DO NOT TRUST - ZORV test key"));
  EnterSetup();
  LoadDefaults();
  EXPECT_THAT(variables.ValueOf(u"SecureVarPresent"), ElementsAre(0, 1, 1, 2, 3, 4));
  EXPECT_THAT(ToBytes(post::FindEditVariable({u"SecureVarPresent", engine::kMainFormSetGuid})),
              ElementsAre(0, 1, 1, 2, 3, 4));

  put(u"db", Bytes{1});
  EXPECT_EQ(post::UpdateSecureVarPresent(), Status::kSecurityViolation);
  EXPECT_EQ(variables.ValueOf(u"SecureVarPresent")[3], 2);
}

TEST_F(BoardHooksTest, EachSaveIsCountedAndSettlesTheCsm) {
  const VariableName defaultOrder{u"DefaultBootOrder", "45CF35F6-0D6E-4D04-856A-0370A5B16F53"_guid};
  variables.Put(defaultOrder, Bytes{0, 0});
  PatchVariable(u"Setup", 435, Bytes{2});
  EnterSetup();
  post::FindEditVariable(post::kSecureBootSetupVariable)[0] = 1;
  ASSERT_TRUE(engine::SaveChanges());
  EXPECT_EQ(variables.ValueOf(u"Setup")[435], 2);
  EXPECT_THAT(SetupBytes(440, 5), ElementsAre(0, 5, 5, 2, 5));
  EXPECT_TRUE(variables.Find(defaultOrder.name));

  post::FindEditVariable(engine::kSetupVariable)[434] = 1;
  ASSERT_TRUE(engine::SaveChanges());
  EXPECT_EQ(variables.ValueOf(u"Setup")[435], 1);
  EXPECT_FALSE(variables.Find(defaultOrder.name));
  EXPECT_THAT(variables.ValueOf(u"SetUpdateCountVar"), ElementsAre(2, 0, 0, 0));
}

TEST_F(BoardHooksTest, TheTpmsDefaultsComeFromItsDriver) {
  efi::TpmInfoProtocol tpm{.pcrBanks = 0x12};
  for (size_t i = 0; i < sizeof tpm.settings; ++i) tpm.settings[i] = static_cast<uint8_t>(100 + i);
  Install(tpm);
  variables.Put({u"PCRBitmap", "70FFF0FF-A543-45B9-8BE3-1BDB90412080"_guid}, Bytes(20, 0x05));
  EnterSetup();
  LoadDefaults();
  EXPECT_THAT(SetupBytes(9, 4), ElementsAre(104, 109, 110, 111));
  EXPECT_THAT(SetupBytes(14, 7), ElementsAre(112, 113, 108, 103, 0, 114, 119));
  EXPECT_THAT(SetupBytes(28, 10), ElementsAre(1, 0, 4, 0, 0, 0, 2, 0, 0, 0x10));
}

TEST_F(BoardHooksTest, APendingResetIsCarriedOutOnlyUnderTheLogo) {
  Install(efi::ResetRequestProtocol{true, 1});
  for (const uint8_t quietBoot : {0, 1}) {
    InOneBoot([&] {
      SetQuietBoot(quietBoot);
      ShowPostScreen();
      EXPECT_EQ(processor.resetType(), quietBoot ? std::optional{efi::ResetType::kWarm} : std::nullopt);
    });
  }
}

TEST_F(BoardHooksTest, PeersHearOfEachMomentAndCanPutTheirLoaderFirst) {
  const Event consoleReady = *Event::InGroup("1BB13967-8B24-411B-9828-18D285A9CC4D"_guid, [] { calls += "console "; });
  Install(efi::PostKeyNotifyProtocol{nullptr, [](efi::PostKeyNotifyProtocol*, size_t) EFIAPI {
                                       if (!calls.ends_with("keys ")) calls += "keys ";
                                       return Status::kSuccess;
                                     }});
  Install(efi::BootNotifyProtocol{[]() EFIAPI { calls += "boot "; }, []() EFIAPI { calls += "back "; }});
  static Text directory;
  Install(efi::OsLoaderPolicyProtocol{
      []() EFIAPI { calls += "setup"; }, nullptr, []() EFIAPI { return efi::Boolean{1}; },
      [](efi::OsLoaderPolicy* policy) EFIAPI {
        *policy = {efi::OsLoaderPolicy::kDirectBoot};
        CopyBytes(MutableBytesOf(*policy).subspan(offsetof(efi::OsLoaderPolicy, directory)), ElementBytes(directory));
        return Status::kSuccess;
      }});
  // A name that fills its field has no terminator.
  for (const Text& name : {Text(u"Vendor"), Text(sizeof(efi::OsLoaderPolicy::directory) / sizeof(char16_t), u'V')}) {
    InOneBoot([&] {
      directory = name;
      const Text path = u"EFI\\" + name + u"\\Boot\\bootmgfw.efi";
      sim::Drives& drives = sim::The<sim::Drives>();
      drives.AddSataDisk(0);
      for (sim::Drive* drive : {&drives.AddUsbStick(), &drives.AddSataDisk(1)}) {
        drive->files.Put(path, Bytes{1});
        AddImage(EfiFileDevicePath(drive->handle(), path), drive->media().removableMedia ? u"Stick" : u"Disk");
      }
      AddOption(0, u"Chosen");
      // The loader that the policy names is started inside the hand-over of the chosen option.
      sim::The<sim::FlashChip>();
      auto* chip = LocateProtocol<board::FlashChipProtocol>();
      std::vector<bool> chipTookOlder;
      whileStarting = [&] { chipTookOlder.push_back(chip->TakesOlderImages(chip)); };
      PowerOn();
      ASSERT_TRUE(RunUntilSetup());
      EXPECT_EQ(calls, "console keys boot back setup");
      EXPECT_THAT(StartedNames(), ElementsAre(u"Disk", u"Chosen")) << name.size() << " characters";
      EXPECT_THAT(chipTookOlder, ElementsAre(false, false)) << "no older image once a loader runs";
    });
  }
}

TEST_F(BoardHooksTest, TheRsdpCopyForAnEfiBootIsTakenBackForALegacyOne) {
  constexpr uint64_t kCopy = 0xF0010;
  constexpr uint32_t kRange = 0x26F, kSystemConfiguration = 0xC0010010;
  static std::vector<Bytes> copies;
  Install(efi::LegacyRegionCopyProtocol{nullptr, [](const void* data, size_t, size_t size, uint64_t* address) EFIAPI {
                                          copies.push_back(ToBytes({static_cast<const uint8_t*>(data), size}));
                                          *address = kCopy * copies.size();
                                          return Status::kSuccess;
                                        }});
  Bytes oldRsdp(20, 0xAA);
  const Guid acpi1 = "EB9D2D30-2D88-11D3-9A16-0090273FC14D"_guid;
  ASSERT_OK(Boot().InstallConfigurationTable(&acpi1, oldRsdp.data()));
  PatchVariable(u"Setup", 435, Bytes{1});
  variables.Put({u"LastBoot", "B540A530-6978-4DA7-91CB-7207D764D262"_guid}, Bytes{1});
  AddOption(0, u"EFI");
  AddLegacyDisks(1);
  chipset.msrs[kRange] = 0x10;
  std::vector<uint64_t> written;
  chipset.memory.onWrite = [&](uint64_t address, uint64_t) {
    if (chipset.msrs[kRange] == 0x1818181818181818) written.push_back(address);
  };
  PowerOn();
  ASSERT_TRUE(RunUntilSetup());

  EXPECT_THAT(copies, ElementsAre(oldRsdp + Bytes(16), Bytes{'I', 'F', 'E', '$', 0}));
  ASSERT_THAT(written, SizeIs(36));
  EXPECT_EQ(written[0], kCopy);
  EXPECT_EQ(chipset.msrs[kRange], 0x10);
  EXPECT_EQ(chipset.msrs[kSystemConfiguration], 0);
  EXPECT_FALSE(variables.Find(u"LastBoot"));
}

TEST_F(BoardHooksTest, BeforeSetupsResetUnlockedDrivesAreMadeToLockAgain) {
  using enum efi::AtaDeviceType;
  static std::vector<std::pair<efi::AtaDevice*, Bytes>> commands;
  efi::AtaDevice unlocked{nullptr, true, kAta, 0x3}, locked{&unlocked, true, kAta, 0x7}, open{&locked, true, kAta, 0x1},
      optical{&open, true, kAtapi, 0x3}, absent{&optical, false, kAta, 0x3};
  Install(
      efi::AtaBusProtocol{[](efi::AtaDevice* device, const efi::AtaCommand* command) EFIAPI {
                            commands.push_back({device, {command->command, command->feature, command->sectorCount}});
                            return Status::kSuccess;
                          },
                          &absent});
  chipset.ports[0x73] = 0xFF;
  ShowPostScreen();
  engine::Hooks().beforeSetupReset();
  EXPECT_THAT(commands, ElementsAre(std::pair{&unlocked, Bytes{0xEF, 0x90, 6}}));
  EXPECT_EQ(chipset.ports[0x72], 0x84);
  EXPECT_EQ(chipset.ports[0x73], 0xFD);
}

}  // namespace
}  // namespace zorv::test
