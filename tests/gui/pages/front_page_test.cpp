// The front page, and the boot priority and boot device pages behind it.
#include "engine/peers.h"
#include "engine/state.h"
#include "tests/support/gui/boot_options_test.h"

namespace zorv::test {
namespace {

constexpr VariableName kLayoutOrder{u"FPLayoutOrder", "4DB88A62-6721-47A0-9082-280B00323594"_guid};
constexpr TextView kStandardTiles = u"Setup\nExit\nShell\nBoot Priority\nBoot Menu";

class FrontPageTest : public BootOptionsTest {
 protected:
  // As a form's driver does when it asks to leave a page at the top.
  void QuitToFrontPage() {
    FromAnotherDriver([] { engine::State().frontEnd->GoToParentPage(); });
    ASSERT_THAT(VisibleTexts(), Contains(u"Quit without saving?"));
    Press(Key::kEnter);
    ASSERT_THAT(VisibleTexts(), Contains(u"Start"));
  }

  void PressTile(TextView tile) {
    for (int i = 0; i < 8 && FocusedText() != tile; ++i) Press(i < 4 ? Key::kLeft : Key::kRight);
    ASSERT_EQ(FocusedText(), tile);
    Press(Key::kEnter);
  }

  void OpenFrontPage() {
    EnterSetup();
    QuitToFrontPage();
    variables.ForgetWrites();
  }
};

TEST_F(FrontPageTest, QuittingDiscardsAndTheTilesLeadBackInAndOut) {
  EnterSetupAsStored();
  PressButton(u"Normal");
  mouse.Drag(u"Gamma", u"Alpha");
  QuitToFrontPage();
  Screenshot("front_page");
  EXPECT_THAT(ScreenText(), HasText(kStandardTiles));
  EXPECT_THAT(ClippedTexts(), IsEmpty());
  Press(Key::kF10, Key::kF7, Key::kEscape);

  PressTile(u"Setup");
  EXPECT_THAT(ScreenText(), AllOf(HasText(u"QxMode"), HasText(u"Normal")));
  EXPECT_LT(AreaOfText(u"Alpha").top, AreaOfText(u"Gamma").top);
  QuitToFrontPage();
  EXPECT_THAT(variables.writes(), AllOf(Not(Contains(u"Setup")), Not(Contains(u"BootOrder"))));
  PressTile(u"Exit");
  EXPECT_EQ(started.at(0), u"Alpha");
}

TEST_F(FrontPageTest, TheOrderOfTheTilesIsStoredByASave) {
  InOneBoot([&] {
    EnterSetup();
    SaveAndReset();
  });
  EXPECT_THAT(variables.ValueOf(u"FPLayoutOrder"), ElementsAre(5, 0, 6, 0, 7, 0, 8, 0, 9, 0));
  InOneBoot([&] {
    OpenFrontPage();
    mouse.Drag(u"Boot Menu", u"Setup");
    mouse.Click(u"Setup");
    SaveAndReset();
  });
  EXPECT_THAT(variables.ValueOf(u"FPLayoutOrder"), ElementsAre(9, 0, 5, 0, 6, 0, 7, 0, 8, 0));
  OpenFrontPage();
  EXPECT_THAT(ScreenText(), HasText(u"Boot Menu\nSetup\nExit\nShell\nBoot Priority"));
}

TEST_F(FrontPageTest, AStoredOrderThatDoesNotNameEachTileOnceIsIgnored) {
  for (const post::Order& order : {post::Order{9, 8}, {9, 8, 7, 6, 6}, {9, 8, 7, 6, 300}, {9, 8, 7, 6, 5, 4}}) {
    variables.Put(kLayoutOrder, ElementBytes(order));
    InOneBoot([&] {
      OpenFrontPage();
      EXPECT_THAT(ScreenText(), HasText(kStandardTiles));
    });
  }
}

TEST_F(FrontPageTest, TheShellTileComesBackWhenThereIsNoShell) {
  OpenFrontPage();
  PressTile(u"Shell");
  EXPECT_EQ(FocusedText(), u"Shell");
  EXPECT_TRUE(ScreenEqualsFullRedraw());
}

TEST_F(FrontPageTest, ThePriorityPageStoresItsOrderAroundAnEntryThatNamesNoOption) {
  AddOption(2, u"Beta", kHidden);
  OpenFrontPage();
  PutOrder(u"BootOrder", {1, 77, 2, 3});
  PressTile(u"Boot Priority");
  Screenshot("boot_priority_page");
  mouse.Drag(u"Gamma", u"Alpha");
  Press(Key::kEscape);
  PressButton(u"Cancel");
  EXPECT_THAT(ScreenText(), HasText(u"Gamma"));
  EXPECT_THAT(StoredBootOrder(), ElementsAre(1, 77, 2, 3));
  Press(Key::kEscape, Key::kEnter);
  EXPECT_THAT(StoredBootOrder(), ElementsAre(3, 77, 1, 2));

  PressTile(u"Setup");
  SaveAndReset();
  EXPECT_THAT(StoredBootOrder(), ElementsAre(3, 77, 1, 2));
}

TEST_F(FrontPageTest, ThePriorityPageSaysWhenItCannotStoreItsOrder) {
  OpenFrontPage();
  PressTile(u"Boot Priority");
  faults.Fail("SetVariable", Status::kWriteProtected);
  Press(u'-', Key::kEscape, Key::kEnter);
  EXPECT_THAT(VisibleTexts(), Contains(u"The boot order could not be saved."));
}

TEST_F(FrontPageTest, TheDevicePageBootsAnEntryAndLeavingItSavesNothing) {
  OpenFrontPage();
  PressTile(u"Boot Menu");
  Screenshot("boot_device_page");
  Press(Key::kEscape);
  EXPECT_THAT(VisibleTexts(), Contains(u"Save configuration and exit?"));
  PressButton(u"Cancel");
  mouse.Click({64, 104});
  Press(Key::kEnter);
  EXPECT_THAT(variables.writes(), IsEmpty());
}

// The device came back without booting: the owner stays on the page, on that device, to try another.
TEST_F(FrontPageTest, AFailedBootFromTheDevicePageShowsThatPageAgain) {
  OpenFrontPage();
  PressTile(u"Boot Menu");
  Press(Key::kDown, Key::kEnter);
  EXPECT_THAT(started, ElementsAre(u"Beta"));
  EXPECT_THAT(VisibleTexts(), AllOf(Contains(u"BBS Menu"), Contains(u"Gamma")));
  EXPECT_EQ(FocusedText(), u"Beta");
  EXPECT_TRUE(ScreenEqualsFullRedraw());
  Press(Key::kDown, Key::kEnter);
  EXPECT_THAT(started, ElementsAre(u"Beta", u"Gamma"));
  Press(Key::kEscape, Key::kEnter);
  EXPECT_THAT(ScreenText(), HasText(kStandardTiles));
}

}  // namespace
}  // namespace zorv::test
