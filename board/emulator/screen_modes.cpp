#include "board/emulator/screen_modes.h"

#include <algorithm>

#include "base/memory.h"
#include "base/protocols.h"
#include "base/singleton.h"
#include "uefi/graphics_output.h"

namespace zorv::board {
namespace {

using efi::GraphicsOutputProtocol;

constexpr uint32_t kWidth = 1024;
constexpr uint32_t kHeight = 768;

// The modes are not reordered, because the stock text console remembers them by number.
struct Alias {
  GraphicsOutputProtocol* screen;
  GraphicsOutputProtocol stock;
  uint32_t from;
  uint32_t to;

  uint32_t Resolve(uint32_t mode) const { return mode == from ? to : mode; }
};

std::vector<Alias>& Aliases() { return Singleton<std::vector<Alias>>(); }

const Alias& AliasOf(GraphicsOutputProtocol* screen) { return *std::ranges::find(Aliases(), screen, &Alias::screen); }

Status EFIAPI QueryMode(GraphicsOutputProtocol* self, uint32_t mode, size_t* size, efi::GraphicsModeInfo** info) {
  const Alias& alias = AliasOf(self);
  return alias.stock.QueryMode(self, alias.Resolve(mode), size, info);
}

Status EFIAPI SetMode(GraphicsOutputProtocol* self, uint32_t mode) {
  const Alias& alias = AliasOf(self);
  return alias.stock.SetMode(self, alias.Resolve(mode));
}

Result<Alias> FindAlias(GraphicsOutputProtocol* screen) {
  std::optional<uint32_t> first;
  for (uint32_t mode = 0; mode < screen->mode->maxMode; ++mode) {
    size_t size = 0;
    efi::GraphicsModeInfo* answer = nullptr;
    TRY(screen->QueryMode(screen, mode, &size, &answer));
    const PoolPtr<efi::GraphicsModeInfo> info{answer};
    if (info->width != kWidth) continue;
    first = first.value_or(mode);
    if (info->height == kHeight) return Alias{screen, *screen, *first, mode};
  }
  return Status::kNotFound;
}

}  // namespace

Status OfferReferenceModeFirst() {
  for (const Handle handle : LocateHandles<GraphicsOutputProtocol>()) {
    auto* screen = HandleProtocol<GraphicsOutputProtocol>(handle);
    Aliases().push_back(TRY(FindAlias(screen)));
    screen->QueryMode = QueryMode;
    screen->SetMode = SetMode;
  }
  return Status::kSuccess;
}

}  // namespace zorv::board
