#include <set>

#include "base/protocols.h"
#include "board/drivers/drivers.h"
#include "board/setup_form.h"
#include "driver/entry.h"
#include "engine/forms/database.h"
#include "engine/hii/strings.h"
#include "engine/hii/variable_stores.h"
#include "engine/lifecycle.h"
#include "engine/questions/callbacks.h"
#include "engine/questions/conditions.h"
#include "engine/questions/questions.h"
#include "engine/questions/special_controls.h"
#include "engine/state.h"
#include "engine/variables/cache.h"
#include "engine/variables/defaults.h"
#include "engine/variables/save.h"
#include "sim/hii/firmware_volume.h"
#include "tests/support/core/machine_test.h"
#include "uefi/board/board_data.h"
#include "uefi/board/hardware_monitor.h"

namespace zorv::test {
namespace {

using namespace engine;
using namespace board::setup_form;

class SetupFormsTest : public MachineTest {
 protected:
  void Open() {
    board::StartDrivers();
    sim::The<sim::FirmwareVolume>().LoadSetupImage();
    ASSERT_OK(driver::DriverEntry(machine.imageHandle(), machine.systemTable()));
    ASSERT_OK(OpenFormSets());
  }

  static Text Prompt(const ControlRecord& control) { return HiiText(control.handle, control.prompt); }

  static const ControlRecord& Row(TextView prompt) {
    for (const ControlPtr& control : Database().AllControls()) {
      if (Prompt(*control) == prompt) return *control;
    }
    sim::Fatal("no row has the prompt " + ToUtf8(prompt));
  }

  static std::vector<Text> Options(TextView prompt) {
    const OptionList list = GetQuestionOptions(Row(prompt));
    std::vector<Text> texts;
    for (const Option& option : list.options) texts.push_back(HiiText(list.handle, option.text));
    return texts;
  }
};

TEST_F(SetupFormsTest, TheSetupDataHoldsTheTabsAndKeysThatTellRowsApart) {
  Open();
  EXPECT_EQ(ReadEditNumber<uint64_t>(slot::kDynamicPageCount), 0) << "nothing was parsed at run time";
  const PagePtr root = Database().FindPageByFormSet(kMainFormSetGuid, kRootForm);
  ASSERT_EQ(root->number, 1);
  EXPECT_EQ(Database().FormSetOf(*root), (GuidRecord{kMainFormSetGuid, 1, 0}));

  std::vector<efi::FormId> tabs;
  for (const PagePtr& page : std::span{Database().pages}.subspan(2)) {
    if (page->parent <= root->number) tabs.push_back(page->formId);
    std::set<std::pair<uint16_t, uint16_t>> keys;
    for (const ControlPtr& control : page->controls) keys.emplace(control->keyA, control->keyB);
    EXPECT_THAT(keys, SizeIs(page->controls.size())) << page->formId;
  }
  EXPECT_THAT(tabs, ElementsAre(10003, 10004, 10009, 10010, 10013, 10015, 10017, 10018));
}

TEST_F(SetupFormsTest, EveryTemplateCountsWithTheEnginesOwnVariable) {
  Open();
  std::vector<std::tuple<SpecialKind, Text, VariableIndex>> templates;
  for (const ControlPtr& control : Database().AllControls()) {
    const auto special = GetConditionCompareValue(*control);
    if (!special || !special->isTemplate()) continue;
    EXPECT_LT(special->variable, 55);
    templates.emplace_back(special->record->kind, Database().variables[special->variable].name, control->variable);
  }
  EXPECT_THAT(templates, testing::UnorderedElementsAreArray(decltype(templates){
                             {SpecialKind::kLanguage, u"PlatformLangCodes", slot::kLanguage},
                             {SpecialKind::kHddSecurity, u"IDESecDev", kNoVariable},
                             {SpecialKind::kDynamicPage, u"DynamicPageCount", kNoVariable},
                             {SpecialKind::kDriverHealth, u"HealthDriverCount", kNoVariable},
                             {SpecialKind::kDriverHealthController, u"DrvHealthCtrlCnt", kNoVariable},
                             {SpecialKind::kBootOption, u"BootManager", slot::kBootOrder},
                             {SpecialKind::kBootOption, u"BootNowCount", kNoVariable},
                             {SpecialKind::kDriverOption, u"DriverManager", slot::kDriverOrder},
                             {SpecialKind::kLegacyGroup, u"LegacyDev", kNoVariable},
                             {SpecialKind::kLegacyGroup, u"LegacyGroup", slot::kLegacyDevOrder},
                         }));
  EXPECT_EQ(GetConditionCompareValue(Row(u"Load Optimized Defaults"))->record->kind, SpecialKind::kMenuAction);
  EXPECT_EQ(Row(u"Administrator Password").variable, slot::kPasswords);
  EXPECT_EQ(Row(u"POST Delay Time").variable, slot::kPostTimeout);
}

TEST_F(SetupFormsTest, ANewBoardHoldsItsDefaultsAndAUsedOneKeepsItsSettings) {
  InOneBoot([&] {
    Open();
    EXPECT_EQ(variables.ValueOf(u"Setup").at(448), 1) << "QxMode";
    EXPECT_EQ(variables.ValueOf(u"QELVSKSetup").at(80), 1) << "the logo";
    for (const TextView prompt : {u"Fast Boot", u"CPU Fan Control", u"Memory Frequency"}) {
      const VariableIndex index = Row(prompt).variable;
      const Bytes factory = ToBytes(EditCache()[index]);
      for (const ControlPtr& control : Database().AllControls()) {
        if (control->variable == index) EXPECT_OK(WriteQuestionNumber(*control, 0x55));
      }
      LoadDefaults(Defaults().standard);
      EXPECT_EQ(ToBytes(EditCache()[index]), factory) << ToUtf8(prompt);
    }

    EXPECT_OK(ChangeQuestionNumber(Row(u"Setup Mode"), 0));
    EXPECT_OK(ChangeQuestionNumber(Row(u"Memory Frequency"), 2933));
    ASSERT_TRUE(SaveChanges());
  });
  Open();
  EXPECT_EQ(ReadQuestionNumber(Row(u"Setup Mode")), 0);
  EXPECT_EQ(ReadQuestionNumber(Row(u"Memory Frequency")), 2933);
}

TEST_F(SetupFormsTest, TheUserPasswordCanChangeNothingButItselfAndTheLanguage) {
  variables.Put(kSystemAccessStore.variable, Bytes{1}, efi::kVariableBootService);
  Open();
  engine::State().accessLevel = AccessLevel::kUser;
  std::vector<Text> editable;
  for (const ControlPtr& control : Database().AllControls()) {
    if (!control->question.IsQuestion() || control->isSubmenu() || control->readOnly) continue;
    if (EvaluateControlCondition(*control) == ControlCondition::kNone) editable.push_back(Prompt(*control));
  }
  EXPECT_THAT(editable, ElementsAre(u"System Language", u"User Password"));
  EXPECT_EQ(EvaluateControlCondition(Row(u"RE Direr 3 Utility")), ControlCondition::kGrayOut);
}

TEST_F(SetupFormsTest, AReadingFollowsItsSensor) {
  static int32_t tenths = 415;
  efi::HardwareMonitorProtocol monitor{[](efi::SensorId) EFIAPI { return tenths; },
                                       [](efi::SensorId) EFIAPI { return 12096; },
                                       [](efi::SensorId) EFIAPI { return 0; }};
  ASSERT_OK(InstallProtocol(monitor));
  Open();
  EXPECT_THAT(Options(u"CPU Temperature"), ElementsAre(u"41 °C", u"Ignore"));
  EXPECT_THAT(Options(u"+12 V"), Contains(u"12.096 V"));
  EXPECT_THAT(Options(u"CPU Fan Speed"), Contains(u"N/A"));

  tenths = 630;
  EXPECT_OK(QuestionValueChanged(Row(u"CPU Temperature")));
  EXPECT_THAT(Options(u"CPU Temperature"), Contains(u"63 °C"));
}

TEST_F(SetupFormsTest, StoredTuningPastItsQuestionsIsClampedAtPowerOn) {
  Bytes tuning = ToBytes(board::setup_form::kTuningStore.defaults);
  tuning[2] = 1;                                                         // Manual ratio
  tuning[3] = 120;                                                       // of 8 to 63
  CopyBytes(Clip(MutableByteSpan{tuning}, 0), BytesOf(uint16_t{2500}));  // No option of the memory frequency
  variables.Put(board::setup_form::kTuningStore.variable, tuning);
  board::StartDrivers();
  const auto* data = LocateProtocol<efi::BoardDataProtocol>();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->processorMhz, 6300u);
  EXPECT_EQ(data->memoryMhz, 2400u) << "Auto, the default";
}

TEST_F(SetupFormsTest, TimingsThatContradictEachOtherGoBackToAutoInOneStroke) {
  Open();
  const std::vector<ControlPtr>& rows = Database().pages[Row(u"RAS Active Time").page]->controls;
  const ControlRecord& check = **std::find_if(
      rows.begin(), rows.end(), [](const ControlPtr& row) { return row->type == ControlType::kInconsistent; });
  for (const auto& [prompt, value] : std::map<Text, int>{
           {u"CAS Latency", 20}, {u"RAS to CAS Delay", 20}, {u"RAS Active Time", 39}, {u"DRAM Voltage", 1350}}) {
    EXPECT_OK(ChangeQuestionNumber(Row(prompt), value));
  }
  EXPECT_EQ(EvaluateControlCondition(check), ControlCondition::kInconsistent);

  EXPECT_OK(QuestionValueChanged(Row(u"Set All Timings to Auto")));
  EXPECT_EQ(EvaluateControlCondition(check), ControlCondition::kNone);
  EXPECT_EQ(ReadQuestionNumber(Row(u"CAS Latency")), 0);
  EXPECT_EQ(ReadQuestionNumber(Row(u"DRAM Voltage")), 1350);
}

TEST_F(SetupFormsTest, AHookCanRefreshTheKeyStatusThroughTheBrowser) {
  Open();
  engine::State().driverCallbackActive = true;
  const VariableName& keys = kSecureKeysStore.variable;
  EXPECT_OK(AccessBrowserData(Bytes{0, 0, 0, 1, 0, 1}, keys.vendor, keys.name));
  EXPECT_EQ(ReadQuestionNumber(*FindQuestion(1, kPlatformKeyQuestion)), 1);
  EXPECT_EQ(AccessBrowserData(Bytes{1}, keys.vendor, u"Unknown"), Status::kNotFound);
}

}  // namespace
}  // namespace zorv::test
