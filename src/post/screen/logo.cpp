#include "post/screen/logo.h"

#include "base/firmware_files.h"
#include "base/protocols.h"
#include "base/singleton.h"
#include "base/text.h"
#include "engine/board_variables.h"
#include "gfx/decoders.h"
#include "gfx/scaler.h"
#include "post/post_screen_protocol.h"
#include "post/post_state.h"
#include "post/screen/bgrt.h"

namespace zorv::post {
namespace {

using efi::Placement;

constexpr TextView kHint = u"Please press DEL or F2 to enter UEFI BIOS setting";
constexpr Resolution k4k{3840, 2160};
constexpr ImagePosition kHintPicturePosition{Placement::kCenterBottom};

struct LogoMode {
  std::optional<Resolution> resolution;
};

Result<gfx::Bitmap> DecodeLogo(ByteSpan file) {
  constexpr uint16_t kBmpSignature = 0x4D42;
  constexpr uint16_t kJpegSignature = 0xD8FF;
  switch (LoadNumber(Clip(file, 0, sizeof(uint16_t)))) {
    case kBmpSignature:
      return gfx::DecodeBmp(file);
    case kJpegSignature:
      return gfx::DecodeJpeg(file);
    default:
      return Status::kUnsupported;
  }
}

Result<gfx::Rect> DrawFitted(const gfx::Bitmap& image, ImagePosition position, Resolution screen) {
  const Resolution box = LogoBox(screen);
  const int64_t width = image.width();
  const int64_t height = image.height();
  const bool tall = width * box.height < height * box.width;
  const int64_t fittedWidth = tall ? screen.height * width * 4 / 10 / height : box.width;
  const int64_t fittedHeight = tall ? box.height : screen.width * height * 4 / 10 / width;

  gfx::Bitmap fitted = TRY(gfx::Bitmap::Create(fittedWidth, fittedHeight));
  gfx::ScaleImageBilinear(image, fitted);
  if (position.placement == Placement::kCenterTop) position.y = LogoCenterLine(screen) - fitted.height() / 2;
  return BltImage(fitted, position);
}

bool FitsScreen(const gfx::Bitmap& image) {
  const Resolution screen = GetScreenResolution().value_or(Resolution{});
  return image.width() <= screen.width && image.height() <= screen.height;
}

Result<gfx::Rect> DrawDecoded(const gfx::Bitmap& image, ImagePosition position, LogoSizing sizing) {
  if (!LocateGraphicsOutput() || !GetScreenResolution()) return Status::kUnsupported;
  if (sizing == LogoSizing::kFitted) return DrawFitted(image, position, *GetScreenResolution());
  if (sizing == LogoSizing::kMayChangeMode && !FitsScreen(image))
    SetClosestGraphicsMode({image.width(), image.height()});
  return FitsScreen(image) ? BltImage(image, position) : gfx::Rect{};
}

// The board's logo and the badges of other modules, drawn as one picture.
class LogoCollage {
 public:
  explicit LogoCollage(LogoSizing sizing) : sizing_{sizing} {}

  void Add(ByteSpan file, ImagePosition position) {
    const Result<gfx::Rect> drawn = DrawLogoImage(file, position, sizing_);
    intact_ = intact_ && drawn.ok();
    extent_ = extent_.Union(drawn.valueOr({}));
    // A second change of mode would wipe the first picture.
    if (sizing_ == LogoSizing::kMayChangeMode) sizing_ = LogoSizing::kAsItIs;
  }

  void AddBadges(efi::OemBadgingProtocol& badging) {
    for (uint32_t instance = 0;;) {
      uint32_t format = 0;
      uint8_t* image = nullptr;
      size_t size = 0, x = 0, y = 0;
      Placement placement{};
      if (IsError(badging.GetImage(&badging, &instance, &format, &image, &size, &placement, &x, &y))) return;
      Add(Buffer::Adopt(image, size), {placement, static_cast<int64_t>(x), static_cast<int64_t>(y)});
    }
  }

  bool intact() const { return intact_; }
  gfx::Rect extent() const { return extent_; }

 private:
  LogoSizing sizing_;
  gfx::Rect extent_;
  bool intact_ = true;
};

bool IsScreen4k() {
  const Resolution screen = GetScreenResolution().value_or(Resolution{});
  return screen.width >= k4k.width || screen.height >= k4k.height;
}

bool BoardHidesHint() {
  constexpr size_t kShowsSetupHint = 7;
  return GetVariableByte(engine::kBoardItemControlVariable, kShowsSetupHint).valueOr(1) == 0;
}

void DrawHintLine(const Text& text) {
  constexpr int64_t kBottomMargin = 60;
  constexpr efi::BltPixel kGray = 0x989898;
  if (IsScreen4k()) return;
  IgnoreError(PostScreen().DisplayGraphicsText(text.c_str(), 0, kBottomMargin, ToUnderlying(Placement::kCenterBottom),
                                               kGray, 0));
}

Result<gfx::Bitmap> LoadHintPicture() {
  if (!IsScreen4k()) return Status::kUnsupported;
  return DecodeLogo(TRY(ReadFirmwareVolumeFile(kHintPictureFile)));
}

}  // namespace

Result<gfx::Rect> DrawLogoImage(ByteSpan file, ImagePosition position, LogoSizing sizing) {
  return DrawDecoded(TRY(DecodeLogo(file)), position, sizing);
}

void DrawQuietBootLogo() {
  const Result<Buffer> logo = ReadFirmwareVolumeFile(kQuietBootLogoFile);
  const bool fitted = logo && Post().quietBoot == QuietBoot::kScaledLogo;
  if (fitted) SetNativeResolution();

  LogoCollage collage{fitted ? LogoSizing::kFitted : logo ? LogoSizing::kMayChangeMode : LogoSizing::kAsItIs};
  if (logo) collage.Add(*logo, {fitted ? Placement::kCenterTop : Placement::kCenter});
  for (const Handle handle : LocateHandles<efi::OemBadgingProtocol>()) {
    collage.AddBadges(*HandleProtocol<efi::OemBadgingProtocol>(handle));
  }
  if (collage.intact()) {
    if (fitted) IgnoreError(InstallBgrtTable(collage.extent()));
    DrawHintLine(Text{kHint});
  }
  Singleton<LogoMode>().resolution = GetScreenResolution();
}

void ClearPostHintText() {
  if (BoardHidesHint()) DrawHintLine(Text(kHint.size() + 1, u' '));
}

void DrawQuietBootLogo4k() {
  if (const Result<gfx::Bitmap> hint = LoadHintPicture()) {
    IgnoreError(DrawDecoded(*hint, kHintPicturePosition, LogoSizing::kMayChangeMode));
  }
}

void DrawPostHint4k() {
  if (!BoardHidesHint()) return;
  if (Result<gfx::Bitmap> hint = LoadHintPicture()) {
    hint->Erase();
    IgnoreError(DrawDecoded(*hint, kHintPicturePosition, LogoSizing::kMayChangeMode));
  }
}

void RestoreLogoResolution() {
  const std::optional<Resolution> resolution = Singleton<LogoMode>().resolution;
  if (resolution && resolution != GetScreenResolution()) SetClosestGraphicsMode(*resolution);
}

}  // namespace zorv::post
