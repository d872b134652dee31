// The screen, behind Graphics Output.
#pragma once

#include <span>
#include <vector>

#include "base/device_path.h"
#include "uefi/graphics_output.h"

namespace zorv::sim {

class Display {
 public:
  struct Mode {
    uint32_t width, height;
    bool operator==(const Mode&) const = default;
  };
  struct Area {
    size_t x, y, width, height;
    bool operator==(const Area&) const = default;
  };

  Display() { SetModes({{800, 600}, {1024, 768}, {1024, 600}, {1920, 1080}}); }

  // The display starts in the first.
  void SetModes(std::vector<Mode> modes);
  // Returns the display's handle.
  Handle Connect();

  Mode mode() const { return modes_[state_.mode]; }
  // Rows from the top, as 0xRRGGBB.
  std::span<const uint32_t> pixels() const { return pixels_; }
  uint32_t PixelAt(size_t x, size_t y) const { return pixels_.at(y * mode().width + x); }
  void Fill(uint32_t color);

  // What Blt has drawn to since the last call.
  std::vector<Area> TakeDrawnAreas() { return std::exchange(drawn_, {}); }

  Status QueryMode(efi::GraphicsOutputProtocol* self, uint32_t mode, size_t* infoSize, efi::GraphicsModeInfo** info);
  Status SetMode(efi::GraphicsOutputProtocol* self, uint32_t mode);
  Status Blt(efi::GraphicsOutputProtocol* self, efi::BltPixel* buffer, efi::BltOperation operation, size_t sourceX,
             size_t sourceY, size_t destinationX, size_t destinationY, size_t width, size_t height, size_t delta);

 private:
  bool Contains(const Area& area) const;
  uint32_t* At(size_t x, size_t y) { return &pixels_[y * mode().width + x]; }

  std::vector<Mode> modes_;
  std::vector<uint32_t> pixels_;
  std::vector<Area> drawn_;
  efi::GraphicsModeInfo info_{};
  efi::GraphicsMode state_{};
  efi::GraphicsOutputProtocol protocol_{};
  DevicePath path_;
  Handle handle_ = nullptr;
};

}  // namespace zorv::sim
