/*
 * Drives the O.C. Profile screen by key presses on a simulated machine and checks its messages,
 * the files left on a simulated USB stick and the status the screen returns. The first tests open
 * the screen through the setup services protocol, with a callback that takes and gives an
 * arbitrary run of bytes. Later ones use the board's own tool on the Tool tab, where a file holds
 * settings at fixed offsets and ends in a checksum; they save a good file, alter it and load it
 * back. Refused files must change neither the edited values nor the stored variables, so those
 * tests compare both with copies taken beforehand. The last test looks at the layout in two screen
 * heights.
 */
#include "base/format.h"
#include "base/protocols.h"
#include "board/drivers/setup/factory_settings.h"
#include "engine/board_variables.h"
#include "gui/pages/info/board_info.h"
#include "post/services/setup_services.h"
#include "sim/storage/drives.h"
#include "tests/support/form_driver.h"
#include "tests/support/gui/setup_test.h"
#include "uefi/board/fan_variables.h"
#include "uefi/board/post_screen.h"
#include "uefi/board/setup_services.h"
#include "uefi/hii_form_browser.h"

namespace zorv::test {
namespace {

using efi::ProfileResult;

// On this screen F2 alone saves the profile, while F2 with the left Control key writes the
// settings as a text report.
constexpr Key kControlF2 = Key::kF2.With(efi::kLeftControl);
constexpr TextView kNotSaved = u"O.C. Profile failed to save the profile.";

// The callback is a plain function without a fixture pointer, so what it uses is static. Static
// members outlive a single test when several run in one process, so a test that sets claimedSize
// has to reset it.
class ProfileTest : public SetupTest {
 protected:
  // The disk is added first, which makes the stick drives[1], the one that the test without a
  // stick unplugs.
  ProfileTest() {
    drives.AddSataDisk(0);
    stick = &drives.AddUsbStick().files;
  }

  // As another module would, with a format of its own.
  void OpenScreen() {
    EnterSetup();
    // The call returns when the screen closes, so result stays empty while the screen is open.
    // Tests use that to tell an open screen from a closed one.
    FromAnotherDriver([this] { result = LocateProtocol<efi::SetupServicesProtocol>()->RunProfileScreen(Callback); });
  }
  void SaveAs(const Key& key, TextView name) {
    Press(key);
    Type(name);
    Press(Key::kEnter);
  }
  void Dismiss(TextView message) {
    EXPECT_THAT(ScreenText(), HasText(message));
    Press(Key::kEnter);
  }

  // A load replaces profile with a copy of the bytes handed in. Other operations hand out a
  // pointer into profile itself, so the vector must not be changed while the caller still reads
  // it.
  static ProfileResult EFIAPI Callback(efi::ProfileOperation operation, uint64_t* size, void** data) {
    if (operation == efi::ProfileOperation::kLoad) {
      profile = ToBytes({static_cast<uint8_t*>(*data), *size});
    } else {
      *size = claimedSize.value_or(profile.size());
      *data = profile.data();
    }
    return answer;
  }

  inline static Bytes profile{1, 2, 3};
  // What the callback says the profile's size is, when that is not the truth.
  inline static std::optional<uint64_t> claimedSize;
  // Returned for both loading and saving, so a test that sets a failure here gets it from either
  // operation.
  inline static ProfileResult answer = ProfileResult::kDone;
  sim::Drives& drives = sim::The<sim::Drives>();
  sim::FileSystem* stick;
  std::optional<Status> result;
};

TEST_F(ProfileTest, ComesBackAfterItsCallerHasShownProgress) {
  OpenScreen();
  // The box is opened and closed while the profile screen is up; afterwards the screen must still
  // take Escape and ask its question.
  FromAnotherDriver([] {
    for (const auto phase : {efi::ProgressPhase::kOpen, efi::ProgressPhase::kClose}) {
      EXPECT_OK(LocateProtocol<efi::PostScreenProtocol>()->DisplayProgressBox(phase, u"Job", u"", nullptr, 0, nullptr,
                                                                              nullptr));
    }
  });
  Press(Key::kEscape);
  Dismiss(u"Do you want to exit O.C. Profile?");
  EXPECT_EQ(result, Status::kSuccess);
}

TEST_F(ProfileTest, DoesNotOpenWithoutAStick) {
  drives[1].Unplug();
  OpenScreen();
  Dismiss(u"Unable to launch O.C. Profile");
  EXPECT_EQ(result, Status::kLoadError);
}

TEST_F(ProfileTest, ProfileAndReportReplaceOlderFilesInTheShownFolder) {
  // Both older files are longer than what replaces them. Writing 3 bytes over 500 without cutting
  // the file would leave 497 old bytes behind, and the comparison with profile would fail.
  stick->Put(u"dir\\my.CMO", Bytes(500, 9));
  stick->Put(u"dir\\my_setting.txt", Bytes(50'000, 9));
  rtc.Freeze({.year = 2026, .month = 3, .day = 15, .hour = 8, .minute = 30, .second = 12});
  OpenScreen();
  Press(Key::kEnter);
  SaveAs(Key::kF2, u"my");
  Dismiss(u"BIOS settings saved: fs1:\\dir\\my.CMO");
  EXPECT_EQ(stick->Get(u"dir\\my.CMO"), profile);

  SaveAs(kControlF2, u"my");
  Dismiss(u"BIOS settings saved: fs1:\\dir\\my_setting.txt");
  const Text report = TextFromBytes(*stick->Get(u"dir\\my_setting.txt"));
  // Two bytes for each character, the byte order mark included, must account for the whole file,
  // so no tail of the older 50,000 bytes may remain.
  EXPECT_EQ(report.size() * 2, stick->Get(u"dir\\my_setting.txt")->size());
  // The clock was frozen before the screen opened, so the time in the first line can be compared
  // exactly.
  EXPECT_TRUE(report.starts_with(u"\uFEFF[2026/03/15 08:30:12]\r\n") && report.ends_with(u"]\r\n")) << ToUtf8(report);
  EXPECT_THAT(report,
              AllOf(HasText(u"\r\nMemory Frequency [Auto]\r\n"), HasText(u"\r\nNumLock at Start-Up [Enabled]\r\n"),
                    HasText(u"\r\nAsset Tag []\r\n"), Not(HasText(u"Password"))));
  // A handle left open by the save or the report would show up here.
  EXPECT_EQ(stick->openFiles(), 0);

  // The first row of a folder leads back to its parent, so the path returns to the root of the
  // stick.
  Press(Key::kHome, Key::kEnter);
  EXPECT_THAT(VisibleTexts(), Contains(u"File Path: fs1:\\"));
  // None of these keys may end the screen, so result must still be empty after them.
  Press(Key::kF7, Key::kF10, Key::kEscape, Key::kEscape);
  EXPECT_EQ(result, std::nullopt);
  Press(Key::kEscape);
  Dismiss(u"Do you want to exit O.C. Profile?");
  EXPECT_EQ(result, Status::kSuccess);
  EXPECT_EQ(FocusedRow(), u"System Language | English");
}

// Another driver shows its own form set alone; one that takes the GUID of the board's main form set is reported.
TEST_F(ProfileTest, TheReportLeavesOutAQuestionWithoutOptionsAndIsNotWrittenWithoutQuestions) {
  // Steady starts at 0, which suppresses the one option of Vanishing Choice and leaves that
  // question with nothing to choose.
  constexpr std::string_view kQuestions = R"(
    store Extra buffer size=2
    form Extra 777 "Extra"
      oneof Steady "Steady Choice" Extra[1]
        option 0 "Steady"
      oneof "Vanishing Choice" Extra[0]
        suppress if Steady == 0
          option 1 "Gone"
  )";
  // An empty second member means that no file may be written. In the other case the text must end
  // right after Steady Choice; Vanishing Choice follows it in the form, so a line for it would
  // break the match.
  const std::pair<std::string, std::optional<Text>> cases[] = {
      {"formset \"Extra\" guid=7E57F0A5-0000-4000-8000-000000000001", std::nullopt},
      {"formset \"Extra\" guid=7B59104A-C00D-4158-87FF-F04D6396A915", u"]\r\nSteady Choice [Steady]\r\n"},
  };
  PowerOn();
  for (const auto& [formSet, report] : cases) {
    FormDriver extra{"    " + formSet + std::string{kQuestions}};
    const efi::HiiHandle handle = extra.handle();
    FromAnotherDriver([&] {
      auto* browser = LocateProtocol<efi::FormBrowser2Protocol>();
      IgnoreError(browser->SendForm(browser, &handle, 1, nullptr, 0, nullptr, nullptr));
    });
    WaitForSetup();
    FromAnotherDriver([this] { result = LocateProtocol<efi::SetupServicesProtocol>()->RunProfileScreen(Callback); });
    SaveAs(kControlF2, u"report");
    if (report) {
      Dismiss(u"BIOS settings saved: fs1:\\report_setting.txt");
      const Text written = TextFromBytes(*stick->Get(u"report_setting.txt"));
      EXPECT_TRUE(written.ends_with(*report)) << ToUtf8(written);
    } else {
      EXPECT_THAT(ScreenText(), Not(HasText(u"O.C. Profile failed")));
      // The case without a report has to run first, because the other one leaves a file on the
      // stick.
      EXPECT_THAT(stick->List(), IsEmpty());
    }
    Press(Key::kEscape);
    Dismiss(u"Do you want to exit O.C. Profile?");
    // Leaves the driver's form as well, before extra goes out of scope at the end of the pass.
    Press(Key::kEscape, Key::kEnter);
  }
}

TEST_F(ProfileTest, FailedSaveIsToldAndKeepsTheOlderFile) {
  const Bytes old{7};
  stick->Put(u"my.CMO", old);
  stick->MakeDirectory(u"dir");
  OpenScreen();
  // Names with a folder or a drive in them are refused, even though dir exists. The empty listing
  // of dir at the end shows that nothing went there.
  for (const TextView name : {u"dir\\my", u"dir/my", u"fs0:my"}) {
    SaveAs(Key::kF2, name);
    Dismiss(kNotSaved);
  }
  stick->Fill(1);
  for (const Key& key : {Key::kF2, kControlF2}) {
    SaveAs(key, u"my");
    Dismiss(kNotSaved);
  }
  stick->Fill(1 << 20);
  profile.clear();
  SaveAs(Key::kF2, u"my");
  Dismiss(kNotSaved);
  // The bytes are valid again, so the next failure comes from the claimed size alone: 1 << 40
  // bytes where the callback holds 3.
  profile = {1, 2, 3};
  claimedSize = uint64_t{1} << 40;
  SaveAs(Key::kF2, u"my");
  Dismiss(kNotSaved);
  claimedSize.reset();

  // Here the message also ends the screen: result is set without the question about leaving, and
  // it is a success.
  stick->writeProtected = true;
  SaveAs(kControlF2, u"my");
  Dismiss(u"USB flash drive with NTFS format is not supported.");
  EXPECT_EQ(result, Status::kSuccess);
  // No failed save may leave a new or partial file behind, and the older profile must keep its one
  // byte.
  EXPECT_THAT(stick->List(), ElementsAre(u"my.CMO", u"dir"));
  EXPECT_THAT(stick->List(u"dir"), IsEmpty());
  EXPECT_EQ(stick->Get(u"my.CMO"), old);
}

TEST_F(ProfileTest, ChosenFileGoesToTheCallbackAndItsAnswerIsShown) {
  // Each file holds its own number in two bytes, so the bytes reaching the callback tell which
  // file was chosen. Sorted as plain text 99.cmo would come last, but the checks below expect the
  // focus on 300.cmo.
  for (uint16_t number = 0; number <= 300; ++number) stick->Put(Format(u"%d.cmo", number), BytesOf(number));
  OpenScreen();
  Press(Key::kEnd, Key::kF12, Key::kEnter, Key::kEnter, Key::kEnd);
  // The codes are turned into ProfileResult as they are. The negative ones here have a reason to
  // show; 5 has none and gets the general message.
  const std::pair<int64_t, TextView> cases[] = {
      {-2, u"failed to load the profile. \n(File is not for this platform)"},
      {-1, u"(File has been damaged)"},
      {-3, u"(File is not for this CPU family)"},
      {5, u"O.C. Profile failed to load the profile."},
      {0, u"BIOS settings loaded successfully!"},
  };
  for (const auto& [code, message] : cases) {
    answer = ProfileResult{code};
    Press(Key::kEnter);
    Dismiss(u"Do you want to load the BIOS settings?");
    Dismiss(message);
    // The callback receives the file before it answers, so the bytes arrive even when the answer
    // is a failure.
    EXPECT_EQ(LoadNumber(profile), 300);
  }
  // Now the file cannot be read at all. The message differs from a refusal by the callback, and
  // the screen stays open.
  faults.Fail("Read", Status::kDeviceError);
  Press(Key::kEnter, Key::kEnter);
  Dismiss(u"O.C. Profile failed to read the profile.");
  EXPECT_EQ(result, std::nullopt);
}

TEST_F(ProfileTest, FolderWhosePathIsTooLongIsNotEntered) {
  // One folder of 200 characters can be entered, but the one inside it would make the path 200 + 1
  // + 200 = 401 characters after the drive. The refusal leaves the screen in the first folder,
  // from which Home and Enter lead to the root.
  const Text name(200, u'n');
  stick->MakeDirectory(name + u'\\' + name);
  OpenScreen();
  Press(Key::kEnter, Key::kEnd, Key::kEnter);
  Dismiss(u"The path is too long.");
  Press(Key::kHome, Key::kEnter);
  EXPECT_THAT(VisibleTexts(), Contains(u"File Path: fs1:\\"));
}

TEST_F(ProfileTest, BoardsToolBringsSavedSettingsBackAndRefusesUnfitFiles) {
  EnterSetup();
  const auto inTool = [&](const std::function<void()>& work) {
    OpenTab(u"Tool");
    Open(u"O.C. Profile");
    work();
    Press(Key::kEscape, Key::kEnter);
    OpenTab(u"Boot");
  };
  // Relies on my.CMO being the first row: one Enter chooses it and the next accepts the question.
  const auto load = [&](TextView message) {
    inTool([&] {
      Press(Key::kEnter, Key::kEnter);
      Dismiss(message);
    });
  };
  OpenTab(u"Tool");
  Enter(u"Asset Tag", u"saved");
  inTool([&] {
    SaveAs(Key::kF2, u"my");
    Dismiss(u"BIOS settings saved successfully!");
  });
  const Bytes good = *stick->Get(u"my.CMO");
  // Back to the defaults, so that the tag is empty again and can come back only from the file.
  Press(Key::kF5, Key::kEnter);

  Bytes damaged = good;
  // One flipped bit without a new checksum is enough for the file to count as damaged.
  damaged[100] ^= 1;
  stick->Put(u"my.CMO", damaged);
  load(u"(File has been damaged)");
  stick->Put(u"my.CMO", good);
  constexpr uint32_t kFamilyBit = 1 << 20;
  // Bit 20 of EAX in CPUID leaf 1 belongs to the extended family, so the running CPU no longer
  // matches the saved file. The second flip restores it for the load that must succeed.
  chipset.cpuid[1].eax ^= kFamilyBit;
  load(u"(File is not for this CPU family)");
  chipset.cpuid[1].eax ^= kFamilyBit;
  OpenTab(u"Tool");
  EXPECT_EQ(RowText(u"Asset Tag"), u"Asset Tag");

  load(u"BIOS settings loaded successfully!");
  OpenTab(u"Tool");
  EXPECT_EQ(RowText(u"Asset Tag"), u"Asset Tag | saved");
  SaveAndReset();
  // The loaded tag has to survive the save and be found at its offset in the stored Setup
  // variable.
  EXPECT_EQ(TextFromBytes(Clip(ByteSpan{variables.Find(u"Setup")->value}, 380)), u"saved");
}

TEST_F(ProfileTest, BoardsToolRefusesWholeAFileWithASettingPastItsQuestion) {
  // The settings of Setup start at byte 40 of the file and the tuning ones 452 bytes later, at
  // 492. The CPU Core Ratio at kTuning + 3 is therefore byte 495.
  constexpr size_t kSetup = 40, kTuning = kSetup + 452;
  struct Setting {
    size_t offset;
    Bytes value;
  };
  // Values of two bytes are little-endian: {0x28, 0x0A} is 0x0A28, or 2600, and {0xD0, 0xFE} is
  // 0xFED0, which is -304 as a signed number.
  const Setting kUnfit[] = {
      {kTuning + 3, {120}},          // CPU Core Ratio, 8 to 63
      {kTuning + 6, {0x28, 0x0A}},   // CPU Voltage Override, 750 to 1550 mV: 2600
      {kTuning + 6, {0xB3, 0x04}},   // 1203 mV, off its step of 5
      {kTuning + 10, {0xD0, 0xFE}},  // CPU Voltage Offset, -300 to 300 mV: -304
      {kTuning + 0, {0xC4, 0x09}},   // Memory Frequency: 2500, which no option has
      {kTuning + 8, {2}},            // Automatic Overclocking, a check box
      {kSetup + 284, {24}},          // An hour of the day
  };
  const VariableName tuning{u"VARSTORE_OCMR_SETTINGS_NAME", "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid};
  // Puts a fresh checksum of all but the last four bytes into those four. Without it the altered
  // files would be refused as damaged, and the check of the values would not be reached.
  const auto withCrc = [](Bytes file) {
    uint32_t crc = 0;
    EXPECT_OK(Boot().CalculateCrc32(file.data(), file.size() - 4, &crc));
    CopyBytes(Clip(MutableByteSpan{file}, file.size() - 4), BytesOf(crc));
    return file;
  };
  const auto load = [this](TextView message) {
    OpenTab(u"Tool");
    Open(u"O.C. Profile");
    Press(Key::kEnter, Key::kEnter);
    Dismiss(message);
    Press(Key::kEscape, Key::kEnter);
  };

  EnterSetup();
  OpenTab(u"Tool");
  Open(u"O.C. Profile");
  SaveAs(Key::kF2, u"my");
  Dismiss(u"BIOS settings saved successfully!");
  Press(Key::kEscape, Key::kEnter);
  const Bytes good = *stick->Get(u"my.CMO");
  const Bytes setup = variables.ValueOf(u"Setup"), tuned = variables.ValueOf(tuning.name);

  for (const auto& [offset, value] : kUnfit) {
    Bytes file = good;
    // If settings were applied one by one, this 40 would reach the tuning variable. In the first
    // case the unfit 120 overwrites it, since the value is copied afterwards.
    file[kTuning + 3] = 40;  // Within its limits, but refused with the rest.
    CopyBytes(Clip(MutableByteSpan{file}, offset), value);
    stick->Put(u"my.CMO", withCrc(file));
    load(u"O.C. Profile failed to load the profile.");
  }
  // Saving writes out whatever the refused files left among the edited values, so the stored
  // variables reveal a partial load.
  SaveAndReset();
  EXPECT_EQ(variables.ValueOf(u"Setup"), setup);
  EXPECT_EQ(variables.ValueOf(tuning.name), tuned);
}

// The board's profiles hold the fan settings, "WFan", last, before the checksum.
class FanProfileTest : public ProfileTest {
 protected:
  // At offsets of "WFan": the CPU fan's settings, and the chassis fan's from kChassis on.
  struct FanBytes {
    size_t offset;
    Bytes value;
  };
  static constexpr size_t kChassis = 18;

  // The factory settings are stored before the test body runs, thus before setup is entered.
  FanProfileTest() { EXPECT_OK(board::StoreFactorySettings()); }

  void InTool(const std::function<void()>& work) {
    OpenTab(u"Tool");
    Open(u"O.C. Profile");
    work();
    Press(Key::kEscape, Key::kEnter);
  }
  Bytes SaveProfile() {
    InTool([&] {
      SaveAs(Key::kF2, u"my");
      Dismiss(u"BIOS settings saved successfully!");
    });
    return *stick->Get(u"my.CMO");
  }
  // Patches a copy of the file and renews its checksum, so that the fan values decide the outcome.
  // The patches are applied in order, so a later one wins where two overlap.
  void Load(Bytes file, std::span<const FanBytes> fans, TextView message) {
    // Counts back from the end: the 40 bytes of fan settings and the 4 of the checksum put the
    // start 44 bytes before it.
    const size_t start = file.size() - sizeof(uint32_t) - kFanSettingsSize;
    for (const auto& [offset, value] : fans) CopyBytes(Clip(MutableByteSpan{file}, start + offset), value);
    uint32_t crc = 0;
    EXPECT_OK(Boot().CalculateCrc32(file.data(), file.size() - sizeof crc, &crc));
    CopyBytes(Clip(MutableByteSpan{file}, file.size() - sizeof crc), BytesOf(crc));
    stick->Put(u"my.CMO", file);
    InTool([&] {
      Press(Key::kEnter, Key::kEnter);
      Dismiss(message);
    });
  }
  // Reads the values being edited in setup, which can differ from the stored variable until they
  // are saved.
  static Bytes EditedFans() { return ToBytes(post::FindEditVariable(engine::kFanVariable)); }

  static constexpr size_t kFanSettingsSize = 40;
};

TEST_F(FanProfileTest, ACurveThatCouldStallAFanRefusesTheWholeFileAndTheFansKeepTurning) {
  // Unmeasured, a DC fan needs 20 percent and a PWM fan 60. The CPU fan runs as DC, the chassis fan as PWM.
  const std::vector<FanBytes> kStalling[] = {
      // Both fans on their manual curves with every duty at 0.
      {{0, {3, 3}},
       {6, {0}},
       {9, {0, 0}},
       {13, {0, 0}},
       {kChassis, {2, 3}},
       {kChassis + 6, {0}},
       {kChassis + 9, {0, 0}},
       {kChassis + 13, {0, 0}}},
      {{13, {19}}},             // the lowest movable point, DC
      {{kChassis + 14, {59}}},  // the lowest movable point, PWM
      {{kChassis + 10, {0}}},   // the middle point
      {{6, {19}}},              // the hottest movable point
      {{kChassis + 6, {101}}},  // past full duty
      {{5, {76}}},              // hotter than the fixed last point at 75 degrees
  };
  InOneBoot([&] {
    EnterSetup();
    const Bytes good = SaveProfile();
    const Bytes fans = variables.ValueOf(u"WFan"), setup = variables.ValueOf(u"Setup");
    // The loop takes fans for the edited values too, which holds only if both are equal at the
    // start.
    ASSERT_EQ(EditedFans(), fans);
    for (const std::vector<FanBytes>& stalling : kStalling) {
      // A file applied up to its first bad value would leave this 2 among the edited settings. The
      // first case overwrites it with its own 3.
      std::vector<FanBytes> file{{1, {2}}};  // The Turbo profile for the CPU fan, which is fine alone.
      file.insert(file.end(), stalling.begin(), stalling.end());
      Load(good, file, u"O.C. Profile failed to load the profile.");
      EXPECT_EQ(EditedFans(), fans);
    }
    SaveAndReset();
    EXPECT_EQ(variables.ValueOf(u"Setup"), setup);
    EXPECT_EQ(variables.ValueOf(u"WFan"), fans);
  });

  // A second boot runs with the variables as saved after the refusals, and both fans must report a
  // speed.
  InOneBoot([&] {
    EnterSetup();
    EXPECT_GT(gui::GetBoardValue(gui::BoardChannel::kFirstFan), 0);
    EXPECT_GT(gui::GetBoardValue(gui::BoardChannel::kSecondFan), 0);
  });
}

TEST_F(FanProfileTest, TheLowestDutyIsTheOneMeasuredForTheModeInUse) {
  // The CPU fan measured as DC at 15 percent; its PWM curve and the chassis fan keep the safe defaults.
  variables.Put({u"FanCalibrateFlag", engine::kFanVariable.vendor}, std::vector<uint8_t>{2, 0, 0, 0, 0, 0, 0, 0});
  variables.Put({u"FanCalibrateData", efi::kFanCalibrateDataGuid}, std::vector<uint8_t>{15, 0});
  // The first three are one percent below their limits of 15, 60 and 20. The last sits exactly on
  // them, and its 75 degrees equal the fixed last point.
  const std::pair<std::vector<FanBytes>, TextView> kCases[] = {
      {{{13, {14}}}, u"O.C. Profile failed to load the profile."},
      {{{14, {59}}}, u"O.C. Profile failed to load the profile."},
      {{{kChassis + 13, {19}}}, u"O.C. Profile failed to load the profile."},
      {{{5, {75, 15}}, {9, {15}}, {13, {15, 60}}, {kChassis + 13, {20}}}, u"BIOS settings loaded successfully!"},
  };
  EnterSetup();
  const Bytes good = SaveProfile();
  // The accepted file comes last, so the edited values read next are its own.
  for (const auto& [fans, message] : kCases) Load(good, fans, message);
  const Bytes edited = EditedFans();
  // A patch may span neighbouring bytes: {75, 15} at 5 fills bytes 5 and 6, and {15, 60} at 13
  // fills 13 and 14.
  EXPECT_THAT((Bytes{edited[5], edited[6], edited[9], edited[13], edited[14], edited[kChassis + 13]}),
              testing::ElementsAre(75, 15, 15, 15, 60, 20));
}

// The parameter is the screen's height; the width stays 1024.
class ProfileLook : public ProfileTest, public testing::WithParamInterface<uint32_t> {};

TEST_P(ProfileLook, NoTextIsClippedOrOverlaps) {
  // The mode is set before OpenScreen enters setup, so the pages are laid out for it.
  display.SetModes({{1024, GetParam()}});
  stick->MakeDirectory(u"Old profiles");
  stick->Put(u"quiet.CMO", Bytes(568));
  stick->Put(u"games.CMO", Bytes(1568));
  OpenScreen();
  Screenshot("profile_" + std::to_string(GetParam()));
  EXPECT_THAT(VisibleTexts(),
              testing::IsSupersetOf({u"Model:  KESTA K220M-V", u"Version:  4801", u"Date: 04/25/2019"}));
  EXPECT_THAT(ClippedTexts(), IsEmpty());
  EXPECT_THAT(OverlappingTexts(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(ScreenHeights, ProfileLook, testing::Values(768, 600));

}  // namespace
}  // namespace zorv::test
