#include "gui/pages/advanced/form_ids.h"
#include "gui/pages/dialogs/change_log.h"
#include "tests/support/gui/setup_test.h"

namespace zorv::test {
namespace {

constexpr VariableName kMyFav{u"MyFav", gui::kSetupToolsGuid};
const Bytes kLostQuestion{0x34, 0x12, 0x78, 0x56, 0x19, 0x27};
constexpr int kAreasTop = 80, kListLeft = 624, kListBottom = 480, kTreeLeft = 143;

class FavoritesTest : public SetupTest {
 protected:
  void OpenEditor() {
    Press(Key::kF3);
    Settle();
  }

  static std::vector<Text> TextsBetween(int left, int right, int bottom) {
    std::vector<Text> texts;
    for (const ShownText& shown : ShownTexts()) {
      const gui::Rect& area = shown.area;
      if (area.left >= left && area.left < right && area.top > kAreasTop && area.top < bottom)
        texts.push_back(shown.text);
    }
    return texts;
  }
  static std::vector<Text> Listed() { return TextsBetween(kListLeft, 1024, kListBottom); }
  static std::vector<Text> Tree() { return TextsBetween(kTreeLeft, kListLeft, 620); }

  void MoveTo(TextView text, Key key) {
    for (int i = 0; i < 40 && !FocusedText().starts_with(text); ++i) Press(key);
    ASSERT_TRUE(FocusedText().starts_with(text)) << ToUtf8(text) << " not reached in\n" << ToUtf8(ScreenText());
  }

  // From the tree, by keys alone.
  void PressEditorButton(TextView label) {
    MoveTo(u"Recover Default", Key::kTab);
    MoveTo(label, Key::kRight);
    Press(Key::kEnter);
  }
};

TEST_F(FavoritesTest, AnAddedQuestionIsEditedOnTheTabAndSaved) {
  variables.Put(kMyFav, kLostQuestion);
  InOneBoot([&] {
    EnterSetup();
    OpenTab(u"My Favorite");
    OpenEditor();
    EXPECT_THAT(Listed(), IsEmpty());
    MoveTo(u"Main", Key::kTab);
    MoveTo(u"Boot", Key::kDown);
    Press(Key::kEnter);
    EXPECT_EQ(FocusedText(), u"Fast Boot");
    EXPECT_THAT(ScreenText(), HasText(u"Starts sooner"));
    Press(Key::kEnter, Key::kEnter);
    EXPECT_THAT(Listed(), ElementsAre(u"Fast Boot"));
    EXPECT_THAT(variables.writes(), ElementsAre(u"CheckFavDelAll"));

    Press(Key::kEscape);
    Choose(u"Fast Boot", u"Enabled");
    const engine::ControlPtr control = gui::FindEnginePage(10015)->controls.front();
    const uint16_t expected[] = {0x1234, 0x5678, 10009, control->keyA, control->keyB, 10015};
    SaveAndReset();
    EXPECT_THAT(variables.ValueOf(u"MyFav"), ElementsAreArray(BytesOf(expected)));
    EXPECT_EQ(variables.Find(u"MyFav")->attributes, efi::kVariableNvBsRt);
  });
  EnterSetup();
  OpenTab(u"My Favorite");
  EXPECT_EQ(FocusedRow(), u"Fast Boot | Enabled");
}

TEST_F(FavoritesTest, AReadOnlyQuestionCanStillBeChosen) {
  variables.Put(kMyFav, kLostQuestion);
  EnterSetup();
  engine::ControlPtr& fastBoot = gui::FindEnginePage(10015)->controls.front();
  fastBoot = std::make_shared<engine::ControlRecord>(*fastBoot);
  fastBoot->readOnly = true;
  OpenEditor();
  MoveTo(u"Main", Key::kTab);
  MoveTo(u"Boot", Key::kDown);
  Press(Key::kEnter);
  EXPECT_EQ(FocusedText(), u"Fast Boot");
  Press(Key::kEnter, Key::kEnter);
  EXPECT_THAT(Listed(), ElementsAre(u"Fast Boot"));
}

TEST_F(FavoritesTest, DeleteAllLastsUntilTheDefaultsAreRecovered) {
  InOneBoot([&] {
    EnterSetup();
    SaveAndReset();
  });
  const Bytes defaults = variables.ValueOf(u"MyFav");
  EXPECT_EQ(defaults.size(), 16 * 6);
  InOneBoot([&] {
    EnterSetup();
    OpenEditor();
    PressEditorButton(u"Delete All");
    EXPECT_THAT(Listed(), IsEmpty());
    EXPECT_THAT(variables.ValueOf(u"CheckFavDelAll"), ElementsAre(1));
    Press(Key::kEscape);
    SaveAndReset();
  });
  EXPECT_EQ(variables.Find(u"MyFav"), nullptr);

  EnterSetup();
  OpenEditor();
  EXPECT_THAT(Listed(), IsEmpty());
  Press(Key::kEnter);
  PressEditorButton(u"Recover Default");
  Press(Key::kEnter);
  EXPECT_THAT(variables.ValueOf(u"CheckFavDelAll"), ElementsAre(0));
  mouse.Click(u"Exit (ESC)");
  SaveAndReset();
  EXPECT_EQ(variables.ValueOf(u"MyFav"), defaults);
}

TEST_F(FavoritesTest, RecordsOfQuestionsThatAreGoneSurviveDeleteAll) {
  Bytes stored;
  for (int i = 0; i < 300; ++i) stored.insert(stored.end(), kLostQuestion.begin(), kLostQuestion.end());
  Bytes broken = stored;
  broken.push_back(0xFF);
  variables.Put(kMyFav, broken);
  EnterSetup();
  OpenEditor();
  Press(Key::kEnter);
  mouse.Click(u"Delete All");
  Press(Key::kEscape);
  SaveAndReset();
  EXPECT_EQ(variables.ValueOf(u"MyFav"), stored);
}

TEST_F(FavoritesTest, AQuestionStoredTwiceHasALineForEachAndDeleteTakesOne) {
  InOneBoot([&] {
    EnterSetup();
    const engine::ControlPtr control = gui::FindEnginePage(10015)->controls.front();
    const uint16_t twice[] = {control->keyA, control->keyB, 10015, control->keyA, control->keyB, 10015};
    variables.Put(kMyFav, BytesOf(twice));
  });
  const Bytes twice = variables.ValueOf(u"MyFav");
  ASSERT_EQ(twice.size(), 12);
  const Bytes once(twice.begin(), twice.begin() + 6);

  EnterSetup();
  OpenTab(u"My Favorite");
  EXPECT_EQ(std::ranges::count(VisibleTexts(), u"Fast Boot"), 2);
  OpenEditor();
  EXPECT_THAT(Listed(), ElementsAre(u"Fast Boot", u"Fast Boot"));
  MoveTo(u"Fast Boot", Key::kTab);
  Press(Key::kDelete);
  EXPECT_THAT(Listed(), ElementsAre(u"Fast Boot"));
  Press(Key::kEscape);
  SaveAndReset();
  EXPECT_EQ(variables.ValueOf(u"MyFav"), once);
}

TEST_F(FavoritesTest, AListThatCannotBeReadIsNotOverwritten) {
  variables.Put(kMyFav, kLostQuestion);
  variables.beforeRead = [](TextView name) { return name == u"MyFav" ? Status::kDeviceError : Status::kSuccess; };
  EnterSetup();
  SaveAndReset();
  EXPECT_EQ(variables.ValueOf(u"MyFav"), kLostQuestion);
}

TEST_F(FavoritesTest, DeletePassesTheFocusOnAndF4GoesToTheQuestion) {
  EnterSetup();
  OpenEditor();
  MoveTo(u"Memory Frequency", Key::kTab);
  Press(Key::kDelete);
  EXPECT_THAT(Listed(), Not(Contains(u"Memory Frequency")));
  EXPECT_EQ(FocusedText(), u"CPU Ratio Control");
  MoveTo(u"POST Delay Time", Key::kDown);
  Press(Key::kF4);
  Settle();
  EXPECT_EQ(CurrentTab(), u"Boot");
  EXPECT_EQ(FocusedRow(), u"POST Delay Time | 10");

  OpenEditor();
  MoveTo(u"CPU Ratio Control", Key::kTab);
  Press(Key::kEnd);
  for (size_t left = Listed().size(); left > 0; --left) Press(Key::kDelete);
  EXPECT_THAT(Listed(), IsEmpty());
  EXPECT_EQ(FocusedText(), u"System Date");
}

TEST_F(FavoritesTest, TheTreeNestsSubPages) {
  EnterSetup();
  mouse.Click(u"MyFavorite(F3)");
  Settle();
  EXPECT_THAT(ScreenText(), HasText(u"How to operate"));
  EXPECT_THAT(Tree(), ElementsAre(u"System Date", u"System Time", u"Security"));
  Press(Key::kDown, Key::kDown, Key::kRight, Key::kDown, Key::kEnter);
  Settle();
  EXPECT_THAT(Listed(), Contains(u"Administrator Password"));
  Screenshot("favorites");

  mouse.Click(u"Advanced");
  const Spot expand = Spot{AreaOfText(u"expand all").left - 20, Spot{u"expand all"}.y};
  mouse.Click(expand);
  Settle();
  EXPECT_THAT(Tree(), testing::IsSupersetOf({u"CPU Virtualization", u"Hot Plug"}));
  EXPECT_THAT(VisibleTexts(), Contains(u"collapse all"));
  Screenshot("favorites_expanded");
  mouse.Click(expand);
  EXPECT_THAT(Tree(),
              ElementsAre(u"CPU Configuration", u"SATA Configuration", u"Onboard Devices", u"Power Management"));

  const Spot row{u"Power Management"};
  mouse.Click(Spot{578, row.y});
  Settle();
  EXPECT_THAT(Listed(), Contains(u"Power Management"));
}

TEST_F(FavoritesTest, TheHelpFollowsTheQuestionFocusedInTheTree) {
  EnterSetup();
  OpenEditor();
  Press(Key::kDown);
  EXPECT_EQ(FocusedText(), u"System Time");
  EXPECT_THAT(ScreenText(), HasText(u"Set the time"));
  EXPECT_THAT(ScreenText(), Not(HasText(u"How to operate")));
}

TEST_F(FavoritesTest, PagesThatReferToEachOtherAreNestedOnce) {
  EnterSetup();
  const engine::PagePtr main = gui::FindEnginePage(10004), security = gui::FindEnginePage(10040);
  const auto back = std::make_shared<engine::ControlRecord>(*main->controls.back());
  back->destination = main->number;
  security->controls.push_back(back);
  OpenEditor();
  Press(Key::kTab, Key::kRight, Key::kRight, Key::kEnter);
  EXPECT_THAT(Tree(), ElementsAre(u"System Date", u"System Time", u"Security", u"Administrator Password",
                                  u"User Password", u"Security"));
}

TEST_F(FavoritesTest, TheToolButtonsTurnThePagesOfALongTree) {
  display.SetModes({{1024, 600}});
  EnterSetup();
  OpenEditor();
  mouse.Click(u"Advanced");
  Press(Key::kTab, Key::kRight, Key::kRight, Key::kEnter);
  EXPECT_THAT(Tree(), Not(Contains(u"Power On by Alarm")));
  Press(Key::kLeft, Key::kEnter);
  Settle();
  EXPECT_THAT(Tree(), Contains(u"Power On by Alarm"));
  Screenshot("favorites_600");
  Press(Key::kTab);
  mouse.Click(Spot{165, 500});
  Settle();
  EXPECT_EQ(Tree().front(), u"CPU Configuration");
}

}  // namespace
}  // namespace zorv::test
