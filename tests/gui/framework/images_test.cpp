#include "base/protocols.h"
#include "board/drivers/image_packages.h"
#include "gui/framework/images/fonts.h"
#include "gui/framework/images/image_cache.h"
#include "gui/framework/images/offscreen_surface.h"
#include "sim/hii/firmware_volume.h"
#include "sim/storage/drives.h"
#include "tests/support/core/machine_test.h"
#include "uefi/board/image.h"

namespace zorv::test {
namespace {

using namespace gui;

constexpr Guid kFirst = "00000001-0000-0000-0000-000000000000"_guid;
constexpr Guid kSecond = "00000002-0000-0000-0000-000000000000"_guid;

Bytes OnePixelBmp(gfx::Color color) {
  ByteWriter out;
  return out.Ascii("BM").Zeros(8).U32(54).U32(40).U32(1).U32(1).U16(1).U16(32).Zeros(24).U32(color).Take();
}

uint32_t RgbOf(const Image& image) { return image ? image->row(0)[0] & 0xFFFFFF : UINT32_MAX; }

class ImagesTest : public MachineTest {
 protected:
  sim::FirmwareVolume& volume = sim::The<sim::FirmwareVolume>();
  sim::FileSystem& stick = sim::The<sim::Drives>().AddUsbStick().files;
};

TEST_F(ImagesTest, PicturesAreDecodedOnceAndFailuresAreNotRemembered) {
  stick.Put(u"invalid.png", OnePixelBmp(0xBAD));
  const Text longName(300, u'x');
  const std::string path = "file://" + Narrow(longName);
  CImageCache& cache = GetImageCache();
  EXPECT_EQ(RgbOf(cache.GetByPath(path)), 0xBAD);
  EXPECT_EQ(RgbOf(cache.GetByResource(kFirst, kNoImage)), 0xBAD);
  EXPECT_EQ(RgbOf(cache.GetByResource(kFirst, 7)), 0xBAD);

  stick.Put(longName, OnePixelBmp(1));
  volume.Put(kFirst, OnePixelBmp(2));
  const Image byPath = cache.GetByPath(path);
  const Image byGuid = cache.GetByResource(kFirst, kNoImage);
  EXPECT_EQ(RgbOf(byPath), 1);
  EXPECT_EQ(RgbOf(byGuid), 2);
  EXPECT_EQ(cache.GetByPath(path), byPath);
  EXPECT_EQ(cache.GetByResource(kFirst, kNoImage), byGuid);
}

// Reading all of such a file from a stick would take long, and the room for it is not taken either.
TEST_F(ImagesTest, APictureTooLargeForSetupIsRefusedByItsStart) {
  ByteWriter bmp;
  bmp.Ascii("BM").Zeros(8).U32(62).U32(40).U32(30000).U32(30000).U16(1).U16(1).Zeros(32).Zeros(8 << 20);
  ByteWriter jpeg;
  jpeg.Bytes(Bytes{0xFF, 0xD8, 0xFF, 0xE0}).BigU16(16).Ascii("JFIF").Zeros(10);
  jpeg.Bytes(Bytes{0xFF, 0xC0}).BigU16(17).U8(8).BigU16(30000).BigU16(30000).Zeros(8 << 20);
  for (ByteWriter* file : {&bmp, &jpeg}) {
    stick.Put(u"vast.bmp", file->bytes());
    EXPECT_EQ(GetImageCache().GetByPath("file://vast.bmp"), nullptr);
    EXPECT_LT(pool.peakBytes(), 1 << 20);
  }
}

TEST_F(ImagesTest, ACorruptPictureGivesNullAndLeaksNothing) {
  stick.Put(u"invalid.png", Bytes(80, 'B'));
  volume.Put(kFirst, Bytes{0xFF, 0xD8, 0xFF, 0xC0});
  const size_t blocks = pool.blocksInUse();
  EXPECT_EQ(GetImageCache().GetByResource(kFirst, kNoImage), nullptr);
  EXPECT_EQ(pool.blocksInUse(), blocks);
  EXPECT_EQ(stick.openFiles(), 0);
}

TEST_F(ImagesTest, PackagesAreToldApartAndAnimationFramesAreAskedForByIndex) {
  static Bytes served;
  static constexpr auto serve = [](uint32_t color, const uint8_t** data, size_t* size) {
    served = OnePixelBmp(color);
    *data = served.data();
    *size = served.size();
    return Status::kSuccess;
  };
  efi::ImageProtocol protocol{
      .GetImage = [](const Guid* package, uint16_t, const uint8_t** data, size_t* size)
                      EFIAPI { return serve(package->data1, data, size); },
      .GetImageOfClass = [](const Guid*, uint16_t, uint32_t imageClass, uint32_t index, const uint8_t** data,
                            size_t* size) EFIAPI { return serve(imageClass * 100 + index, data, size); }};
  ASSERT_OK(InstallProtocol(protocol));
  const std::pair<ImageId, uint32_t> answers[] = {{2445, 1},    {2384, 1},    {2385, 2800},
                                                  {2414, 2829}, {2415, 2800}, {2444, 2829}};
  for (const auto& [id, answer] : answers) EXPECT_EQ(RgbOf(GetImageCache().GetByResource(kFirst, id)), answer) << id;
  EXPECT_EQ(RgbOf(GetImageCache().GetByResource(kSecond, 2384)), 2);
  EXPECT_EQ(RgbOf(GetImageCache().GetByResource(kFirst, 2384)), 1);
}

TEST_F(ImagesTest, BuiltArtworkIsServedWhileItsPackageIsLoaded) {
  constexpr ImageId kFanFrame = 1839;
  volume.LoadSetupImage();
  ASSERT_OK(board::StartImagePackages());
  CImageCache& cache = GetImageCache();
  {
    const LoadedImagePackage package(kSetupImagePackage);
    const Image frame = cache.GetByResource(kSetupImagePackage, kFanFrame);
    const Image next = cache.GetByResource(kSetupImagePackage, kFanFrame + 1);
    ASSERT_TRUE(frame && next);
    EXPECT_FALSE(frame->opaque());
    EXPECT_FALSE(SameBytes(ElementBytes(frame->pixels()), ElementBytes(next->pixels())));
  }
  EXPECT_TRUE(cache.GetByResource(kSetupImagePackage, kFanFrame));
  EXPECT_FALSE(cache.GetByResource(kSetupImagePackage, kFanFrame + 2));
}

TEST_F(ImagesTest, PutPixelsCopiesWhatFitsAndSparesTheBitmapStillShown) {
  const gfx::Pixel pixels[] = {1, 2, 3};
  CImageCache& cache = GetImageCache();
  const Image shown = cache.PutPixels(BytesOf(pixels), 2, 1, kFirst);
  const Image replacement = cache.PutPixels(BytesOf(pixels), 2, 2, kFirst);
  EXPECT_THAT(shown->pixels(), ElementsAre(1, 2));
  EXPECT_THAT(replacement->pixels(), ElementsAre(1, 2, 3, 0));
  EXPECT_EQ(cache.GetByResource(kFirst, kNoImage), replacement);
  EXPECT_FALSE(cache.PutPixels({}, 2, 2, kFirst));
  EXPECT_FALSE(cache.PutPixels(BytesOf(pixels), -1, 2, kFirst));
}

TEST_F(ImagesTest, SurfacesStartTransparentAndImpossibleOnesDrawNothing) {
  EXPECT_THAT(COffscreenSurface(2, 1).bitmap().pixels(), ElementsAre(0, 0));
  for (const int side : {0, -3, 20000, 1 << 16, INT_MAX}) {
    COffscreenSurface surface(side, side);
    surface.canvas().DrawColor(gfx::kWhite);
    surface.canvas().DrawText(u"x", {0, 9}, GetFont(14), {});
    EXPECT_TRUE(surface.bitmap().empty()) << side;
  }
}

class FontsTest : public ImagesTest {
 protected:
  static Bytes Drawn(TextView text, const std::optional<Guid>& key = {}) {
    COffscreenSurface surface(24, 24);
    surface.canvas().DrawText(text, {2, 18}, GetFont(16, key), {});
    return ToBytes(ElementBytes(surface.bitmap().pixels()));
  }
  static bool Has(char16_t character) { return Drawn({&character, 1}) != Drawn(u"\uE000"); }
};

TEST_F(FontsTest, VolumeFontsSupplyWhatTheBuiltInOneLacksUntilReleased) {
  volume.LoadSetupImage();
  const size_t blocks = pool.blocksInUse();
  LoadFirmwareVolumeFonts();
  for (const char16_t character : TextView{u"Aéßñ°µЖё←↑→↓▶日本語简体繁體한국어"})
    EXPECT_TRUE(Has(character)) << +character;
  EXPECT_NE(Drawn(u"A", kHeadingFont), Drawn(u"A"));
  EXPECT_EQ(Drawn(u"→", kHeadingFont), Drawn(u"→"));
  EXPECT_LT(GetFont(16).Measure(u"AVAVAVAV") + 2, GetFont(16).Measure(u"AAAAVVVV"));

  ReleaseFonts();
  EXPECT_EQ(pool.blocksInUse(), blocks);
  EXPECT_FALSE(Has(u'日'));
}

TEST_F(FontsTest, MissingAndBrokenVolumeFontsLeaveTheBuiltInOne) {
  volume.Put(kHeadingFont, Bytes(500, 1));
  LoadFirmwareVolumeFonts();
  EXPECT_TRUE(Has(u'Ж'));
  EXPECT_EQ(Drawn(u"A", kHeadingFont), Drawn(u"A"));
}

}  // namespace
}  // namespace zorv::test
