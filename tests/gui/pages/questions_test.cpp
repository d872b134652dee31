// Another driver's questions, as the user meets them in Advanced Mode.
#include "base/protocols.h"
#include "engine/state.h"
#include "gui/pages/questions/dynamic_controls.h"
#include "tests/support/form_driver.h"
#include "tests/support/gui/setup_test.h"
#include "uefi/hii_form_browser.h"

namespace zorv::test {
namespace {

// Simple, in byte 0, controls the two questions after it: set to 1, it hides the first and leaves
// the second visible but out of reach. Speed takes four bytes from 8 on, Port two from 4 on, and
// Counter is read anew each second.
constexpr std::string_view kCard = R"(
  formset "Card" help="Settings of the card."
  store Data buffer size=16
  form 1 "Card"
    checkbox Simple "Simple" Data[0]
    suppress if Simple == 1
      numeric "Hidden" Data[1] max=9
    gray if Simple == 1
      numeric "Grayed" Data[2] max=5
    numeric "Port" Data[4] width=2 hex max=0xFFFF
    oneof "Speed" Data[8] width=4 id=7 default=20 interactive
      option 10 "Slow"
      option 20 "Medium"
      option 30 "Fast"
    numeric "Counter" Data[3] max=255 readonly
      refresh 1
)";

class QuestionsTest : public SetupTest {
 protected:
  void OpenCard() {
    EnterSetup();
    OpenTab(u"Advanced");
    Open(u"Card");
  }

  FormDriver card{kCard};
  // A reference to the driver's own buffer, so tests see what setup stores and can change it
  // behind setup's back; card must be declared before it. Bytes 8 to 11 match no option of Speed,
  // and 0xFF makes Port start at FF.
  Bytes& data = card.buffers[u"Data"] = {0, 0, 0, 0, 0xFF, 0, 0, 0, 0xAA, 0xBB, 0xCC, 0xDD, 0, 0, 0, 0};
};

TEST_F(QuestionsTest, ConditionsActAtOnceAndValuesAreStoredInTheirWidth) {
  OpenCard();
  EXPECT_EQ(RowText(u"Port"), u"Port | FF");
  EXPECT_EQ(RowText(u"Speed"), u"Speed | Medium") << "a value that is no option shows the default";

  Open(u"Simple");
  EXPECT_THAT(VisibleTexts(), AllOf(Not(Contains(u"Hidden")), Contains(u"Grayed")));
  // Hidden is gone and Grayed cannot take the focus, so one step down from Simple reaches Port.
  Press(Key::kDown);
  EXPECT_EQ(FocusedRow(), u"Port | FF");
  Type(u"1f");
  Press(Key::kDown);
  EXPECT_TRUE(ScreenEqualsFullRedraw());
  SaveAndReset();
  // Port reads 1f as hexadecimal and fills both its bytes, 0x1F and 0. Speed was never touched,
  // yet its shown default of 20 replaces all four old bytes.
  EXPECT_THAT(data, ElementsAre(1, 0, 0, 0, 0x1F, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0));
}

TEST_F(QuestionsTest, RefusedEntriesLeaveTheOldValue) {
  OpenCard();
  // Refuses each change while it is being made, so the chosen Fast must fall back to the value
  // shown before.
  card.onCallback = [](const FormDriver::Call& call, auto&, auto&) {
    return call.action == efi::BrowserAction::kChanging ? Status::kAccessDenied : Status::kSuccess;
  };
  Choose(u"Speed", u"Fast");
  EXPECT_EQ(FocusedRow(), u"Speed | Medium");

  // Leaving the box commits the entry, so the message opens in the middle of a move of the focus.
  FocusRow(u"Grayed");
  // Grayed accepts at most 5.
  Press(u'9', Key::kDown);
  EXPECT_THAT(ScreenText(), HasText(u"Invalid Input Range"));
  Press(Key::kEnter);
  EXPECT_EQ(RowText(u"Grayed"), u"Grayed | 0");
  // End stops at Speed because Counter below it is read-only.
  Press(Key::kEnd);
  EXPECT_EQ(FocusedRow(), u"Speed | Medium");
}

TEST_F(QuestionsTest, ARefreshQuestionFollowsItsStoreAndAnIdlePageDrawsNothingElse) {
  OpenCard();
  // Throws away the areas drawn while the page opened, so that the later list holds only what the
  // idle page draws.
  display.TakeDrawnAreas();
  data[3] = 42;
  // A little longer than the refresh interval of one second, so the new value must have been
  // picked up.
  Settle(1100ms);
  EXPECT_EQ(RowText(u"Counter"), u"Counter | 42");
  const gui::Rect row = AreaOfText(u"Counter");
  for (const sim::Display::Area& area : display.TakeDrawnAreas()) {
    // Left of x = 837, drawing is allowed just around the row of Counter; what lies further right
    // is not checked.
    if (area.x < 837) EXPECT_NEAR(area.y, row.top, 20);
  }
}

TEST_F(QuestionsTest, FormSetsComeChangeAndGoWhileSetupRuns) {
  EnterSetup();
  OpenTab(u"Advanced");
  FocusRow(u"Card");
  EXPECT_THAT(ScreenText(), HasText(u"Settings of the card."));
  const uint8_t count = variables.ValueOf(u"DynamicPageCount").at(0);

  // Title and GUID stay the same and just the action's text differs, so the update changes a known
  // form set instead of adding another.
  const auto late = [](std::string text) {
    return "formset \"Late\" guid=7E57F0A5-0000-4000-8000-000000000002\nform 1 \"Late\"\n  action \"" + text + "\"\n";
  };
  std::optional<FormDriver> driver;
  FromAnotherDriver([&] { driver.emplace(late("First")); });
  EXPECT_EQ(variables.ValueOf(u"DynamicPageCount").at(0), count + 1);
  Open(u"Late");
  FocusRow(u"First");

  // The page of the form set is open with the focus on a row that now vanishes; the page must stay
  // and show the new row.
  FromAnotherDriver([&] { driver->Update(late("Second")); });
  EXPECT_THAT(VisibleTexts(), AllOf(Contains(u"Advanced\\Late"), Contains(u"Second"), Not(Contains(u"First"))));

  // Removing the form set closes its open page and goes back to the list, where some row must have
  // the focus.
  FromAnotherDriver([&] { driver->Remove(); });
  EXPECT_THAT(VisibleTexts(), AllOf(Contains(u"Card"), Not(Contains(u"Late"))));
  EXPECT_NE(FocusedRow(), u"");
}

TEST_F(QuestionsTest, SendFormShowsOneDriversFormAndRefusesToNest) {
  const efi::HiiHandle handle = card.handle();
  const auto send = [&] {
    auto* browser = LocateProtocol<efi::FormBrowser2Protocol>();
    return browser->SendForm(browser, &handle, 1, &kTestFormSetGuid, 0, nullptr, nullptr);
  };
  PowerOn();
  // The second run shows that the refused nested call and the closing of the form leave SendForm
  // usable.
  for (int run = 0; run < 2; ++run) {
    Status status = Status::kNotStarted, nested = Status::kNotStarted;
    // SendForm returns once the form is closed, so status is checked only after Escape and Enter.
    FromAnotherDriver([&] { status = send(); });
    WaitForSetup();
    EXPECT_THAT(VisibleTexts(), AllOf(Contains(u"Speed"), Not(Contains(u"Overclocking"))));
    FromAnotherDriver([&] { nested = send(); });
    EXPECT_THAT(ScreenText(), HasText(u"SendForm Unsupported"));
    // The nested call waits for its message to be dismissed, so its status is known after this
    // key.
    Press(Key::kEnter);
    EXPECT_EQ(nested, Status::kUnsupported);
    Press(Key::kEscape, Key::kEnter);
    EXPECT_OK(status);
  }

  Press(Key::kDelete);
  WaitForSetup();
  EXPECT_THAT(ScreenText(), HasText(u"Setup Utility - QxMode"));
  Press(Key::kF7);
  OpenTab(u"My Favorite");
  EXPECT_THAT(VisibleTexts(), Contains(u"CPU Core Voltage")) << "the default favourites are still given";
}

TEST(NumberedPrompt, TakesOneNumberAndNothingElse) {
  EXPECT_EQ(gui::NumberedPrompt(u"Boot Option #%d", 3), u"Boot Option #3");
  // The first number directive takes the value, 11 as 0b in two hexadecimal digits. The %s, the
  // bare percent sign after 100 and the later %d stay as they are.
  EXPECT_EQ(gui::NumberedPrompt(u"%s at 100% %02x %d%", 11), u"%s at 100% 0b %d%");
}

}  // namespace
}  // namespace zorv::test
