#include "engine/hooks.h"
#include "engine/state.h"
#include "post/menus/boot_now.h"
#include "tests/post/post_test.h"

namespace zorv::test {
namespace {

class BootMenuTest : public PostTest {
 protected:
  void Open(void (*menu)()) {
    EnterSetup();
    Start([menu] {
      ASSERT_OK(post::BuildBootNowList());
      menu();
      engine::Hooks().bootMenuSelection();
    });
    processor.RunFor(100ms);
  }

  void OpenPopupWithFirstOptionDisabled() {
    AddOption(0, u"Alpha", 0);
    AddOption(1, u"Bravo");
    AddOption(2, u"Charlie");
    AddOption(3, u"Delta");
    Open([] { engine::Hooks().showBootMenu(); });
  }
};

TEST_F(BootMenuTest, TheChosenEntryBootsFirstAndThenTheOtherEnabledOnes) {
  OpenPopupWithFirstOptionDisabled();
  EXPECT_THAT(console.Contents(), AllOf(HasText(u"Please select boot device:"), Not(HasText(u"Alpha"))));
  Press(Key::kDown, Key::kEnter);
  EXPECT_THAT(StartedNames(), ElementsAre(u"Charlie", u"Bravo", u"Delta"));
  EXPECT_EQ(LoadNumber(variables.ValueOf(u"BbsPopupCalled")), 0x55AA55AA);
}

TEST_F(BootMenuTest, EscapePassesOverADisabledFirstEntry) {
  OpenPopupWithFirstOptionDisabled();
  Press(Key::kEscape);
  EXPECT_THAT(StartedNames(), ElementsAre(u"Bravo", u"Charlie", u"Delta"));
}

TEST_F(BootMenuTest, TheLastItemEntersSetup) {
  OpenPopupWithFirstOptionDisabled();
  Press(Key::kDown, Key::kDown, Key::kDown, Key::kEnter);
  EXPECT_TRUE(engine::State().enterSetupRequested);
  EXPECT_THAT(started, IsEmpty());
}

TEST_F(BootMenuTest, TheBbsBoxScrollsAndCutsLongNames) {
  AddOption(0, u"012345678901234567890123456789");
  for (uint16_t number = 1; number < 12; ++number) AddOption(number, Format(u"Entry %d", number));
  const auto arrows = [this] { return Text{console.CellAt(50, 10).character, console.CellAt(50, 17).character}; };
  Open(post::ShowBbsMenu);
  EXPECT_THAT(console.Row(8), HasText(u"BBS MENU"));
  EXPECT_THAT(console.Row(10), HasText(u"│  0123456789012345678901234...  "));
  EXPECT_EQ(arrows(), u" ▼");

  for (int i = 0; i < 8; ++i) Press(Key::kDown);
  EXPECT_THAT(console.Row(10), HasText(u"│  Entry 1      "));
  EXPECT_EQ(console.CellAt(20, 17).attribute, 0x0F);
  EXPECT_EQ(arrows(), u"▲▼");
  for (int i = 0; i < 5; ++i) Press(Key::kDown);
  EXPECT_EQ(arrows(), u"▲ ");
  Press(Key::kUp, Key::kEnter);
  EXPECT_EQ(started.at(0).name, u"Entry 10");
}

}  // namespace
}  // namespace zorv::test
