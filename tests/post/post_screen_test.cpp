#include "post/screen/post_screen.h"

#include <numeric>

#include "base/byte_reader.h"
#include "base/event.h"
#include "engine/hii/strings.h"
#include "engine/state.h"
#include "gfx/decoders.h"
#include "post/launch/launch.h"
#include "post/screen/logo.h"
#include "sim/boot/acpi_tables.h"
#include "sim/hii/firmware_volume.h"
#include "sim/hii/font.h"
#include "strings/text_screen.h"
#include "tests/gfx/jpeg_reference.h"
#include "tests/gfx/pictures.h"
#include "tests/post/post_test.h"
#include "uefi/board/bgrt_invalidate.h"
#include "uefi/board/board_logo.h"
#include "uefi/board/board_version.h"
#include "uefi/board/post_screen.h"
#include "uefi/edid_active.h"

namespace zorv::test {
namespace {

using efi::Placement;
using gfx::Rect;
using Mode = sim::Display::Mode;

constexpr uint32_t kRed = 0xFF0000;
constexpr TextView kHint = u"Please press DEL or F2 to enter UEFI BIOS setting";

Bytes RedBmp(int width, int height) {
  ByteWriter file;
  file.Ascii("BM").U32(54 + width * height * 4).U32(0).U32(54).U32(40).U32(width).U32(height).U16(1).U16(32).Zeros(24);
  for (int i = 0; i < width * height; ++i) file.U32(kRed);
  return file.Take();
}

class PostScreenTest : public PostTest {
 protected:
  PostScreenTest() {
    SetQuietBoot(1);
    UseMode({1024, 768});
    volume.Put(post::kQuietBootLogoFile, RedBmp(200, 100));
  }

  void UseMode(Mode first) { display.SetModes({first, {1024, 768}, {1280, 720}, {1920, 1080}, {800, 600}}); }

  void ConnectPanel(int width, int height) {
    static std::array<uint8_t, 128> edid{};
    edid[24] = 2;
    edid[56] = width & 0xFF;
    edid[58] = width >> 8 << 4;
    edid[59] = height & 0xFF;
    edid[61] = height >> 8 << 4;
    Install(efi::EdidActiveProtocol{edid.size(), edid.data()}, display.Connect());
  }

  // The bounding box of the pixels that pass the test.
  Rect Extent(const std::function<bool(uint32_t)>& counts = [](uint32_t pixel) { return pixel == kRed; }) const {
    Rect extent;
    const int width = display.mode().width;
    for (int i = 0; const uint32_t pixel : display.pixels()) {
      if (pixel && counts(pixel)) extent = extent.Union(Rect::At(i % width, i / width, 1, 1));
      ++i;
    }
    return extent;
  }

  Rect HintExtent() const {
    return Extent([](uint32_t pixel) { return pixel != kRed; });
  }

  efi::BgrtTable Bgrt() const {
    EXPECT_THAT(acpi.tables(), SizeIs(1));
    const Bytes& table = acpi.tables().begin()->second;
    EXPECT_EQ(std::accumulate(table.begin(), table.end(), 0) % 256, 0);
    return *ReadAt<efi::BgrtTable>(table);
  }

  sim::FirmwareVolume& volume = sim::The<sim::FirmwareVolume>();
  sim::AcpiTables& acpi = sim::The<sim::AcpiTables>();
};

TEST_F(PostScreenTest, ShowsThePlainLogoAboveTheHint) {
  ShowPostScreen();
  EXPECT_EQ(Extent(), Rect::At(412, 243, 200, 100));
  EXPECT_THAT(sim::The<sim::HiiFont>().rendered(), ElementsAre(kHint));
  EXPECT_TRUE(Rect::At(316, 768 - 60 - 19, 392, 19).Contains(HintExtent()));
  EXPECT_EQ(engine::State().postStatus, engine::PostStatus::kQuietLogo);
  EXPECT_THAT(acpi.tables(), IsEmpty());
}

TEST_F(PostScreenTest, TheBoardCanHideTheHintAtAnyResolution) {
  for (const Mode mode : {Mode{1024, 768}, Mode{3840, 2160}}) {
    for (const uint8_t shown : {0, 1}) {
      InOneBoot([&] {
        UseMode(mode);
        PatchVariable(u"SIBoardItemControl", 7, BytesOf(shown));
        ShowPostScreen();
        EXPECT_EQ(HintExtent().empty(), !shown);
        EXPECT_EQ(sim::The<sim::HiiFont>().rendered().empty(), mode.width == 3840);
      });
    }
  }
}

TEST_F(PostScreenTest, PlacesAndClipsImages) {
  const struct {
    post::ImagePosition position;
    Rect expected;
  } cases[] = {
      {{Placement::kLeftTop, 10, 20}, Rect::At(10, 20, 600, 500)},
      {{Placement::kCenterTop, 10, 20}, Rect::At(212, 20, 600, 500)},
      {{Placement::kRightTop, 10, 20}, Rect::At(414, 20, 600, 500)},
      {{Placement::kCenterRight, 10, 20}, Rect::At(414, 134, 600, 500)},
      {{Placement::kRightBottom, 10, 20}, Rect::At(414, 248, 600, 500)},
      {{Placement::kCenterBottom, 10, 20}, Rect::At(212, 248, 600, 500)},
      {{Placement::kLeftBottom, 10, 20}, Rect::At(10, 248, 600, 500)},
      {{Placement::kCenterLeft, 10, 20}, Rect::At(10, 134, 600, 500)},
      {{Placement::kCenter, 10, 20}, Rect::At(212, 134, 600, 500)},
      {{Placement{77}, -100, 700}, Rect::At(0, 700, 500, 68)},
      {{Placement::kCustom, INT64_MAX, INT64_MIN}, Rect{}},
  };
  ShowPostScreen();
  const gfx::Bitmap image = Plain(600, 500, 0xFFFF0000);
  for (const auto& [position, expected] : cases) {
    display.Fill(0);
    EXPECT_EQ(post::BltImage(image, position), expected);
    EXPECT_EQ(Extent(), expected);
  }
}

TEST_F(PostScreenTest, ALogoLargerThanTheScreenChangesTheMode) {
  volume.Put(post::kQuietBootLogoFile, RedBmp(1200, 700));
  ShowPostScreen();
  EXPECT_EQ(display.mode(), (Mode{1280, 720}));
  EXPECT_EQ(Extent(), Rect::At(40, 10, 1200, 700));
  EXPECT_EQ(*post::DrawLogoImage(RedBmp(1300, 2), {}, post::LogoSizing::kAsItIs), Rect{});
}

TEST_F(PostScreenTest, ABrokenLogoCostsOnlyTheLogo) {
  SetQuietBoot(2);
  for (const Bytes& file : {RedBmp(0, 5), RedBmp(2000, 1), Bytes{0xFF, 0xD8, 0xFF}, Bytes{1}}) {
    InOneBoot([&] {
      volume.Put(post::kQuietBootLogoFile, file);
      PowerOn();
      EXPECT_TRUE(Extent([](uint32_t) { return true; }).empty());
      EXPECT_THAT(acpi.tables(), IsEmpty());
      EXPECT_TRUE(RunUntilSetup());
    });
  }
}

TEST_F(PostScreenTest, TheScaledLogoIsHandedToTheOperatingSystem) {
  gfx::Bitmap picture = Plain(301, 100, 0xFF20C0A0);
  std::fill_n(picture.row(0), 301 * 30, 0xFFF04010);
  volume.Put(post::kQuietBootLogoFile, EncodeJpeg(picture));
  SetQuietBoot(2);
  ConnectPanel(1920, 1080);
  ShowPostScreen();
  ASSERT_EQ(display.mode(), (Mode{1920, 1080}));

  const efi::BgrtTable table = Bgrt();
  EXPECT_EQ(table.status, 1);
  const auto* file = reinterpret_cast<const uint8_t*>(table.imageAddress);
  const gfx::Bitmap logo = *gfx::DecodeBmp({file, LoadNumber({file + 2, 4})});
  const Rect place = Rect::At(table.imageX, table.imageY, logo.width(), logo.height());
  ASSERT_EQ(place, Rect::At(576, 412 - 127, 768, 255));
  EXPECT_NE(logo.row(0)[0], logo.row(254)[0]);
  for (int y = 0; y < logo.height(); ++y) {
    for (int x = 0; x < logo.width(); ++x) {
      ASSERT_EQ(logo.row(y)[x] & 0xFFFFFF, display.PixelAt(place.left + x, place.top + y));
    }
  }

  keyboard.Queue(Key::kTab);
  Run([] { Stall(1s); });
  EXPECT_EQ(engine::State().postStatus, engine::PostStatus::kTextScreen);
  EXPECT_EQ(Bgrt().status, 0);
  EXPECT_OK(LocateProtocol<efi::BgrtInvalidateProtocol>()->InvalidateBootLogo());
  EXPECT_EQ(Bgrt().status, 0);

  sim::The<sim::LegacyBios>();
  IgnoreError(post::LaunchBootOption(BbsPath(efi::BbsDeviceType::kHardDisk), {}, post::Failures::kReport));
  EXPECT_OK(LocateProtocol<efi::BgrtInvalidateProtocol>()->InvalidateBootLogo());
  EXPECT_THAT(acpi.tables(), IsEmpty());
}

TEST_F(PostScreenTest, ABoxOrSetupOverTheScaledLogoTellsTheOperatingSystemItIsGone) {
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"a message box",
       [&] {
         keyboard.Queue(Key::kEnter);
         Run([] {
           uint8_t answer = 0;
           EXPECT_OK(LocateProtocol<efi::PostScreenProtocol>()->DisplayMessageBox(u"Title", u"Text",
                                                                                  efi::MessageBoxType::kOk, &answer));
         });
       }},
      {"setup", [&] { EnterSetup(); }},
  };
  SetQuietBoot(2);
  for (const auto& [what, drawOver] : cases) {
    InOneBoot([&] {
      ShowPostScreen();
      ASSERT_EQ(Bgrt().status, 1);
      drawOver();
      EXPECT_EQ(Bgrt().status, 0) << what;
    });
  }
}

TEST_F(PostScreenTest, APanelWithoutItsOwnModeGetsItsShape) {
  SetQuietBoot(2);
  ConnectPanel(1600, 1200);
  ShowPostScreen();
  EXPECT_EQ(display.mode(), (Mode{800, 600}));
}

TEST_F(PostScreenTest, BadgesAndTheBootFlowsLogoJoinTheLogo) {
  static const Bytes kBoardLogo = RedBmp(4, 4);
  Install(efi::OemBadgingProtocol{[](efi::OemBadgingProtocol*, uint32_t* instance, uint32_t*, uint8_t** image,
                                     size_t* size, Placement* placement, size_t* x, size_t* y) EFIAPI {
    if ((*instance)++ > 0) return Status::kNotFound;
    *size = kBoardLogo.size();
    *image = Buffer::CopyOf(kBoardLogo)->Release();
    *placement = Placement::kRightBottom;
    *x = *y = 8;
    return Status::kSuccess;
  }});
  Install(efi::BoardLogoProtocol{[](efi::BoardLogoProtocol*) EFIAPI { return Status::kSuccess; },
                                 [](efi::BoardLogoProtocol*, size_t* x, size_t* y, const uint8_t** image) EFIAPI {
                                   *x = *y = 5;
                                   *image = kBoardLogo.data();
                                   return Status::kSuccess;
                                 }});
  post::WriteBootFlow(post::BootFlow::kOemLogo);
  PowerOn();
  EXPECT_EQ(Extent(), (Rect{5, 5, 1016, 760}));
}

TEST_F(PostScreenTest, MessagesStartBelowTheSmallLogo) {
  volume.Put(post::kSmallLogoFile, RedBmp(50, 20));
  SetQuietBoot(0);
  ShowPostScreen();
  EXPECT_OK(LocateProtocol<efi::PostScreenProtocol>()->DisplayPostMessage(u"Hello"));
  EXPECT_EQ(Extent(), Rect::At((1024 - 80 * 8) / 2, (768 - 25 * 19) / 2, 50, 20));
  EXPECT_EQ(console.Row(2), u"Hello");
}

TEST_F(PostScreenTest, TheVersionLineTakesTheBoardsRecord) {
  Install(efi::BoardVersionProtocol{[](uint32_t item, const char** record) EFIAPI {
    *record = "3.09.0815.2026";
    return item == 18 ? Status::kSuccess : Status::kNotFound;
  }});
  PowerOn();
  EXPECT_THAT(engine::EngineText(str::kVersionLine), AllOf(HasText(u"3.09.0815"), HasText(u"2026")));
}

}  // namespace
}  // namespace zorv::test
