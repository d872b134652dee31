// The Graphics Output protocol.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

// Blue in the lowest byte, then green, red and an unused byte: the layout of a little-endian ARGB word.
using BltPixel = uint32_t;

enum class BltOperation : uint32_t { kVideoFill, kVideoToBuffer, kBufferToVideo, kVideoToVideo };
enum class PixelFormat : uint32_t { kRgbx, kBgrx, kBitMask, kBltOnly };

struct GraphicsModeInfo {
  uint32_t version;
  uint32_t width;
  uint32_t height;
  PixelFormat pixelFormat;
  uint32_t pixelMasks[4];
  uint32_t pixelsPerScanLine;
};
static_assert(sizeof(GraphicsModeInfo) == 36);

struct GraphicsMode {
  uint32_t maxMode;
  uint32_t mode;
  GraphicsModeInfo* info;
  size_t infoSize;
  PhysicalAddress frameBufferBase;
  size_t frameBufferSize;
};
static_assert(sizeof(GraphicsMode) == 40);

struct GraphicsOutputProtocol {
  static constexpr Guid kGuid = "9042A9DE-23DC-4A38-96FB-7ADED080516A"_guid;

  // The caller frees the returned information.
  Status(EFIAPI* QueryMode)(GraphicsOutputProtocol* self, uint32_t mode, size_t* infoSize, GraphicsModeInfo** info);
  Status(EFIAPI* SetMode)(GraphicsOutputProtocol* self, uint32_t mode);
  // `delta` is the buffer's row length in bytes, or 0 when its rows are `width` long.
  Status(EFIAPI* Blt)(GraphicsOutputProtocol* self, BltPixel* buffer, BltOperation operation, size_t sourceX,
                      size_t sourceY, size_t destinationX, size_t destinationY, size_t width, size_t height,
                      size_t delta);
  GraphicsMode* mode;
};

}  // namespace zorv::efi
