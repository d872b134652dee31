#include "base/byte_writer.h"
#include "gui/pages/dialogs/confirm_popup.h"
#include "sim/storage/drives.h"
#include "tests/support/gui/setup_test.h"

namespace zorv::test {
namespace {

class ScreenCaptureTest : public SetupTest {
 protected:
  ScreenCaptureTest() { rtc.Freeze({.year = 2026, .month = 3, .day = 15, .hour = 8, .minute = 30, .second = 12}); }

  static sim::FileSystem& AddStick() { return sim::The<sim::Drives>().AddUsbStick().files; }
};

TEST_F(ScreenCaptureTest, FileHoldsTheScreenAsItWasBeforeTheDialog) {
  sim::FileSystem& stick = AddStick();
  stick.capacity = uint64_t{7633} << 20;
  EnterSetup();
  ByteWriter expected;
  expected.Ascii("BM").U32(3'145'782).U32(0).U32(54).U32(40).U32(1024).U32(768).U16(1).U16(32).U32(0);
  expected.U32(3'145'728).Zeros(16);
  for (size_t y = 768; y-- > 0;) {
    for (size_t x = 0; x < 1024; ++x) expected.U32(display.PixelAt(x, y) | 0xFF000000);
  }

  Press(Key::kF12, Key::kF12);
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"Please select the USB flash drive", u"fs0:\\ [USB 7633 MB]", u"Cancel"));
  Screenshot("screen_capture");
  Press(Key::kEnter);
  EXPECT_THAT(VisibleTexts(),
              ElementsAre(u"Screen Capture Successfully", u"Image saved in fs0:\\260315083012.BMP", u"Ok"));
  EXPECT_TRUE(stick.Get(u"260315083012.BMP") == expected.Take());
  EXPECT_EQ(stick.openFiles(), 0);
  Press(Key::kEnter);
  EXPECT_EQ(FocusedRow(), u"System Language | English");
}

TEST_F(ScreenCaptureTest, NameCountsTheYearFromTwoThousandEvenBeforeIt) {
  sim::FileSystem& stick = AddStick();
  rtc.Freeze({.year = 1999, .month = 12, .day = 31, .hour = 23, .minute = 59, .second = 58});
  EnterSetup();
  Press(Key::kF12, Key::kEnter);
  EXPECT_THAT(VisibleTexts(), Contains(u"Image saved in fs0:\\-11231235958.BMP"));
  EXPECT_TRUE(stick.Get(u"-11231235958.BMP").has_value());
}

// Two captures within one second get the same name. The later one takes the file whole, even where the earlier one
// was longer.
TEST_F(ScreenCaptureTest, ACaptureUnderAnExistingNameLeavesNothingOfTheOldFile) {
  sim::FileSystem& stick = AddStick();
  stick.Put(u"260315083012.BMP", Bytes(4'000'000, 0xAA));
  EnterSetup();
  Press(Key::kF12, Key::kEnter);
  EXPECT_THAT(VisibleTexts(), Contains(u"Image saved in fs0:\\260315083012.BMP"));
  EXPECT_EQ(stick.Get(u"260315083012.BMP")->size(), 3'145'782u);
  EXPECT_THAT(stick.List(), SizeIs(1));
}

// The later capture takes the place of the earlier one, so a stick with room for one copy takes it. One that fails
// part-way leaves no file behind, since the earlier one is gone by then.
TEST_F(ScreenCaptureTest, ACaptureUnderAnExistingNameNeedsRoomForOneCopy) {
  constexpr uint64_t kCapture = 54 + 1024 * 768 * 4;  // The header, and four bytes a pixel.
  sim::FileSystem& stick = AddStick();
  stick.Put(u"260315083012.BMP", Bytes(kCapture + 5000, 0xAA));
  stick.Fill();
  EnterSetup();
  Press(Key::kF12, Key::kEnter);
  EXPECT_THAT(VisibleTexts(), Contains(u"Image saved in fs0:\\260315083012.BMP"));
  const std::optional<Bytes> saved = stick.Get(u"260315083012.BMP");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->size(), kCapture);
  EXPECT_THAT(Clip(ByteSpan{*saved}, 0, 2), ElementsAre('B', 'M'));
  Press(Key::kEnter);

  stick.Put(u"260315083012.BMP", Bytes(1000, 0xAA));
  stick.Fill(1 << 20);
  Press(Key::kF12, Key::kEnter);
  EXPECT_THAT(ScreenText(), HasText(u"USB flash drive is out of resources."));
  EXPECT_THAT(stick.List(), IsEmpty());
  EXPECT_EQ(stick.openFiles(), 0);
}

TEST_F(ScreenCaptureTest, NothingIsLeftOnTheStickWhenItIsCancelledOrFails) {
  sim::The<sim::Drives>().AddSataDisk(0);
  EnterSetup();
  const auto expectFailure = [&](TextView reason) {
    EXPECT_THAT(ScreenText(), AllOf(HasText(u"Screen Capture Failed"), HasText(reason)));
    Press(Key::kEnter);
  };
  Press(Key::kF12);
  expectFailure(u"Please ensure that USB flash drive");

  sim::FileSystem& stick = AddStick();
  Press(Key::kF12, Key::kEscape, Key::kF12);
  PressButton(u"Cancel");
  stick.Fill(1 << 20);
  Press(Key::kF12, Key::kEnter);
  expectFailure(u"USB flash drive is out of resources.");
  stick.writeProtected = true;
  Press(Key::kF12, Key::kEnter);
  expectFailure(u"USB flash drive with NTFS format is not supported.");
  EXPECT_THAT(stick.List(), IsEmpty());
  EXPECT_EQ(FocusedRow(), u"System Language | English");
}

TEST_F(ScreenCaptureTest, BoxUnderTheCaptureIsStillWaitingForItsAnswer) {
  sim::FileSystem& stick = AddStick();
  EnterSetup();
  std::optional<bool> answer;
  FromAnotherDriver([&] { answer = gui::RunMessageBox(Text{u"Title"}, Text{u"Sure?"}, efi::MessageBoxType::kYesNo); });
  Press(Key::kTab, Key::kF12, Key::kEnter, Key::kEnter);
  EXPECT_THAT(stick.List(), SizeIs(1));
  EXPECT_EQ(answer, std::nullopt);
  EXPECT_EQ(FocusedText(), u"No");
  Press(Key::kEnter);
  EXPECT_EQ(answer, false);
}

}  // namespace
}  // namespace zorv::test
