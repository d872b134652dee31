// The on-screen keyboard, with the reference board's driver behind it.
#include "gui/framework/overlay/overlay.h"

#include "base/protocols.h"
#include "board/drivers/screen_keyboard/key_caps.h"
#include "board/drivers/screen_keyboard/screen_keyboard.h"
#include "tests/support/gui/gui_test.h"
#include "tests/support/gui/probe.h"
#include "themes/palette.h"

namespace zorv::test {
namespace {

using namespace gui;
using namespace gui::style;
using efi::BltOperation;
using efi::OverlayInputMode;

constexpr Color kFrame = palette::kOutline;

class OverlayTest : public GuiTest {
 protected:
  void SetUp() override {
    OpenScreen();
    ASSERT_OK(board::StartScreenKeyboard());
    driver = LocateProtocol<efi::OverlayProtocol>();
    page().SetCallback([this](ControlEvent&) { typed += GetApplication().key().character; });
  }

  Rect Panel() const {
    uint32_t top, left;
    EXPECT_OK(driver->GetPosition(driver, 0, &top, &left));
    return caps.panel().Offset(static_cast<int>(left), static_cast<int>(top));
  }

  // The character 0 stands for Shift.
  Spot KeyFor(char16_t character) const {
    const auto cap = std::ranges::find(caps.all(), efi::InputKey{{}, character}, &board::KeyCap::plain);
    return cap->area.Offset(Panel().left, Panel().top);
  }

  void ClickKeys(std::initializer_list<char16_t> keys) {
    for (const char16_t key : keys) mouse.Click(KeyFor(key));
  }

  const board::KeyCaps caps;
  efi::OverlayProtocol* driver;
  Text typed;
};

TEST_F(OverlayTest, ClicksOnThePanelTypeAndDoNotReachThePageUnderIt) {
  Probe& under = Add<Probe>(page(), Size(1024, 768));
  ShowOverlayForEditBox(OverlayInputMode::kText);
  ClickKeys({u'h', 0, u'i', u'i', u'1'});
  Screenshot("screen_keyboard");
  EXPECT_EQ(typed, u"hIi1");
  ShowOverlayForEditBox(OverlayInputMode::kNumeric);
  ClickKeys({u'h', u'2'});
  EXPECT_EQ(typed, u"hIi12");
  EXPECT_THAT(under.log, IsEmpty());

  HideOverlay();
  ClickKeys({u'3'});
  EXPECT_EQ(typed, u"hIi12");
  EXPECT_THAT(under.log, ElementsAre("click"));
  EXPECT_EQ(CountPixels(Panel().Outset(5), kFrame), 0);
}

TEST_F(OverlayTest, APanelThatTheUserOpenedOutlastsTheEditBox) {
  ASSERT_OK(ToggleOverlay());
  ShowOverlayForEditBox(OverlayInputMode::kText);
  HideOverlay();
  EXPECT_TRUE(OverlayShown());
  ASSERT_OK(ToggleOverlay());
  EXPECT_FALSE(OverlayShown());

  ASSERT_OK(ToggleOverlay());
  ReleaseOverlay();
  Settle();
  EXPECT_FALSE(driver->active);
  EXPECT_EQ(CountPixels(Panel().Outset(5), kFrame), 0);

  // The next run hands the released panel our interfaces and starts it again.
  ASSERT_OK(ToggleOverlay());
  Settle();
  EXPECT_TRUE(driver->active);
  EXPECT_GT(CountPixels(Panel().Outset(5), kFrame), 0);
  ReleaseOverlay();

  ASSERT_OK(UninstallProtocol(*driver, LocateHandles<efi::OverlayProtocol>().front()));
  EXPECT_EQ(ToggleOverlay(), Status::kNotFound);
}

TEST_F(OverlayTest, TheWindowIsDraggedByItsTitleBarAndStaysOnTheScreen) {
  ASSERT_OK(ToggleOverlay());
  const int titleBar = Panel().height() / 5;
  mouse.Drag({Panel().left + 300, Panel().top - 5}, {10, 1});
  EXPECT_EQ(Panel(), caps.panel().Offset(2, titleBar));
  EXPECT_EQ(ScreenPixel(0, 0), kFrame);
  ClickKeys({u'q'});
  EXPECT_EQ(typed, u"q");

  mouse.Drag({Panel().left + 300, Panel().top - 5}, {1020, 765});
  EXPECT_EQ(Panel().right, 1024 - 2);
  EXPECT_EQ(Panel().bottom, 768 - 2);
}

TEST_F(OverlayTest, APanelThatClosedItselfComesBackForTheNextEditBox) {
  ASSERT_OK(ToggleOverlay());
  ASSERT_OK(driver->Hide(driver));
  ShowOverlayForEditBox(OverlayInputMode::kText);
  EXPECT_TRUE(OverlayShown());
  HideOverlay();
  EXPECT_FALSE(OverlayShown());
}

TEST_F(OverlayTest, TheDriverCannotDrawBeforeItsWindowExists) {
  static efi::GraphicsOutputProtocol* drawing;
  static Status drawnAtStart;
  static const auto setDrawing = driver->SetDrawing;
  static const auto start = driver->Start;
  driver->SetDrawing = [](efi::OverlayProtocol* self, efi::GraphicsOutputProtocol* output, efi::Boolean on)
                           EFIAPI { return setDrawing(self, drawing = output, on); };
  driver->Start = [](efi::OverlayProtocol* self) EFIAPI {
    efi::BltPixel pixel{};
    drawnAtStart = drawing->Blt(drawing, &pixel, BltOperation::kBufferToVideo, 0, 0, 0, 0, 1, 1, 0);
    return start(self);
  };
  ASSERT_OK(AcquireOverlay());
  EXPECT_EQ(drawnAtStart, Status::kNotFound);
}

TEST_F(OverlayTest, TheDriverCanPatchAndReadItsPictureButNothingBeyondIt) {
  static efi::GraphicsOutputProtocol* drawing;
  static const auto setDrawing = driver->SetDrawing;
  driver->SetDrawing = [](efi::OverlayProtocol* self, efi::GraphicsOutputProtocol* output, efi::Boolean on)
                           EFIAPI { return setDrawing(self, drawing = output, on); };
  int resets = 0;
  SetOverlayImageResetHandler([&] { ++resets; });
  ASSERT_OK(AcquireOverlay());
  const size_t left = Panel().left, top = Panel().top, right = Panel().right;
  std::array<efi::BltPixel, 4> pixels{0x11, 0x22, 0x33, 0x44};
  const auto read = [&](size_t x, size_t y) {
    return drawing->Blt(drawing, pixels.data(), BltOperation::kVideoToBuffer, x, y, 0, 0, 2, 2, 0);
  };
  const auto write = [&](size_t x, size_t y, size_t width = 2) {
    return drawing->Blt(drawing, pixels.data(), BltOperation::kBufferToVideo, 0, 0, x, y, width, 2, 4096);
  };

  EXPECT_EQ(read(left, top), Status::kInvalidParameter);
  EXPECT_OK(write(left + 5, top + 7));
  Settle();
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(ScreenPixel(Panel().left + 5, Panel().top + 8), 0xFF000033);
  EXPECT_OK(read(left + 6, top + 7));
  EXPECT_THAT(pixels, ElementsAre(0xFF000022, 0, 0xFF000044, 0));

  EXPECT_EQ(write(left - 1, top), Status::kInvalidParameter);
  EXPECT_EQ(write(right - 1, top), Status::kInvalidParameter);
  EXPECT_EQ(write(left + 4, top, SIZE_MAX - 1), Status::kInvalidParameter);
  EXPECT_EQ(read(right - 1, top), Status::kInvalidParameter);
}

}  // namespace
}  // namespace zorv::test
