// The input box and the popup menu, opened through the POST screen protocol.
#include "base/event.h"
#include "base/format.h"
#include "engine/hii/strings.h"
#include "engine/state.h"
#include "tests/textui/text_screen_test.h"
#include "textui/post_text.h"

namespace zorv::test {
namespace {

using efi::InputFilter;
using efi::MenuItemKind;
using efi::PopupMenuItem;

efi::StringId Id(TextView text) { return engine::AddHiiStringAllLanguages(engine::kEngineStrings, text); }

class InputBoxTest : public TextScreenTest {
 protected:
  void Open(efi::InputKeyCallback acceptKey = nullptr) {
    items[0].prompt = Id(u"Code");
    items[1].prompt = Id(u"Secret");
    // StartDialog returns while the box still waits for keys, so the lambda holds `acceptKey` by
    // value. The raised level has to be the same after the box as before it.
    StartDialog([=, this] {
      const RaisedTpl level{efi::Tpl::kCallback};
      const Status status = post->DisplayInputBox(engine::State().hiiHandle, Id(u"Log in"), items, 2, acceptKey);
      EXPECT_EQ(CurrentTpl(), efi::Tpl::kCallback);
      return status;
    });
  }

  // One character longer than `maxLength`, for the terminating zero.
  char16_t code[5] = u"";
  char16_t secret[9] = u"";
  efi::InputBoxItem items[2] = {{.maxLength = 4, .filter = InputFilter::kDigits, .value = code},
                                {.maxLength = 8, .hidden = true, .value = secret}};
};

TEST_F(InputBoxTest, FiltersAndHidesWhatIsTyped) {
  textui::SetPostTextTop(11);
  EXPECT_OK(post->DisplayPostMessage(Text(70, u'-').c_str()));
  const auto before = console.cells();
  Open();
  // The digits filter drops a and the full stop, and 5 finds the four places taken. Enter moves on
  // to the second field, where é is refused, so two stars stand for s3.
  Press(u'1', u'a', u'.', u'2', u'3', u'4', u'5', Key::kEnter, u's', u'é', u'3');
  EXPECT_THAT(console.Contents(), AllOf(HasText(u"Log in"), HasText(u"Code  [1234]"), HasText(u"Secret  [**      ]")));
  EXPECT_TRUE(console.state().cursorVisible);
  Press(Key::kEnter);

  EXPECT_EQ(result, Status::kSuccess);
  EXPECT_EQ(Text{code}, u"1234");
  EXPECT_EQ(Text{secret}, u"s3");
  EXPECT_EQ(console.cells(), before);
  EXPECT_FALSE(console.state().cursorVisible);
}

TEST_F(InputBoxTest, EscapeLeavesTheValues) {
  CopyText(code, u"77");
  Open();
  // Both fields are changed before Escape, the first to 7 and the second to x; the caller's
  // buffers must show neither.
  Press(Key::kBackspace, Key::kDown, u'x', Key::kEscape);
  EXPECT_EQ(result, Status::kAborted);
  EXPECT_EQ(Text{code}, u"77");
  EXPECT_EQ(Text{secret}, u"");
}

TEST_F(InputBoxTest, TheCallersFilterSeesEveryCharacter) {
  items[0].filter = InputFilter::kCallback;
  // Refuses a character that repeats the last one. `value` is the text before the new character:
  // the second ! arrives with a! and is dropped, b is then accepted.
  Open([](uint16_t, char16_t character, const char16_t* value)
           EFIAPI -> efi::Boolean { return !TextView{value}.ends_with(character); });
  Type(u"a!!b");
  Press(Key::kEnd, Key::kEnter);
  EXPECT_EQ(Text{code}, u"a!b");
}

TEST_F(InputBoxTest, RefusesWhatItCannotShow) {
  items[1].maxLength = 70;
  Open();
  EXPECT_EQ(result, Status::kUnsupported);
  // Open sets the prompt again, so what the item lacks is a length and a buffer. This refusal and
  // the one above come before anything is drawn.
  items[1] = {};
  Open();
  EXPECT_EQ(result, Status::kInvalidParameter);
  EXPECT_EQ(console.written(), u"");
}

class PopupMenuTest : public TextScreenTest {
 protected:
  void SetUp() override {
    TextScreenTest::SetUp();
    SetPostStatus(3);
    // Selections count all items, shown or not: A is 0, B is 2 and C is 4, and the tests below
    // expect these numbers.
    items = {{Id(u"A")}, {efi::kMenuHiddenEntry}, {Id(u"B")}, {efi::kMenuSeparator}, {Id(u"C")}};
  }

  void Open(uint16_t initial = 0) {
    selection = initial;
    StartDialog([this] {
      return post->DisplayPopupMenu(nullptr, Id(u"Pick"), Id(u"Some help"), items.data(), items.size(), &selection);
    });
  }

  std::vector<PopupMenuItem> items;
  uint16_t selection = 0;
};

TEST_F(PopupMenuTest, ShowsTitleEntriesAndHelpAndThenGoes) {
  const auto before = console.cells();
  Open();
  // The hidden entry takes no row. The caller's separator joins the frame, while the lines that
  // set off title and help do not.
  EXPECT_THAT(Block({31, 7, 17, 10}), ElementsAre(u"┌───────────────┐",  //
                                                  u"│      Pick     │",  //
                                                  u"│───────────────│",  //
                                                  u"│ A             │",  //
                                                  u"│ B             │",  //
                                                  u"├───────────────┤",  //
                                                  u"│ C             │",  //
                                                  u"│───────────────│",  //
                                                  u"│   Some help   │",  //
                                                  u"└───────────────┘"));
  Press(Key::kEscape);
  EXPECT_EQ(result, Status::kAborted);
  EXPECT_EQ(console.cells(), before);

  SetPostStatus(2);
  Open();
  EXPECT_EQ(result, Status::kNotReady);
}

TEST_F(PopupMenuTest, CountsInTheCallersOrder) {
  items.push_back({items[0].text});
  items.push_back({.text = Id(u"Grey"), .kind = MenuItemKind::kDisabled});
  items.push_back({efi::kMenuSeparator});
  // Item 5 repeats the text of A, 6 is disabled and 7 is a separator. Up from 0 wraps to the end
  // and passes 7 and 6 to reach 5; Down from 5 wraps to 0. A start on the separator at 3, or past
  // the end at 99, falls back to 0.
  const struct {
    uint16_t initial;
    std::vector<Key> keys;
    uint16_t chosen;
  } cases[] = {{0, {Key::kDown}, 2}, {0, {Key::kDown, Key::kDown}, 4},
               {0, {Key::kUp}, 5},   {5, {Key::kDown}, 0},
               {2, {}, 2},           {3, {}, 0},
               {99, {}, 0}};
  for (const auto& row : cases) {
    Open(row.initial);
    for (const Key& key : row.keys) Press(key);
    Press(Key::kEnter);
    EXPECT_EQ(result, Status::kSuccess);
    EXPECT_EQ(selection, row.chosen) << "from " << row.initial;
  }

  // One hidden, one disabled and one separator: with nothing left to choose, the menu is refused.
  items = {items[1], items[6], items[7]};
  Open();
  EXPECT_EQ(result, Status::kUnsupported);
}

TEST_F(PopupMenuTest, HotKeysChooseOrClose) {
  items[1].hotKey = {efi::ScanCode::kF2};
  items[4].hotKey = {.character = u'c'};
  items.push_back({.hotKey = {efi::ScanCode::kF10}, .kind = MenuItemKind::kClosingKey});
  const struct {
    Key key;
    Status result;
    uint16_t selection;
  } cases[] = {{u'c', Status::kSuccess, 4}, {Key::kF2, Status::kSuccess, 2}, {Key::kF10, Status::kAborted, 2}};
  for (const auto& row : cases) {
    Open(2);
    // Escape comes first and has no effect, as the item of kind kClosingKey makes F10 the key that
    // closes. F2 belongs to the hidden entry: it ends the menu with success but leaves the
    // selection at 2, where the menu opened.
    Press(Key::kEscape, row.key);
    EXPECT_EQ(result, row.result);
    EXPECT_EQ(selection, row.selection);
  }
}

TEST_F(PopupMenuTest, ACallbackMayChangeTheItemsOfTheOpenMenu) {
  // The menu works on the caller's array while it is open, so the callback changes items in place;
  // adding one could move the array from under the menu.
  items[0].context = &items;
  items[0].callback = [](void* context, void*, uint16_t*, void*) EFIAPI {
    auto& changed = *static_cast<std::vector<PopupMenuItem>*>(context);
    changed[0].kind = MenuItemKind::kDisabled;
    changed[4].text = efi::kMenuHiddenEntry;
  };
  Open();
  Press(Key::kEnter);
  // The first Enter ran the callback and left the menu open, now one entry shorter. A single lower
  // corner shows that the taller frame is gone. With A disabled, the next Enter chooses B.
  EXPECT_THAT(console.Contents(), Not(HasText(u"│ C")));
  EXPECT_EQ(std::ranges::count(console.Contents(), u'└'), 1);
  Press(Key::kEnter);
  EXPECT_EQ(selection, 2);
}

TEST_F(PopupMenuTest, ALongListScrolls) {
  UseLargeConsole();
  items.clear();
  for (int i = 0; i < 30; ++i) items.push_back({Id(Format(u"Entry %02d", i))});
  Open();
  // Nineteen entries fit, 00 to 18. Up from the first wraps to the last and shows 11 to 29, again
  // nineteen.
  EXPECT_THAT(console.Contents(), AllOf(HasText(u"Entry 18"), Not(HasText(u"Entry 19"))));
  EXPECT_EQ(ColumnAt(FindBox().lastColumn() - 1, 6, 19), u"▲███████████░░░░░░▼");
  Press(Key::kUp);
  EXPECT_THAT(console.Contents(), AllOf(HasText(u"Entry 11"), HasText(u"Entry 29"), Not(HasText(u"Entry 10"))));
  Press(Key::kEscape);

  // So long a list that, at its end, the thumb's share of the bar rounds down past the last cell.
  for (int i = 30; i < 200; ++i) items.push_back({Id(Format(u"Entry %02d", i))});
  Open();
  Press(Key::kUp);
  EXPECT_THAT(console.Contents(), HasText(u"Entry 199"));
  EXPECT_EQ(ColumnAt(FindBox().lastColumn() - 1, 6, 19), u"▲░░░░░░░░░░░░░░░░█▼");
}

}  // namespace
}  // namespace zorv::test
