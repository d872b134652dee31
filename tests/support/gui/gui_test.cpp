#include "tests/support/gui/gui_test.h"

#include "base/protocols.h"
#include "board/drivers/console.h"
#include "board/drivers/image_packages.h"
#include "driver/hook_table.h"
#include "engine/state.h"
#include "gui/framework/images/fonts.h"
#include "gui/framework/screen/frame_buffer.h"
#include "gui/framework/screen/window_manager.h"
#include "sim/hii/firmware_volume.h"
#include "themes/palette.h"

namespace zorv::test {
namespace {

gui::ValueData Keep(const gui::EventValue& value) {
  if (const auto* number = std::get_if<uint64_t>(&value)) return *number;
  if (const auto* text = std::get_if<TextView>(&value)) return Text{*text};
  if (const auto* time = std::get_if<efi::Time>(&value)) return *time;
  if (const auto* ids = std::get_if<std::span<const uint16_t>>(&value)) return gui::IdList{ids->begin(), ids->end()};
  if (const auto* item = std::get_if<gui::GuiItemHeader*>(&value)) return uint64_t{reinterpret_cast<uintptr_t>(*item)};
  return {};
}

}  // namespace

void PrintTo(const Reported& report, std::ostream* out) {
  *out << "event " << ToUnderlying(report.code);
  if (const auto* number = std::get_if<uint64_t>(&report.value)) *out << " with " << *number;
  if (const auto* text = std::get_if<Text>(&report.value)) *out << " with \"" << ToUtf8(*text) << '"';
  if (const auto* ids = std::get_if<gui::IdList>(&report.value)) *out << " with " << testing::PrintToString(*ids);
}

void GuiTest::OpenScreen(uint32_t width, uint32_t height) {
  display.SetModes({{width, height}});
  machine.ConnectConsoles();
  sim::The<sim::FirmwareVolume>().LoadSetupImage();
  ASSERT_OK(board::StartImagePackages());
  ASSERT_OK(board::StartConsoleKeys());
  engine::State().hooks = &driver::BoardHookTable();

  gui::GetFrameBuffer().Attach(*LocateProtocol<efi::GraphicsOutputProtocol>());
  gui::GetApplication().AttachPointer(mouse.device.Connect());
  images_.emplace(gui::kSetupImagePackage);
  gui::LoadFirmwareVolumeFonts();
  ASSERT_OK(gui::OpenMainWindow());

  using namespace gui::style;
  page_ = &gui::Create<gui::CPageContainer>(gui::GetMainWindow().view());
  page_->ApplyProperties(Size(gui::kDesignWidth, gui::kDesignHeight) | Background(gui::palette::kGround) |
                         TextColor(gui::palette::kText));
  gui::GetWindowManager().SetCurrentPage(&page_->view());

  settleTime = 150ms;
  Start([] { gui::GetApplication().Run(); });
  // Out of the way of what the test will look at.
  mouse.MoveTo({static_cast<int>(width) - 1, static_cast<int>(height) - 1});
}

void GuiTest::SetState(gui::CControl& control, gui::ControlState state) {
  control.SetState(state);
  control.RegisterFocus();
}

void GuiTest::Show(gui::CControl& control, TextView text) {
  control.SetValueType(gui::ValueTypeCode::kString);
  control.SetValueData(Text{text});
  Settle(5ms);
}

void GuiTest::Focus(gui::CWidget& widget) {
  gui::GetApplication().SetKeyboardFocus(&widget.view());
  Settle();
}

gui::GuiItemHeader* GuiTest::NewItem() { return reinterpret_cast<gui::GuiItemHeader*>(&items_.emplace_back()); }

std::vector<Reported>& GuiTest::Listen(gui::CControl& control) {
  std::vector<Reported>& reports = reports_.emplace_back();
  control.SetUserValue(NewItem());
  control.SetCallback([&reports](gui::ControlEvent& event) { reports.push_back({event.code, Keep(event.value)}); });
  return reports;
}

}  // namespace zorv::test
