// Each kind of value control on a real form: from the keys and the pointer to the driver, its store and the clock.
#include "base/protocols.h"
#include "gui/framework/widgets/live_refresh.h"
#include "tests/support/form_driver.h"
#include "tests/support/gui/setup_test.h"
#include "uefi/board/setup_services.h"

namespace zorv::test {
namespace {

constexpr std::string_view kPanel = R"(
  formset "Panel"
  store Data buffer size=64
  form 1 "Panel"
    numeric Size "Size" Data[0] min=16 max=240 step=16
      help "The size in lanes."
    gray if Size == 32
      checkbox "Wide" Data[1]
    gray if Lock == 1
      checkbox Lock "Lock" Data[2]
    string "Ratio" Data[4] min=0 max=4 id=9 interactive
    date "Today" clock
    for n in 20..49
      checkbox "Lane {n}" Data[{n}]
    oneof "Month" Data[3]
      choices "Jan" "Feb" "Mar" "Apr" "May" "Jun" "Jul" "Aug" "Sep" "Oct" "Nov" "Dec"
    time "Alarm" Data[16]
)";

class FormControlsTest : public SetupTest {
 protected:
  FormControlsTest() {
    data.resize(64);
    data[0] = 16;
    sim::The<sim::RealTimeClock>().Freeze({.year = 2000, .month = 2, .day = 28, .hour = 8, .minute = 30});
    EnterSetup();
    OpenTab(u"Advanced");
    Open(u"Panel");
  }

  FormDriver panel{kPanel};
  Bytes& data = panel.buffers[u"Data"];
};

TEST_F(FormControlsTest, AnEntryStillBeingTypedIsListedAndSavedByTheSaveKey) {
  FocusRow(u"Size");
  Type(u"300");
  Press(Key::kF10);
  EXPECT_THAT(ScreenText(), HasText(u"ERROR\nInvalid Input Range"));
  Press(Key::kEscape);
  EXPECT_EQ(FocusedRow(), u"Size | 16") << "neither key goes on to the page";

  OpenTab(u"Boot");
  Open(u"Boot Configuration");
  FocusRow(u"POST Delay Time");
  Press(u'7', Key::kF10);
  EXPECT_THAT(ScreenText(), HasText(u"->[7]"));
}

TEST_F(FormControlsTest, TheFocusDoesNotStayOnOrVanishWithARowThatAnEntryGrays) {
  FocusRow(u"Size");
  EXPECT_THAT(ScreenText(), HasText(u"The size in lanes."));
  Press(u'4', u'0', Key::kDown);
  EXPECT_EQ(FocusedRow(), u"Size | 32");
  Press(Key::kDown);
  EXPECT_THAT(ScreenText(), Not(HasText(u"The size in lanes.")));

  Press(Key::kEnter);
  EXPECT_EQ(FocusedRow(), u"Ratio");
  SaveAndReset();
  EXPECT_THAT(Bytes(data.begin(), data.begin() + 3), ElementsAre(32, 0, 1));
}

TEST_F(FormControlsTest, ALongListAtTheFootOfALongPageOpensUpwardsAndStoresItsLastOption) {
  Press(Key::kEnd, Key::kUp);
  Settle();
  const int row = AreaOfText(u"Month").top;
  Press(Key::kEnter);
  EXPECT_LT(AreaOfText(u"Oct").bottom, row);
  EXPECT_THAT(VisibleTexts(), Not(Contains(u"Nov")));
  Press(Key::kEnd, Key::kEnter, u'+');
  EXPECT_EQ(FocusedRow(), u"Month | Jan");
  Press(u'-', Key::kUp, Key::kEnter);
  EXPECT_TRUE(ScreenEqualsFullRedraw());
  SaveAndReset();
  EXPECT_EQ(data[3], 11);
  EXPECT_EQ(data[49], 1);
}

TEST_F(FormControlsTest, TheDriverLearnsWhichKeyCommittedAString) {
  const auto flags = [] { return LocateProtocol<efi::SetupServicesProtocol>()->GetInputModifierFlags(); };
  std::vector<uint64_t> seen;
  panel.onCallback = [&](const FormDriver::Call& call, auto&, auto&) {
    if (call.action == efi::BrowserAction::kChanging) seen.push_back(flags());
    return Status::kSuccess;
  };
  FocusRow(u"Ratio");
  Press(u'+', u'-', u'8', Key::kEnter);
  EXPECT_THAT(seen, ElementsAre(1, 2, 0));
  EXPECT_EQ(FocusedRow(), u"Ratio | 8");
}

TEST_F(FormControlsTest, OnlySetWritesADateOrTimeAndEachGoesToItsOwnStorage) {
  const size_t before = faults.calls("SetTime");
  Open(u"Today");
  Press(Key::kUp, Key::kTab);
  EXPECT_EQ(RowText(u"Today"), u"Today | 02/28/2000");
  EXPECT_TRUE(gui::LiveRefreshEnabled());

  Press(Key::kEnd, Key::kEnter);
  EXPECT_THAT(VisibleTexts(), Contains(u"Cancel")) << "the whole popup is in sight";
  Press(Key::kDown, Key::kEnter);
  EXPECT_EQ(faults.calls("SetTime"), before);

  Open(u"Today");
  Press(Key::kUp, Key::kEnter);
  EXPECT_EQ(sim::The<sim::RealTimeClock>().Now(), (efi::Time{2000, 2, 29, 8, 30}));
  SaveAndReset();
  EXPECT_EQ(data[16], 23);
}

}  // namespace
}  // namespace zorv::test
