// Booting from QxMode: its bar of boot options and its boot menu.
#include <numeric>
#include <random>

#include "artwork/boot.h"
#include "engine/board_variables.h"
#include "gui/controls/basic/button_base.h"
#include "tests/support/gui/boot_options_test.h"

namespace zorv::test {
namespace {

class QxBootTest : public BootOptionsTest {
 protected:
  // The wait lets the bar come to rest before the next step looks for its items.
  void DragOnto(TextView item, TextView place) {
    mouse.Drag(item, place);
    Settle(100ms);
  }
};

// The bar shows Alpha and Gamma, numbers 1 and 3, with the hidden 2 between them in the order.
// Swapping the two visible ones fills the first and third place, which gives 3, 2, 1.
TEST_F(QxBootTest, ADragLeavesAHiddenOptionInItsPlace) {
  AddOption(2, u"Beta", kHidden);
  EnterSetupAsStored();
  EXPECT_THAT(VisibleTexts(), Not(Contains(u"Beta")));
  DragOnto(u"Gamma", u"Alpha");
  SaveAndReset();
  EXPECT_THAT(StoredBootOrder(), ElementsAre(3, 2, 1));
}

TEST_F(QxBootTest, AnOpticalDriveShowsADiscWhereverItsMediaNodeStands) {
  // The media node comes third, after the PCI and SATA nodes, so looking at the first node alone
  // would miss it.
  const DevicePath disc = DevicePath{}
                              .Append({efi::NodeKind::kPci, Bytes{0, 0x11}})
                              .Append({efi::NodeKind::kSata, Bytes(6)})
                              .Append({efi::NodeKind::kCdRom, Bytes(20)});
  PutGlobal(u"Boot0004", LoadOption{u"Disc Drive", disc, kActive}.Encode());
  PutOrder(u"BootOrder", {1, 4});
  EnterSetupAsStored();
  // Each item of the bar is a button.
  const auto iconOf = [](TextView name) {
    // The text lies somewhere inside its item, so the search climbs to the nearest view that is a
    // control. Without one the result is null and the comparison fails.
    gui::CView* view = FindShownText(name).value().view;
    while (view && !gui::ControlOf(view)) view = view->parent();
    return view ? static_cast<gui::CButtonBase*>(gui::ControlOf(view))->icon().backgroundImage() : nullptr;
  };
  EXPECT_EQ(iconOf(u"Disc Drive"), gui::LoadImage(art::kDisc));
  EXPECT_EQ(iconOf(u"Alpha"), gui::LoadImage(art::kDisk));
}

TEST_F(QxBootTest, AnyDragsAmongTwelveOptionsSaveTheOrderShownAndLoseNone) {
  post::Order order(12);
  std::iota(order.begin(), order.end(), 1);
  const auto name = [](uint16_t number) { return Format(u"Drive %d", number); };
  std::vector<uint16_t> shown;
  for (const uint16_t number : order) {
    // Number 5 is disabled, 4, 8 and 12 are hidden, and the other eight are active. Those eight
    // make up shown, the test's own model of the bar.
    const uint32_t attributes = number == 5 ? 0 : number % 4 == 0 ? kHidden : kActive;
    AddOption(number, name(number), attributes);
    if (attributes == kActive) shown.push_back(number);
  }
  PutOrder(u"BootOrder", order);
  EnterSetupAsStored();
  Screenshot("qx_many_options");
  mouse.Click(u"Switch all");
  EXPECT_THAT(VisibleTexts(), Not(Contains(u"QX System Tuning")));

  // Without a seed of its own the generator gives the same drags in each run, so a failure can be
  // repeated.
  std::mt19937 random;
  for (int i = 0; i < 12; ++i) {
    // Both may be the same item; such a drag must leave the order as it is.
    const auto from = random() % shown.size(), to = random() % shown.size();
    DragOnto(name(shown[from]), name(shown[to]));
    const uint16_t moved = shown[from];
    // The moved item ends at the index of the place it was dropped on, whichever way it went. With
    // 1, 2, 3, 6, dragging the first onto the third gives 2, 3, 1, 6.
    std::erase(shown, moved);
    shown.insert(shown.begin() + static_cast<ptrdiff_t>(to), moved);
  }
  Screenshot("qx_switch_all");
  mouse.Click(u"Switch all");
  EXPECT_THAT(VisibleTexts(), Contains(u"QX System Tuning"));
  SaveAndReset();

  post::Order saved = StoredBootOrder();
  // Nothing may be lost or doubled, the disabled and hidden options included.
  EXPECT_THAT(saved, testing::UnorderedElementsAreArray(order));
  // Where the options outside the bar end up is left open; what remains must be in the order
  // shown.
  std::erase_if(saved, [&](uint16_t number) { return !post::Contains(shown, number); });
  EXPECT_EQ(saved, shown);
}

TEST_F(QxBootTest, PlusAndMinusMoveAnOptionAndTheBarScrollsWithIt) {
  for (uint16_t number = 4; number <= 8; ++number) AddOption(number, Format(u"Drive %d", number));
  PutOrder(u"BootOrder", {1, 2, 3, 4, 5, 6, 7, 8});
  EnterSetupAsStored();
  PressButton(u"Alpha");
  // The first plus has no effect, as Alpha is already in front. Seven of the eight minuses take it
  // to the end and the eighth does nothing; the last plus moves it back to the seventh place.
  Type(u"+--------+");
  Settle();
  EXPECT_EQ(FocusedText(), u"Alpha");
  // Beta is now first in the order, so the bar must have scrolled away from its start to keep
  // Alpha in view.
  EXPECT_THAT(VisibleTexts(), AllOf(Contains(u"Alpha"), Not(Contains(u"Beta"))));
  SaveAndReset();
  EXPECT_THAT(StoredBootOrder(), ElementsAre(2, 3, 4, 5, 6, 7, 1, 8));
}

TEST_F(QxBootTest, ADragDoesNotOutliveLaterEditsOrTheDefaults) {
  EnterSetupAsStored();
  DragOnto(u"Gamma", u"Alpha");
  // The defaults must also undo the order made by the drag, which puts Alpha before Gamma again.
  Press(Key::kF5, Key::kEnter);
  EXPECT_THAT(AreaOfText(u"Alpha").top, testing::Lt(AreaOfText(u"Gamma").top));

  DragOnto(u"Gamma", u"Alpha");
  Press(Key::kF7);
  OpenTab(u"Boot");
  EXPECT_EQ(RowText(u"Boot Option #1"), u"Boot Option #1 | Gamma");
  // A later choice in the Boot tab has to win over the dragged order, so the saved order starts
  // with Beta's number, 2.
  Choose(u"Boot Option #1", u"Beta");
  SaveAndReset();
  EXPECT_EQ(StoredBootOrder().at(0), 2);
}

// Alpha and Gamma are disabled here, which leaves Beta and Delta for the menu.
TEST_F(QxBootTest, TheBootMenuListsTheEnabledEntriesAndComesBack) {
  AddOption(1, u"Alpha", 0);
  AddOption(3, u"Gamma", 0);
  AddOption(4, u"Delta");
  PutOrder(u"BootOrder", {1, 2, 3, 4});
  EnterSetupAsStored();
  Press(Key::kF8);
  Screenshot("qx_boot_menu");
  EXPECT_EQ(ScreenText(), u"Boot Menu\nBeta\nDelta\nCancel");
  Press(Key::kEscape);
  PressButton(u"Boot Menu(F8)");
  // The first row has the focus when the menu opens, so one step down reaches Delta.
  Press(Key::kDown, Key::kEnter);
  EXPECT_THAT(started, ElementsAre(u"Delta"));
  // Once the started entry has returned, setup must be drawn again with the focus on the button
  // that opened the menu.
  EXPECT_EQ(FocusedText(), u"Boot Menu(F8)");
  EXPECT_TRUE(ScreenEqualsFullRedraw());
}

// The rows follow the boot order, and each row boots the entry it names. An option kept out of sight has no name to
// show and takes no row.
TEST_F(QxBootTest, TheBootMenuListsTheBootOrderAndBootsTheEntryOfTheChosenRow) {
  // Set before setup is entered, so the menu is built without the hidden Beta.
  post::BootOptions().hidesHidden = true;
  AddOption(2, u"Beta", kHidden);
  AddOption(4, u"Delta");
  PutOrder(u"BootOrder", {4, 3, 1, 2});
  EnterSetupAsStored();
  Press(Key::kF8);
  Screenshot("qx_boot_menu_in_boot_order");
  EXPECT_EQ(ScreenText(), u"Boot Menu\nDelta\nGamma\nAlpha\nCancel");
  Press(Key::kEnter);
  // The third row is Alpha, number 1. An entry taken by row number instead of by the row's own
  // option would start something else.
  Press(Key::kF8, Key::kDown, Key::kDown, Key::kEnter);
  EXPECT_THAT(started, ElementsAre(u"Delta", u"Alpha"));
}

TEST_F(QxBootTest, WithEveryEntryDisabledNothingCanBeChosen) {
  // An attribute value of 0 lacks the active flag, so none of the three may be started from the
  // menu.
  for (const uint16_t number : {1, 2, 3}) AddOption(number, u"Off", 0);
  EnterSetupAsStored();
  Press(Key::kF8, Key::kDown, Key::kEnter);
  EXPECT_THAT(started, IsEmpty());
}

using QxWithoutOptionsTest = SetupTest;

TEST_F(QxWithoutOptionsTest, TheBootMenuSaysSoAndF8NeedsTheBoardsSwitch) {
  // With this variable all zero, F8 must do nothing, while the button on the page still opens the
  // menu.
  variables.Put(engine::kBoardItemControlVariable, Bytes(29));
  EnterSetupAsStored();
  const auto message = Contains(u"The system cannot find any bootable devices.");
  Press(Key::kF8);
  EXPECT_THAT(VisibleTexts(), Not(message));
  PressButton(u"Boot Menu(F8)");
  EXPECT_THAT(VisibleTexts(), message);
}

}  // namespace
}  // namespace zorv::test
