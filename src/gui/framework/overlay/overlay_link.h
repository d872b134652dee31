// Our side of the on-screen keyboard's driver: the drawing and pointer interfaces it is handed in place of the real
// ones. The driver may call them from a timer event, so they touch no view; they only keep a picture for the loop.
#pragma once

#include <memory>
#include <optional>

#include "gfx/bitmap.h"
#include "gui/framework/view/view_types.h"
#include "uefi/board/overlay.h"
#include "uefi/board/pointer.h"
#include "uefi/graphics_output.h"

namespace zorv::gui {

class OverlayLink {
 public:
  // What the driver did since the last look.
  struct Changes {
    std::optional<bool> visible;
    bool drawn = false;
    bool pictureReset = false;
  };

  // Hands the driver our interfaces and starts it; the destructor undoes that.
  OverlayLink(efi::OverlayProtocol& overlay, efi::GraphicsOutputProtocol& screen, efi::PointerProtocol& pointer);
  OverlayLink(const OverlayLink&) = delete;
  OverlayLink& operator=(const OverlayLink&) = delete;
  ~OverlayLink();

  efi::OverlayProtocol& driver() const { return overlay_; }
  // Until there is a window to show it in, the driver's drawing is refused.
  void SetFramed(bool framed) { framed_ = framed; }
  // In screen pixels.
  Rect panel() const;

  // Hands the driver the pointer if it is strictly inside the panel and the window is not being dragged.
  bool OfferPointer(Point position, bool dragged);

  // Asks the driver for its whole picture.
  void Fetch();
  Changes TakeChanges();
  std::shared_ptr<const gfx::Bitmap> CopyPicture() const;

 private:
  // A protocol table from which its owner can be found.
  template <class Table>
  struct Interface : Table {
    OverlayLink* link;
  };

  template <class Table>
  static OverlayLink& From(Table* table) {
    return *static_cast<Interface<Table>*>(table)->link;
  }

  void ConnectDrawing();
  void ConnectPointer();
  bool IsOverPanel(Point position) const;
  Status ReadPointer(int32_t& x, int32_t& y, int32_t& z) const;
  std::optional<Rect> AreaInPanel(size_t x, size_t y, size_t width, size_t height) const;
  Status ReadPixels(efi::BltPixel* buffer, std::optional<Rect> area) const;
  Status WritePixels(const efi::BltPixel* buffer, std::optional<Rect> area);
  Result<bool> FitPicture();

  efi::OverlayProtocol& overlay_;
  efi::GraphicsOutputProtocol& screen_;
  efi::PointerProtocol& pointer_;
  Interface<efi::GraphicsOutputProtocol> drawing_;
  Interface<efi::PointerProtocol> filteredPointer_;
  gfx::Bitmap picture_;
  Changes changes_;
  bool dragged_ = false;
  bool framed_ = false;
};

}  // namespace zorv::gui
