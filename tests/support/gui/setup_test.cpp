/*
 * Brings the simulated machine up to the open setup, then works it with key presses and judges the
 * result from the texts on the screen and the control in focus. The helpers that move about share
 * one pattern: look whether the goal is reached, press a key if not, and look again, up to a fixed
 * number of presses. Each leaves the focus where the next one picks it up, so their order in a
 * test matters.
 */
#include "tests/support/gui/setup_test.h"

#include "board/drivers/boot_flow.h"
#include "board/drivers/drivers.h"
#include "board/drivers/setup/factory_settings.h"
#include "driver/entry.h"
#include "engine/state.h"
#include "gui/controls/containers/horizontal_list_container.h"
#include "gui/controls/containers/statement_row_container.h"
#include "gui/controls/lists/list_box.h"
#include "gui/framework/input/focus_group.h"
#include "gui/pages/board_settings.h"
#include "sim/hii/firmware_volume.h"

namespace zorv::test {
namespace {

// Bounds every search, so that a missing target fails the test instead of looping for ever.
constexpr int kMostSteps = 60;

// The search begins with the view itself. It gives null when nothing encloses it, and also for a
// null view.
template <class Container>
const gui::CView* Enclosing(const gui::CView* view) {
  while (view && !gui::DelegateAs<Container>(view)) view = view->parent();
  return view;
}

// Without a row around the view every text is dropped and the result is empty. Sorting by the left
// edge puts a prompt at 40 before its value at 300, even when the value stands a little higher.
Text TextsOfRowAround(const gui::CView* view) {
  const gui::CView* row = Enclosing<gui::CStatementRowContainer>(view);
  std::vector<ShownText> parts = ShownTexts();
  std::erase_if(parts, [row](const ShownText& shown) { return !row || !shown.view->IsInside(*row); });
  std::stable_sort(parts.begin(), parts.end(), [](auto& a, auto& b) { return a.area.left < b.area.left; });
  Text text;
  for (const ShownText& part : parts) text += (text.empty() ? u"" : u" | ") + part.text;
  return text;
}

}  // namespace

// Only the one byte changes; name, vendor and attributes are written back as they were. An offset
// past the end throws instead of lengthening the variable.
void SetupTest::PresetSetupByte(size_t offset, uint8_t value) {
  ASSERT_OK(board::StoreFactorySettings());
  sim::VariableStore::Variable setup = *variables.Find(u"Setup");
  setup.value.at(offset) = value;
  variables.Put({setup.name.c_str(), setup.vendor}, setup.value, setup.attributes);
}

// Set `hasPointer` and `beforeDriverEntry` before calling this. The devices and the setup image
// are in place before any driver code starts.
void SetupTest::PowerOn() {
  machine.ConnectConsoles();
  if (hasPointer) mouse.device.Connect();
  sim::The<sim::FirmwareVolume>().LoadSetupImage();
  Start([this] {
    board::StartDrivers();
    if (beforeDriverEntry) beforeDriverEntry();
    ASSERT_OK(driver::DriverEntry(machine.imageHandle(), machine.systemTable()));
    IgnoreError(board::RunBootFlow());
  });
}

void SetupTest::EnterSetup() {
  PresetSetupByte(ToUnderlying(gui::SetupByte::kStartInQxMode), 0);
  EnterSetupAsStored();
}

void SetupTest::EnterSetupAsStored() {
  PowerOn();
  // Delete is pressed only once the boot flow waits for keys. A wait that runs out is not reported
  // here, but shows when setup fails to open.
  processor.RunUntil([] { return engine::State().postStatus == engine::PostStatus::kWaitingForKeys; });
  Press(Key::kDelete);
  WaitForSetup();
  // Drops the writes made while booting, so that a test finds only those made since setup opened.
  variables.ForgetWrites();
}

void SetupTest::WaitForSetup() {
  // A control with the focus is the sign that setup is open.
  ASSERT_TRUE(processor.RunUntil([] { return gui::GetFocusGroup().active() != nullptr; }))
      << "setup did not open:\n"
      << ToUtf8(console.Contents() + ScreenText());
  Settle();
}

Text SetupTest::FocusedRow() { return TextsOfRowAround(gui::GetFocusGroup().active()); }

Text SetupTest::RowText(TextView prompt) {
  const std::optional<ShownText> shown = FindShownText(prompt);
  return shown ? TextsOfRowAround(shown->view) : Text{};
}

Text SetupTest::CurrentTab() {
  for (const ShownText& shown : ShownTexts()) {
    // The text belongs to a label inside the button, so the button is sought from the enclosing
    // widget.
    const gui::CControl* button = gui::ControlOf(shown.view->enclosingWidgetView());
    if (button && Enclosing<gui::CHorizontalListContainer>(shown.view) && (button->marked() || button->focused())) {
      return shown.text;
    }
  }
  return {};
}

void SetupTest::OpenTab(TextView title) {
  for (int i = 0; i < kMostSteps && CurrentTab() != title; ++i) Press(Key::kRight);
  ASSERT_EQ(CurrentTab(), title);
  Settle();
}

void SetupTest::FocusRow(TextView prompt) {
  // The separator added to both sides makes the prompt match whole: "Boot" fits "Boot | Auto" and
  // a lone "Boot", but not "Boot Mode | Auto".
  const auto arrived = [&] { return (FocusedRow() + u" | ").starts_with(Text{prompt} + u" | "); };
  for (int i = 0; i < kMostSteps && !arrived(); ++i) {
    // Home first, then down, so the search covers the page wherever the focus was. If the row
    // already has the focus, no key is pressed.
    Press(i == 0 ? Key::kHome : Key::kDown);
    Settle(60ms);
  }
  ASSERT_TRUE(arrived()) << "no row " << ToUtf8(prompt) << " in\n" << ToUtf8(ScreenText());
}

void SetupTest::Open(TextView prompt) {
  FocusRow(prompt);
  Press(Key::kEnter);
}

void SetupTest::PressButton(TextView label) {
  for (int i = 0; i < kMostSteps && FocusedText() != label; ++i) Press(Key::kTab);
  ASSERT_EQ(FocusedText(), label) << ToUtf8(ScreenText());
  Press(Key::kEnter);
}

void SetupTest::ChooseInList(TextView option) {
  // The same words may also stand on the page as the current value, so the option counts only on a
  // focused control inside a list box.
  const auto highlighted = [&] {
    const std::vector<ShownText> texts = ShownTexts();
    return std::any_of(texts.begin(), texts.end(), [&](const ShownText& shown) {
      const gui::CView* row = shown.view->enclosingWidgetView();
      return shown.text == option && gui::ControlOf(row) && gui::ControlOf(row)->focused() &&
             Enclosing<gui::CListBox>(row);
    });
  };
  for (int i = 0; i < kMostSteps && !highlighted(); ++i) {
    Press(i == 0 ? Key::kHome : Key::kDown);
    Settle(60ms);
  }
  ASSERT_TRUE(highlighted()) << "no option " << ToUtf8(option) << " in\n" << ToUtf8(ScreenText());
  Press(Key::kEnter);
}

void SetupTest::Choose(TextView prompt, TextView option) {
  Open(prompt);
  ChooseInList(option);
}

// The typing goes straight to the focused row, with no Enter to open it first.
void SetupTest::Enter(TextView prompt, TextView typed) {
  FocusRow(prompt);
  Type(typed);
  Press(Key::kEnter);
}

void SetupTest::SaveAndReset() {
  Press(Key::kF10, Key::kEnter);
  EXPECT_EQ(processor.RunToEnd(5s), State::kReset);
}

void SetupTest::FromAnotherDriver(std::function<void()> code) {
  Start(std::move(code));
  Settle(100ms);
}

}  // namespace zorv::test
