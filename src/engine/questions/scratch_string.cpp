#include "engine/questions/scratch_string.h"

#include <algorithm>
#include <vector>

#include "base/singleton.h"
#include "engine/hii/strings.h"

namespace zorv::engine {
namespace {

struct SpareId {
  efi::HiiHandle handle;
  efi::StringId id;
};

struct SpareIds {
  std::vector<SpareId> ids;
  uint64_t generation = 0;  // Counts the times that ids were forgotten.
};

SpareIds& Spares() { return Singleton<SpareIds>(); }

efi::StringId TakeId(efi::HiiHandle handle) {
  std::vector<SpareId>& ids = Spares().ids;
  const auto spare = std::ranges::find(ids, handle, &SpareId::handle);
  if (spare == ids.end()) return AddHiiStringAllLanguages(handle, u" ");
  const efi::StringId id = spare->id;
  ids.erase(spare);
  return id;
}

}  // namespace

ScratchString::ScratchString(efi::HiiHandle handle, TextView text)
    : handle_{handle}, id_{TakeId(handle)}, generation_{Spares().generation} {
  if (id_ != kInvalidStringId) IgnoreError(SetLiveText(handle_, id_, text));
}

ScratchString::~ScratchString() {
  if (id_ == kInvalidStringId) return;
  UpdateHiiStringAllLanguages(handle_, id_);
  if (generation_ == Spares().generation) Spares().ids.push_back({handle_, id_});
}

void ScratchString::Forget(efi::HiiHandle handle) {
  std::erase_if(Spares().ids, [handle](const SpareId& spare) { return spare.handle == handle; });
  ++Spares().generation;
}

void ScratchString::ForgetAll() {
  Spares().ids.clear();
  ++Spares().generation;
}

}  // namespace zorv::engine
