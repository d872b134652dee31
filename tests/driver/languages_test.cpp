// Every page and dialog, in every language and at both screen heights: each text is whole, stands clear of the others,
// and has a glyph for each of its characters.
#include "engine/hii/languages.h"

#include <cstring>
#include <set>

#include "base/protocols.h"
#include "board/drivers/setup/factory_settings.h"
#include "engine/forms/database.h"
#include "engine/hii/strings.h"
#include "gfx/text/glyph.h"
#include "gui/controls/containers/tree_node_container.h"
#include "gui/framework/images/fonts.h"
#include "gui/framework/input/focus_group.h"
#include "gui/pages/advanced/advanced_mode.h"
#include "gui/pages/advanced/form_ids.h"
#include "gui/pages/boot/boot_menu_popup.h"
#include "gui/pages/boot/boot_pages.h"
#include "gui/pages/boot/front_page.h"
#include "gui/pages/dialogs/confirm_popup.h"
#include "gui/pages/dialogs/edit_box_popup.h"
#include "sim/storage/drives.h"
#include "sim/update/flash_chip.h"
#include "strings/advanced_mode.h"
#include "strings/common.h"
#include "strings/dialogs.h"
#include "strings/fan.h"
#include "strings/favorites.h"
#include "strings/internet_update.h"
#include "strings/post.h"
#include "strings/profiles.h"
#include "strings/qx_flash.h"
#include "strings/qx_mode.h"
#include "strings/text_screen.h"
#include "tests/support/gui/setup_test.h"
#include "tests/support/update/firmware_image.h"
#include "themes/palette.h"
#include "uefi/board/post_screen.h"

namespace zorv::test {
namespace {

using engine::EngineText;

// With two screen heights these nine tags give 18 runs of each test in a suite.
constexpr const char* kLanguages[] = {"en-US", "fr-FR", "zh-cht", "chs", "ja-JP", "de-DE", "es-ES", "ru-RU", "ko-KR"};
constexpr efi::FormId kSecurityForm = 10040, kToolForm = 10017, kExitForm = 10018;
constexpr size_t kNetworkFirmwareByte = 441;
constexpr uint8_t kUefiOnly = 6;

// The parameter is a pair of language tag and screen height in pixels. A test opens its screens
// one after another and calls Check on each, and since Check and Visit report without stopping,
// one run lists the faults of many screens.
class LanguagesTest : public SetupTest, public testing::WithParamInterface<std::tuple<const char*, int>> {
 protected:
  // Screen mode, language and the other settings all have to be in place before EnterSetup, which
  // starts setup with them.
  void SetUp() override {
    const auto [language, height] = GetParam();
    display.SetModes({{1024, static_cast<uint32_t>(height)}});
    // The length includes the closing NUL, so "en-US" is stored as 6 bytes.
    variables.Put({u"PlatformLang", efi::kGlobalVariableGuid},
                  {reinterpret_cast<const uint8_t*>(language), std::strlen(language) + 1});
    variables.Put({u"NetworkStackVar", "D1405D16-7AFC-4695-BB12-41459D3695A2"_guid}, Bytes{1, 0, 0, 0, 0, 0, 0, 0});
    PresetSetupByte(kNetworkFirmwareByte, kUefiOnly);
    EnterSetup();
    // Proves that the language took effect: the label must read "Cancel" in English and something
    // else in the other eight. A silent fall back to English fails here, and a fatal failure in
    // SetUp keeps the test body from running.
    ASSERT_EQ(EngineText(str::kCancel) == u"Cancel", std::string_view{language} == "en-US");
  }

  // A fault is told once, though it may stay on the screen.
  void Check(const std::string& screen = {}) {
    // The set holds the text alone, not the fault. A text told as clipped is therefore not told
    // again as overlapping, so a second fault may come to light only once the first is gone.
    const auto tell = [&](const char* fault, const Text& text) {
      if (told_.insert(text).second) ADD_FAILURE() << fault << ": " << ToUtf8(text);
    };
    for (const ShownText& shown : ShownTexts()) {
      if (shown.clipped) tell("clipped", shown.text);
      if (std::ranges::any_of(shown.text, LacksGlyph)) tell("missing glyph", shown.text);
    }
    for (const Text& pair : OverlappingTexts()) tell("overlapping", pair);
    const auto [language, height] = GetParam();
    // A call without a name checks but takes no picture. With one, German at 600 lines gives
    // "de-DE_600_fan" for the screen "fan".
    if (!screen.empty()) Screenshot(std::string{language} + "_" + std::to_string(height) + "_" + screen);
  }

  // Checks what `open` brings up, and leaves it with Escape.
  void Visit(const std::string& screen, const std::function<void()>& open) {
    // The text is read before `open` runs, since a key or click that does nothing would otherwise
    // pass by checking the old screen a second time.
    const Text before = ScreenText();
    open();
    Settle();
    EXPECT_NE(ScreenText(), before) << screen << " did not open";
    Check(screen);
    Press(Key::kEscape);
  }
  void Visit(const std::string& screen, Key key) {
    Visit(screen, [&] { Press(key); });
  }

  // Looks the label up in the language under test, so one string id serves all the runs.
  void Click(efi::StringId label) { mouse.Click(TextView{EngineText(label)}); }

  void ShowForm(engine::PageNumber number) {
    FromAnotherDriver([=] { gui::GetAdvancedMode().ShowAdvancedModeTab(number); });
  }

  // Presses Down until the focus stays where it is.
  void ForEachRow(const std::function<void()>& visit) {
    // The exchange stores the present focus and yields the previous one, so the loop ends after
    // the first Down that moves nothing. The null start lets the first row be visited, and with no
    // focus at all there is no visit. It relies on the focus stopping at the last row instead of
    // wrapping round, and on `visit` leaving the focus on its row.
    for (const gui::CView* last = nullptr; std::exchange(last, Focused()) != Focused(); Press(Key::kDown)) {
      Settle(60ms);
      visit();
    }
  }

  static const gui::CView* Focused() { return gui::GetFocusGroup().active(); }

 private:
  // Judges every text by the body-size font, whatever size it is shown in.
  static bool LacksGlyph(char16_t character) {
    return gui::GetFont(gui::palette::kSizeBody).GlyphFor(character).missing();
  }

  // GoogleTest makes a new fixture for each test and parameter, so a text can be told again in
  // another test, language or height.
  std::set<Text> told_;
};

TEST_P(LanguagesTest, FormsWithTheirHelpAndOptions) {
  // Walks a copy of the list, so that a change to the database's pages while a form is shown
  // cannot upset the loop.
  for (const engine::PagePtr& page : std::vector{engine::Database().pages}) {
    if (!gui::IsShowablePage(*page)) continue;
    ShowForm(page->number);
    Check("form" + std::to_string(page->formId));
    ForEachRow([&] {
      Check();
      // An option row has further texts in its list, which Enter opens. Escape closes it again, so
      // that the next Down moves between rows and not inside the list.
      if (gui::ControlOf(Focused())->valueType() == gui::ValueTypeCode::kOption) {
        Press(Key::kEnter);
        Check();
        Press(Key::kEscape);
      }
    });
  }
}

// Each Visit closes what it opened, so the next one starts from the same screen. A dialog that
// outlived its Escape would take the keys and clicks meant for those after it.
TEST_P(LanguagesTest, Dialogs) {
  Visit("help", Key::kF1);
  Visit("previous", Key::kF2);
  Visit("defaults", Key::kF5);
  Visit("save", Key::kF10);
  Visit("capture", Key::kF12);
  // The first Escape opens the question whether to quit, and the one at the end of Visit dismisses
  // it.
  Visit("quit", Key::kEscape);
  Visit("modified", [&] { Click(str::kLastModifiedButton); });
  // The clock is found by the time it shows, so the simulated clock must still read 08:30 here.
  Visit("clock", [&] { mouse.Click(u"08:30"); });
  Visit("languages", [&] { Click(engine::kLanguageNameId); });
  Visit("notice", [&] { FromAnotherDriver([] { gui::ShowNotice(str::kWarning, str::kSecureBootNotice); }); });
  Visit("edit", [&] { FromAnotherDriver([] { gui::RunEditBox(str::kEditBoxTitle, str::kEditBoxPrompt, u"", 8); }); });
  Visit("select_box_greyed", [&] {
    // Another driver's boot menu, with one device that cannot be started now.
    FromAnotherDriver([] {
      // Menu items carry string ids and not text, so the device names first have to be added to
      // the engine's strings, for all languages.
      const auto add = [](TextView text) { return engine::AddHiiStringAllLanguages(engine::kEngineStrings, text); };
      efi::PopupMenuItem items[] = {
          {.text = add(u"UEFI: KESTA Flash Disk 3.0 PMAP, Partition 1"), .kind = efi::MenuItemKind::kDisabled},
          {.text = add(u"UEFI OS Boot Manager (P1: KESTA NVMe SSD 512GB, Partition 2)")},
          {.text = str::kEnterSetup}};
      uint16_t index = 0;
      IgnoreError(LocateProtocol<efi::PostScreenProtocol>()->DisplayPopupMenu(
          nullptr, str::kSelectBootDevice, str::kBootMenuHelp, items, std::size(items), &index));
    });
  });

  // The password is reached by position, one Down from where the form puts the focus. Another
  // order of rows in that form would open something else.
  ShowForm(gui::FindEnginePage(kSecurityForm)->number);
  Press(Key::kDown);
  Visit("password", Key::kEnter);

  // Resting the pointer on the label is enough to bring the panel up, so there is no click. Moving
  // to the corner takes the pointer off it before the next form.
  mouse.MoveTo(TextView{EngineText(str::kSearchOnFaq)});
  Check("faq");
  mouse.MoveTo({0, 0});

  ShowForm(gui::FindEnginePage(kExitForm)->number);
  // Every row of this form has to open something on Enter, or Visit reports it. The empty name
  // leaves out the pictures.
  ForEachRow([&] { Visit({}, Key::kEnter); });
}

TEST_P(LanguagesTest, FavoritesEditor) {
  Press(Key::kF3);
  Check("favorites");
  for (const engine::PagePtr& page : engine::Database().pages) {
    // Pages without a tab have nothing to click, and the favorites tab is left out of its own
    // editor.
    if (!gui::IsTabPage(*page) || page->formId == gui::kMyFavoriteTabForm) continue;
    for (const ShownText& shown : ShownTexts()) {
      // A tab's title may also stand elsewhere on the page, so only a text that begins in the
      // leftmost 100 pixels counts: one at 40 is clicked, one at 400 is not.
      if (shown.area.left < 100 && shown.text == engine::HiiText(page->handle, page->title)) mouse.Click(shown.area);
    }
    ForEachRow([&] {
      // Expanded before the check and before the next Down, so that the rows under the node are
      // shown and can take the focus in their turn.
      if (auto* node = gui::DelegateAs<gui::CTreeNodeContainer>(Focused())) node->Expand();
      Check();
    });
  }
}

TEST_P(LanguagesTest, QxModeAndTheBootPages) {
  Press(Key::kF7);
  Settle(3s);
  Check("qx_mode");
  for (const efi::StringId profile : {str::kProfileNormal, str::kProfileOptimal, str::kProfilePowerSaving}) {
    PressButton(EngineText(profile));
    Check();
  }
  Visit("boot_menu", [&] { FromAnotherDriver(gui::ShowBootMenuPopup); });

  FromAnotherDriver(gui::ShowFrontPage);
  Check("front_page");
  FromAnotherDriver(gui::ShowBootPriorityPage);
  Check("boot_priority");
  FromAnotherDriver(gui::ShowBootDevicePage);
  Check("boot_devices");
}

TEST_P(LanguagesTest, FanControl) {
  Press(Key::kF6);
  Check("fan");
  Click(str::kFanManual);
  for (const Key key : {Key::kUp, Key::kEnter, Key::kUp, Key::kEnter}) {
    Press(key);
    Check("fan_manual");
  }
  Click(str::kChassisFan);
  Click(str::kFanManual);
  Check("fan_chassis");
}

TEST_P(LanguagesTest, ProfilesAndFirmwareUpdate) {
  // The stick goes in before the tools are opened, so that they find it there.
  sim::The<sim::Drives>().AddUsbStick().files.Put(u"\\NEW.CAP", Bytes(16));
  ShowForm(gui::FindEnginePage(kToolForm)->number);
  Press(Key::kDown, Key::kEnter);
  Settle();
  Check("profiles");
  Visit("profile_name", Key::kF2);
  // Escape and Enter leave the profiles, Up returns to the row above the one opened earlier, and
  // Enter starts the updater.
  Press(Key::kEscape, Key::kEnter, Key::kUp, Key::kEnter);
  Settle();
  Check("update_method");
  Click(str::kViaInternet);
  Click(str::kNext);
  Check("connection");
  // These two types lead to a further panel. Back returns to the list of types, where the next one
  // can be clicked.
  for (const efi::StringId type : {str::kConnectionPppoe, str::kConnectionFixedIp}) {
    Click(type);
    Click(str::kNext);
    Check("connection" + std::to_string(type));
    Click(str::kPanelBack);
  }
  Press(Key::kEscape);
  // Makes sure that Escape led back to the updater's own screen, so that the picture "update"
  // shows what its name says.
  EXPECT_THAT(ScreenText(), HasText(EngineText(str::kUpdaterKeys)));
  Check("update");
}

// With a flash chip that holds the running release and the factory's settings, so that the tools can refuse a file.
class ToolLanguagesTest : public LanguagesTest {
 protected:
  // This is done in the constructor because GoogleTest calls SetUp, which enters setup, only
  // afterwards. By then the chip must hold the release and the factory settings.
  ToolLanguagesTest() {
    EnableFlashing();
    CopyBytes(sim::The<sim::FlashChip>().contents(), FlashImage({.version = settings::kVersion}));
    EXPECT_OK(board::StoreFactorySettings());
  }

  // Refers to the stick's files in the simulated drives. As a member's initializer it runs before
  // the constructor's body, so the stick too is present before setup starts.
  sim::FileSystem& stick = sim::The<sim::Drives>().AddUsbStick().files;
};

// Goes through three refusals in one session: a profile whose checksum is right but whose fan
// settings are not acceptable, an update file with an older release, and a connection that fails.
// Each part starts from the screen where the one before it ended, so the key presses cannot be
// reordered.
TEST_P(ToolLanguagesTest, RefusedProfileAndOlderRelease) {
  ShowForm(gui::FindEnginePage(kToolForm)->number);
  Press(Key::kDown, Key::kEnter);
  Settle();
  // Saves a real profile through the screen, which gives the test a well-formed fans.CMO to alter.
  Press(Key::kF2);
  Type(u"fans");
  Press(Key::kEnter, Key::kEnter);
  // Both fans on their manual curves with every duty at 0: a profile that would stop them. The fan settings come last,
  // before the checksum; the chassis fan's start at kChassis.
  constexpr size_t kFanSettingsSize = 40, kChassis = 18;
  const std::pair<size_t, Bytes> stalling[] = {{0, {3, 3}},
                                               {6, {0}},
                                               {9, {0, 0}},
                                               {13, {0, 0}},
                                               {kChassis, {2, 3}},
                                               {kChassis + 6, {0}},
                                               {kChassis + 9, {0, 0}},
                                               {kChassis + 13, {0, 0}}};
  Bytes profile = *stick.Get(u"fans.CMO");
  // Counted from the end of the file: in a profile of 1000 bytes the fan settings start at 1000 -
  // 4 - 40 = 956, and the chassis fan's part at 974.
  const size_t fans = profile.size() - sizeof(uint32_t) - kFanSettingsSize;
  for (const auto& [offset, value] : stalling) CopyBytes(Clip(MutableByteSpan{profile}, fans + offset), value);
  uint32_t crc = 0;
  // The checksum covers all but its own last four bytes and must be made anew after the change.
  // With the old one the file would be refused as damaged, which the expectation below rules out.
  EXPECT_OK(Boot().CalculateCrc32(profile.data(), profile.size() - sizeof crc, &crc));
  CopyBytes(Clip(MutableByteSpan{profile}, profile.size() - sizeof crc), BytesOf(crc));
  stick.Put(u"fans.CMO", profile);
  Press(Key::kEnter, Key::kEnter);
  Settle();
  EXPECT_THAT(ScreenText(),
              AllOf(HasText(EngineText(str::kProfileNotLoaded)), Not(HasText(EngineText(str::kProfileDamaged)))));
  Check("profile_refused");
  Press(Key::kEnter, Key::kEscape, Key::kEnter);

  stick.Put(u"old.CAP", UpdateFile(FlashImage({.version = "4800", .date = "01/10/2019"})));
  Press(Key::kUp, Key::kEnter);
  Settle();
  Press(Key::kEnter, Key::kEnter, Key::kEnter);
  Settle();
  Check("update_files");
  Press(Key::kEnter, Key::kEnter);
  Settle();
  EXPECT_THAT(ScreenText(), HasText(EngineText(str::kOlderImage)));
  Check("update_older");
  Press(Key::kEscape);

  // With no network to be had, as when the concentrator ends the link under the newest file's panel.
  Click(str::kInternetOffline);
  Click(str::kConnectionDhcp);
  Click(str::kNext);
  // The wait ends with the message or after 30 seconds, so the expectation after it is what tells
  // the two apart.
  processor.RunUntil([] { return ScreenText().find(EngineText(str::kCheckNetworkConnection)) != Text::npos; }, 30s);
  EXPECT_THAT(ScreenText(), HasText(EngineText(str::kCheckNetworkConnection)));
  Check("connection_failed");
}

// GoogleTest allows only letters, digits and underscores in a name, so the hyphen is dropped:
// {"en-US", 768} becomes "enUS_768".
std::string ScreenName(const testing::TestParamInfo<std::tuple<const char*, int>>& each) {
  std::string name = std::get<0>(each.param) + ("_" + std::to_string(std::get<1>(each.param)));
  std::erase(name, '-');
  return name;
}

INSTANTIATE_TEST_SUITE_P(All, LanguagesTest, testing::Combine(testing::ValuesIn(kLanguages), testing::Values(768, 600)),
                         ScreenName);
// The derived fixture is a suite of its own, and its test would not run under the instantiation
// above.
INSTANTIATE_TEST_SUITE_P(All, ToolLanguagesTest,
                         testing::Combine(testing::ValuesIn(kLanguages), testing::Values(768, 600)), ScreenName);

}  // namespace
}  // namespace zorv::test
