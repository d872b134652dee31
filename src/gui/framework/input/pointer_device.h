// The board's pointer as the application polls it.
#pragma once

#include <optional>

#include "gui/framework/view/view_types.h"
#include "uefi/board/pointer.h"

namespace zorv::gui {

struct PointerState {
  Point position;
  efi::PointerButton button = efi::PointerButton::kNone;

  bool operator==(const PointerState&) const = default;
};

class PointerDevice {
 public:
  // Sets the driver up for a screen of this size, and releases it when destroyed.
  PointerDevice(efi::PointerProtocol& protocol, int screenWidth, int screenHeight);
  PointerDevice(const PointerDevice&) = delete;
  PointerDevice& operator=(const PointerDevice&) = delete;
  ~PointerDevice();

  efi::PointerProtocol& protocol() const { return protocol_; }

  // Empty when nothing changed. While the overlay takes the pointer, no button is reported.
  std::optional<PointerState> Read();
  void Service();

  // Around code that takes over the screen, such as a boot option.
  void Suspend();
  void Resume();

  void SetDisplayMode(efi::PointerDisplayMode mode);
  bool busy() const;

 private:
  Point ReadPosition();
  efi::PointerButton ReadButton();

  efi::PointerProtocol& protocol_;
  Rect reach_;
  PointerState last_;
};

}  // namespace zorv::gui
