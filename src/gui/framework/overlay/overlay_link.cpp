#include "gui/framework/overlay/overlay_link.h"

#include <algorithm>
#include <utility>

#include "base/event.h"
#include "gui/framework/images/image_cache.h"

namespace zorv::gui {
namespace {

// Keeps the driver's timer out while the loop reads or changes what they share.
constexpr efi::Tpl kLockLevel = efi::Tpl::kNotify;

// A Blt pixel's top byte means nothing.
gfx::Pixel Opaque(efi::BltPixel pixel) { return gfx::WithAlpha(pixel, gfx::kOpaque); }

}  // namespace

OverlayLink::OverlayLink(efi::OverlayProtocol& overlay, efi::GraphicsOutputProtocol& screen,
                         efi::PointerProtocol& pointer)
    : overlay_(overlay), screen_(screen), pointer_(pointer), drawing_{screen, this}, filteredPointer_{pointer, this} {
  ConnectDrawing();
  ConnectPointer();
  IgnoreError(overlay_.SetPointer(&overlay_, &filteredPointer_));
  IgnoreError(overlay_.SetDrawing(&overlay_, &drawing_, true));
  IgnoreError(overlay_.Start(&overlay_));
}

OverlayLink::~OverlayLink() {
  IgnoreError(overlay_.Hide(&overlay_));
  IgnoreError(overlay_.Release(&overlay_));
  IgnoreError(overlay_.SetDrawing(&overlay_, nullptr, false));
  IgnoreError(overlay_.SetPointer(&overlay_, nullptr));
}

void OverlayLink::ConnectDrawing() {
  using Output = efi::GraphicsOutputProtocol;
  drawing_.QueryMode = [](Output* self, uint32_t mode, size_t* size, efi::GraphicsModeInfo** info) EFIAPI {
    Output& screen = From(self).screen_;
    return screen.QueryMode(&screen, mode, size, info);
  };
  drawing_.SetMode = [](Output* self, uint32_t mode) EFIAPI {
    Output& screen = From(self).screen_;
    return screen.SetMode(&screen, mode);
  };
  // The driver's rows are always packed.
  drawing_.Blt = [](Output* self, efi::BltPixel* buffer, efi::BltOperation operation, size_t fromX, size_t fromY,
                    size_t toX, size_t toY, size_t width, size_t height, size_t /*delta*/) EFIAPI {
    OverlayLink& link = From(self);
    if (!link.framed_) return Status::kNotFound;
    if (operation == efi::BltOperation::kVideoToBuffer)
      return link.ReadPixels(buffer, link.AreaInPanel(fromX, fromY, width, height));
    if (operation != efi::BltOperation::kBufferToVideo) return Status::kSuccess;
    if (buffer) {
      // A picture of the panel's size is the panel, wherever it is sent.
      const Rect panel = link.panel();
      const bool whole = std::cmp_equal(width, panel.width()) && std::cmp_equal(height, panel.height());
      return link.WritePixels(
          buffer, whole ? Rect{0, 0, panel.width(), panel.height()} : link.AreaInPanel(toX, toY, width, height));
    }
    link.changes_.visible = false;
    return Status::kSuccess;
  };
}

void OverlayLink::ConnectPointer() {
  filteredPointer_.GetPosition = [](efi::PointerProtocol* self, int32_t* x, int32_t* y, int32_t* z)
                                     EFIAPI { return From(self).ReadPointer(*x, *y, *z); };
  filteredPointer_.GetButton = [](efi::PointerProtocol* self, efi::PointerButton* button) EFIAPI {
    OverlayLink& link = From(self);
    *button = efi::PointerButton::kNone;
    int32_t x = 0, y = 0, z = 0;
    const Status status = link.ReadPointer(x, y, z);
    return IsError(status) ? status : link.pointer_.GetButton(&link.pointer_, button);
  };
}

Rect OverlayLink::panel() const {
  uint32_t top = 0, left = 0, width = 0, height = 0;
  if (IsError(overlay_.GetPosition(&overlay_, 0, &top, &left)) || IsError(overlay_.GetSize(&overlay_, &width, &height)))
    return {};
  if (std::max({top, left, width, height}) > gfx::Bitmap::kMaxSide) return {};
  return Rect::At(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height));
}

bool OverlayLink::IsOverPanel(Point position) const {
  const Rect area = panel();
  return !dragged_ && area.Contains(position.x, position.y) && position.x != area.left && position.y != area.top;
}

bool OverlayLink::OfferPointer(Point position, bool dragged) {
  dragged_ = dragged;
  const bool taken = overlay_.active && IsOverPanel(position);
  IgnoreError(overlay_.SetPointer(&overlay_, taken ? &filteredPointer_ : nullptr));
  return taken;
}

Status OverlayLink::ReadPointer(int32_t& x, int32_t& y, int32_t& z) const {
  if (!overlay_.active) return Status::kUnsupported;
  if (!IsError(pointer_.GetPosition(&pointer_, &x, &y, &z)) && IsOverPanel({x, y})) return Status::kSuccess;
  x = y = z = 0;
  return Status::kNotReady;
}

std::optional<Rect> OverlayLink::AreaInPanel(size_t x, size_t y, size_t width, size_t height) const {
  if (std::max({x, y, width, height}) > gfx::Bitmap::kMaxSide) return std::nullopt;
  const Rect whole = panel();
  const Rect area =
      Rect::At(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height));
  if (!whole.Contains(area)) return std::nullopt;
  return area.Offset(-whole.left, -whole.top);
}

Status OverlayLink::ReadPixels(efi::BltPixel* buffer, std::optional<Rect> area) const {
  if (!buffer || !area || picture_.empty() || !picture_.bounds().Contains(*area)) return Status::kInvalidParameter;
  for (int y = area->top; y < area->bottom; ++y)
    buffer = std::copy_n(picture_.row(y) + area->left, area->width(), buffer);
  return Status::kSuccess;
}

// Answers whether the picture had to be made anew.
Result<bool> OverlayLink::FitPicture() {
  const Rect area = panel();
  if (!picture_.empty() && picture_.width() == area.width() && picture_.height() == area.height()) return false;
  picture_ = TRY(gfx::Bitmap::Create(area.width(), area.height()));
  return true;
}

Status OverlayLink::WritePixels(const efi::BltPixel* buffer, std::optional<Rect> area) {
  if (!area) return Status::kInvalidParameter;
  const bool isNew = TRY(FitPicture());
  if (!picture_.bounds().Contains(*area)) return Status::kInvalidParameter;
  for (int y = area->top; y < area->bottom; ++y, buffer += area->width())
    std::transform(buffer, buffer + area->width(), picture_.row(y) + area->left, Opaque);
  changes_.pictureReset |= isNew && *area != picture_.bounds();
  changes_.drawn = true;
  changes_.visible = true;
  return Status::kSuccess;
}

void OverlayLink::Fetch() {
  const RaisedTpl lock{kLockLevel};
  if (!FitPicture() || IsError(overlay_.GetPixels(&overlay_, picture_.row(0)))) return;
  for (gfx::Pixel& pixel : picture_.pixels()) pixel = Opaque(pixel);
  changes_.drawn = true;
  changes_.visible = true;
}

OverlayLink::Changes OverlayLink::TakeChanges() {
  const RaisedTpl lock{kLockLevel};
  return std::exchange(changes_, {});
}

Image OverlayLink::CopyPicture() const {
  const RaisedTpl lock{kLockLevel};
  return GetImageCache().PutPixels(ElementBytes(picture_.pixels()), picture_.width(), picture_.height(),
                                   efi::OverlayProtocol::kGuid);
}

}  // namespace zorv::gui
