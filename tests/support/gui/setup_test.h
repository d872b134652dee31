// The whole driver on the reference board, used as its owner would: by keys, by mouse, and by reading the screen.
#pragma once

#include "tests/support/core/machine_test.h"
#include "tests/support/gui/mouse.h"
#include "tests/support/gui/screen.h"

namespace zorv::test {

class SetupTest : public MachineTest {
 protected:
  // Changes a byte of the stored "Setup", which is the factory's when there is none yet.
  void PresetSetupByte(size_t offset, uint8_t value);

  // Starts the board's drivers, ours and the boot flow, and returns at the first wait.
  void PowerOn();
  // Powers on and presses DEL. Setup opens in Advanced Mode, or as the stored setting says.
  void EnterSetup();
  void EnterSetupAsStored();
  void WaitForSetup();

  // These move with the arrow keys, and fail the test when they do not get there.
  void OpenTab(TextView title);
  void FocusRow(TextView prompt);
  void Open(TextView prompt);
  // In a dialog, with Tab.
  void PressButton(TextView label);
  // In the list that has the focus.
  void ChooseInList(TextView option);
  void Choose(TextView prompt, TextView option);
  void Enter(TextView prompt, TextView typed);
  // F10 and Ok, up to the reset.
  void SaveAndReset();

  // Runs `code` as another driver's event would, while setup waits.
  void FromAnotherDriver(std::function<void()> code);
  void Settle(Duration time = 500ms) { processor.RunFor(time); }

  static Text ScreenText() { return GuiScreenText(); }
  // The texts of the row that holds the focus, or of the row with this prompt, joined by " | ".
  static Text FocusedRow();
  static Text RowText(TextView prompt);
  // The title of the tab in front.
  static Text CurrentTab();

  Mouse mouse;
  // Runs in PowerOn, after the board's drivers have started and before ours.
  std::function<void()> beforeDriverEntry;
  bool hasPointer = true;
};

}  // namespace zorv::test
