// The readings and their texts, the tuning profile, and the live readouts beside the questions.
#include "gui/pages/info/board_info.h"

#include "base/protocols.h"
#include "engine/board_variables.h"
#include "engine/state.h"
#include "gui/pages/info/live_readouts.h"
#include "gui/pages/info/tuning.h"
#include "post/services/setup_services.h"
#include "tests/support/gui/setup_test.h"
#include "uefi/board/board_data.h"
#include "uefi/board/board_register.h"
#include "uefi/board/config_space.h"
#include "uefi/board/hardware_monitor.h"
#include "uefi/board/memory_info.h"
#include "uefi/board/voltage_sensor.h"

namespace zorv::test {
namespace {

using gui::BoardLine, gui::LiveReadoutKind, gui::TuningProfile;

// What every sensor reads, and what the board says of its processor.
int32_t reading = 0;
// Both are globals because the protocols hold plain function pointers, and a lambda that captures
// anything does not convert to one.
uint8_t processorKind = 0;

// With the colour escapes spelt out.
Text Spelt(Text text) {
  const std::pair<TextView, TextView> names[] = {
      {gui::kLabelColor, u"<grey>"}, {gui::kValueColor, u"<white>"}, {gui::kWarningColor, u"<red>"}};
  // Replaces only the first occurrence of each colour, so a second one in the same line would stay
  // as a raw escape.
  for (const auto& [escape, name] : names) {
    if (const size_t at = text.find(escape); at != Text::npos) text.replace(at, escape.size(), name);
  }
  return text;
}

class BoardInfoTest : public SetupTest {
 protected:
  static Text Line(BoardLine line) { return Spelt(gui::FormatBoardInfoLine(line).value_or(u"<none>")); }

  template <typename Protocol>
  static void Remove(const Guid& guid = Protocol::kGuid) {
    ASSERT_EQ(Boot().UninstallProtocolInterface(LocateHandles(guid).at(0), &guid, LocateProtocol<Protocol>(guid)),
              Status::kSuccess);
  }
};

TEST_F(BoardInfoTest, ReadingsAreRoundedAndTurnRedOutsideTheirRange) {
  EnterSetup();
  // One function serves all three members of the monitor, so the value of the current case reaches
  // whichever sensor a line asks for.
  const auto read = [](efi::SensorId) EFIAPI { return reading; };
  *LocateProtocol<efi::HardwareMonitorProtocol>() = {read, read, read};
  post::FindEditVariable(engine::kFanVariable)[4] = 5;
  post::FindEditVariable(engine::kFanVariable)[22] = 0;

  using enum BoardLine;
  // Ratios and voltages are in thousandths and temperatures in tenths. Temperatures are cut toward
  // zero, so 849 shows 84 and -59 shows -5. The pairs sit on either side of a limit: 850 is
  // already red, while 2970 and 5500 are still in range. A fan at 0 counts as absent, not as slow.
  const std::tuple<BoardLine, int32_t, TextView> cases[] = {
      {kRatio, 36000, u"36x"},
      {kRatio, 40000, u"40x"},
      {kRatio, 36500, u"36.5x"},
      {kRatio, 36050, u"36.05x"},
      {kProcessorTemperature, 849, u"84°C"},
      {kProcessorTemperature, 850, u"<red>85°C"},
      {kBoardTemperature, 599, u"59°C"},
      {kBoardTemperature, 600, u"<red>60°C"},
      {kBoardTemperature, -59, u"-5°C"},
      {kRail3V3, 2969, u"<red>2.969 V"},
      {kRail3V3, 2970, u"2.970 V"},
      {kRail5V, 5500, u"5.500 V"},
      {kRail5V, 5501, u"<red>5.501 V"},
      {kRail12V, 12005, u"12.005 V"},
      {kFirstFan, 0, u"<grey>N/A"},
      {kFirstFan, 600, u"<red>600 RPM"},
      {kFirstFan, 601, u"601 RPM"},
      {kSecondFan, 50, u"50 RPM"},
      {kMemorySummary, 0, u"16384 MB (DDR4 2400MHz)"},
      {kModel, 0, u"KESTA K220M-V    BIOS Ver. 4801"},
      {BoardLine{18}, 0, u"<none>"},
  };
  for (const auto& [line, value, text] : cases) {
    reading = value;
    // The ratio comes from the board data and not from a sensor, so each value is put in both
    // places.
    LocateProtocol<efi::BoardDataProtocol>()->ratio = static_cast<uint32_t>(value);
    EXPECT_EQ(Line(line), text);
  }
}

TEST_F(BoardInfoTest, LongProcessorNameTakesTwoLines) {
  EnterSetup();
  // Static, because the function below captures nothing and must still reach the record after it
  // is returned.
  static efi::CpuRecord processorRecord;
  LocateProtocol<efi::CpuNameProtocol>()->GetCpuRecord = [](efi::CpuNameProtocol*, size_t,
                                                            const efi::CpuRecord** record) EFIAPI {
    *record = &processorRecord;
    return Status::kSuccess;
  };
  // This name has 37 characters and stays on one line. The next has 42, with spaces after 20 and
  // 38, and is broken at the first of them because the second comes too late.
  processorRecord.name = "Thirty-seven letters long-is-the-name";
  EXPECT_EQ(Line(BoardLine::kProcessorName), u"Thirty-seven letters long-is-the-name");
  processorRecord.name = "Thirty-eight letters long-is-this-name too";
  EXPECT_EQ(Line(BoardLine::kProcessorName), u"Thirty-eight letters\nlong-is-this-name too");
}

TEST_F(BoardInfoTest, BoardWithoutItsProtocolsStillShowsItsPages) {
  EnterSetup();
  EXPECT_EQ(Spelt(gui::FormatDimmLine(1)), u"<grey>DIMM_B1: <white>Reference 8192MB 2400MHz");
  EXPECT_EQ(gui::FormatDimmLine(2), u"N/A");
  EXPECT_EQ(gui::GetStorageLine(5), u"N/A");
  // The protocol stays but its call fails, which leaves the label with N/A. Once the protocol
  // itself is gone, further down, the label stands with nothing after it.
  LocateProtocol<efi::MemoryInfoProtocol>()->GetModule = [](uint8_t, efi::MemoryModuleRecord*)
                                                             EFIAPI { return Status::kNotFound; };
  EXPECT_EQ(Spelt(gui::FormatDimmLine(0)), u"<grey>DIMM_A1: <white>N/A");

  Remove<efi::MemoryInfoProtocol>();
  Remove<efi::BoardDataProtocol>();
  Remove<efi::CpuNameProtocol>();
  Remove<efi::HardwareMonitorProtocol>();
  Remove<efi::BoardRegisterProtocol>();
  Remove<efi::VoltageSensorProtocol>(efi::kDramVoltageGuid);
  EXPECT_EQ(Spelt(gui::FormatDimmLine(0)), u"<grey>DIMM_A1: <white>");
  // A single space and not a missing text, so the line still exists.
  EXPECT_EQ(Line(BoardLine::kProcessorName), u" ");
  OpenTab(u"Overclocking");
  // Gives the readouts on the page time to refresh with nothing left to read from. They must fall
  // back to zeros.
  Settle(5s);
  EXPECT_THAT(VisibleTexts(), testing::IsSupersetOf({u"0 MHz", u"0x", u"0.000 V"}));
  FocusRow(u"DRAM Voltage");
  EXPECT_EQ(FocusedRow(), u"DRAM Voltage | 0.000V | Auto");
  Open(u"DRAM Timing Control");
  // Without the board register no processor kind is known, so the row has no channel columns.
  EXPECT_EQ(RowText(u"CAS Latency"), u"CAS Latency | Auto");
}

TEST_F(BoardInfoTest, TuningProfileSetsItsSettingsAndBecomesManualWhenTheyAreChanged) {
  InOneBoot([&] {
    EnterSetup();
    gui::DetectTuningOverride();
    gui::SetSystemTuningProfile(TuningProfile::kNormal);
    // The normal profile is already in force, so choosing it changes nothing that would need a
    // reset.
    EXPECT_FALSE(engine::State().resetNeeded);
    gui::SetSystemTuningProfile(TuningProfile::kOverclocked);
    EXPECT_TRUE(engine::State().resetNeeded);
    gui::DetectTuningOverride();
    SaveAndReset();
  });
  InOneBoot([&] {
    EnterSetup();
    EXPECT_THAT(ScreenText(), HasText(u"39x"));
    gui::DetectTuningOverride();
    // The profile is found again from the settings stored in the boot before.
    EXPECT_EQ(*gui::GetSystemTuningProfile(), TuningProfile::kOverclocked);
    OpenTab(u"Overclocking");
    Open(u"Power Saving Mode");
    gui::DetectTuningOverride();
    // One setting changed by hand is enough to leave the profile.
    EXPECT_EQ(*gui::GetSystemTuningProfile(), TuningProfile::kManual);

    Press(Key::kF5);
    PressButton(u"Ok");
    gui::DetectTuningOverride();
    // With the defaults back, the detection gives the normal profile again without anyone choosing
    // it.
    EXPECT_EQ(*gui::GetSystemTuningProfile(), TuningProfile::kNormal);
  });
}

class ReadoutTest : public SetupTest {
 protected:
  void EnterSetupWithProcessor(uint8_t kind) {
    processorKind = kind;
    EnterSetup();
    // Replaced after setup has started, since the protocol must exist by then. The function reads
    // the global on every call, so a test can change the kind later.
    LocateProtocol<efi::BoardRegisterProtocol>()->Read = [](efi::BoardRegisterProtocol*, uint16_t, uint8_t* value)
                                                             EFIAPI {
                                                               // The top bit is a flag, and no part of the kind.
                                                               *value = 0x80 | processorKind;
                                                               return Status::kSuccess;
                                                             };
  }

  void ConnectManagementNetwork() {
    // Models an index and data pair: the code writes an address at 0xB8 and reads the answer at
    // 0xBC. Other reads return nothing here and get the plain memory. An address that is not in
    // the map answers 0.
    chipset.memory.onRead = [this](uint64_t address) -> std::optional<uint64_t> {
      if (address != efi::kHostBridgeRegisters + 0xBC) return std::nullopt;
      return network[chipset.memory[efi::kHostBridgeRegisters + 0xB8]];
    };
  }

  static Text BothChannels(efi::StringId key) {
    // A key counts here only if it is reported as kChannelB, and then it is formatted for both
    // channels.
    if (gui::IsLiveReadoutKey(key) != LiveReadoutKind::kChannelB) return u"<none>";
    return gui::FormatLiveReadout(key, LiveReadoutKind::kChannelA) + u"|" +
           gui::FormatLiveReadout(key, LiveReadoutKind::kChannelB);
  }

  // Two blocks lie 0x100000 apart. In the second pair of entries the low byte is the CAS latency
  // and the next one the RAS active time: 0x2710 holds 16 and 39, 0x2A12 holds 18 and 42.
  std::map<uint64_t, uint64_t> network{{0x50200, 0x24}, {0x150200, 0x24}, {0x50204, 0x2710}, {0x150204, 0x2A12}};
};

TEST_F(ReadoutTest, TimingsShowForEachChannelAndFollowTheRegisters) {
  EnterSetupWithProcessor(3);
  ConnectManagementNetwork();
  OpenTab(u"Overclocking");
  Open(u"DRAM Timing Control");
  Settle();
  Screenshot("dram_timings");
  EXPECT_EQ(RowText(u"CAS Latency"), u"CAS Latency |    16 |    18 | Auto");
  EXPECT_EQ(RowText(u"RAS Active Time"), u"RAS Active Time |    39 |    42 | Auto");

  // Only the low byte changes, from 16 to 20, and only in one block, so the other channel must
  // keep its 18.
  network[0x50204] = 0x2714;
  Settle(3s);
  EXPECT_EQ(RowText(u"CAS Latency"), u"CAS Latency |    20 |    18 | Auto");
}

TEST_F(ReadoutTest, ProcessorKindDecidesWhichBlockIsWhichChannel) {
  EnterSetupWithProcessor(0);
  ConnectManagementNetwork();
  // This value makes the second block give no timing. The 16 of the first block then stands alone,
  // and the side it appears on shows which channel that block is taken for.
  network[0x150200] = 0x80;
  const std::pair<uint8_t, TextView> cases[] = {{0, u"<none>"}, {2, u"|   16"}, {3, u"   16|"},
                                                {4, u"   16|"}, {5, u"|   16"}, {6, u"<none>"}};
  for (const auto& [kind, text] : cases) {
    processorKind = kind;
    EXPECT_EQ(BothChannels(2007), text) << int{kind};
    EXPECT_EQ(BothChannels(2009), u"<none>");
  }
}

TEST_F(ReadoutTest, ControllerInConfigurationSpaceIsSwitchedBetweenItsChannels) {
  using efi::kDramRegisters;
  EnterSetupWithProcessor(1);
  // A reference to the memory cell itself, so the hook below sees which channel the code has
  // selected at the moment of each read.
  const uint64_t& select = chipset.memory[efi::kAddressMapRegisters + 0x10C] = 0xF6;
  bool windowAnswers = true;
  chipset.memory.onRead = [&](uint64_t address) -> std::optional<uint64_t> {
    // The same address answers for either channel: 16 while 0xF0 is selected, 18 while 0xF1 is.
    // Reading without switching first gives 0.
    if (address == kDramRegisters + 0x200) return select == 0xF1 ? 18 : select == 0xF0 ? 16 : 0;
    // The top bit says that the answer is ready. The value read at 0x9C then depends on the
    // command last written to 0x98.
    if (address == kDramRegisters + 0x98) return windowAnswers ? 0x80000000 : 0;
    if (address == kDramRegisters + 0x9C) return chipset.memory[kDramRegisters + 0x98] == 0x10041 ? 0x80 | 49 : 2;
    return std::nullopt;
  };
  chipset.memory[kDramRegisters + 0x94] = 1 << 20;
  // These two registers hold both channels in one word, the first in the lower part: 312 and 350
  // in halves, 5 and 7 in bytes.
  chipset.memory[kDramRegisters + 0x2A0] = 350 << 16 | 312;
  chipset.memory[kDramRegisters + 0x228] = 7 << 8 | 5;

  EXPECT_EQ(BothChannels(2007), u"   16|   18");
  EXPECT_EQ(BothChannels(2053), u"    2|    2");
  EXPECT_EQ(BothChannels(2019), u"  312|  350");
  EXPECT_EQ(BothChannels(2177), u"    5|    7");
  EXPECT_EQ(BothChannels(2059), u" 53.3| 53.3");
  EXPECT_EQ(BothChannels(2055), u"    0|    0");
  EXPECT_EQ(gui::FormatLiveReadout(2007, LiveReadoutKind::kChannelC), u"");
  EXPECT_EQ(gui::FormatLiveReadout(2007, LiveReadoutKind::kPlaceholder), u"  0");
  // From here the ready bit never comes. The wait has to end by itself, and the texts come out
  // empty instead of showing an old value.
  windowAnswers = false;
  EXPECT_EQ(BothChannels(2059), u"|");
}

TEST_F(ReadoutTest, VoltageShowsBesideItsQuestion) {
  EnterSetup();
  // Only the core sensor is replaced, so the DRAM row shows that each question reads its own: 1050
  // mV here and 1.200 V there.
  LocateProtocol<efi::VoltageSensorProtocol>(efi::kCoreVoltageGuid)->GetVoltage = [](uint64_t* millivolts) EFIAPI {
    *millivolts = 1050;
    return Status::kSuccess;
  };
  OpenTab(u"Overclocking");
  FocusRow(u"DRAM Voltage");
  Settle();
  Screenshot("voltages");
  EXPECT_EQ(RowText(u"CPU Core Voltage"), u"CPU Core Voltage | 1.050V | Auto");
  EXPECT_EQ(FocusedRow(), u"DRAM Voltage | 1.200V | Auto");
  // Both are among the favourites that a first run seeds.
  OpenTab(u"My Favorite");
  EXPECT_EQ(RowText(u"CPU Core Voltage"), u"CPU Core Voltage | 1.050V | Auto");
  EXPECT_EQ(RowText(u"DRAM Voltage"), u"DRAM Voltage | 1.200V | Auto");
}

}  // namespace
}  // namespace zorv::test
