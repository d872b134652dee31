#include "post/boot/interned_text.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/singleton.h"
#include "engine/hii/strings.h"

namespace zorv::post {
namespace {

struct InternedText {
  efi::HiiHandle handle;
  Text text;
  size_t place;
  efi::StringId id;
  // Set for the name of a place, which follows the name rather than stand for one text.
  std::optional<engine::VariableIndex> list;
};

std::vector<InternedText>& Known() { return Singleton<std::vector<InternedText>>(); }

// Its driver may have replaced the package since.
bool StillHolds(const InternedText& entry) { return engine::HiiText(entry.handle, entry.id) == entry.text; }

efi::StringId Add(InternedText entry) {
  const efi::StringId id = entry.id = engine::AddHiiStringAllLanguages(entry.handle, entry.text);
  if (id != engine::kInvalidStringId) Known().push_back(std::move(entry));
  return id;
}

}  // namespace

efi::StringId InternText(efi::HiiHandle handle, TextView text, size_t place) {
  for (const InternedText& entry : Known()) {
    if (entry.list || entry.handle != handle || entry.place != place || entry.text != text) continue;
    if (StillHolds(entry)) return entry.id;
  }
  return Add({handle, Text{text}, place, engine::kInvalidStringId, std::nullopt});
}

efi::StringId PlaceName(efi::HiiHandle handle, engine::VariableIndex list, size_t place, TextView name) {
  auto& known = Known();
  const auto entry = std::find_if(known.begin(), known.end(), [&](const InternedText& candidate) {
    return candidate.list == list && candidate.handle == handle && candidate.place == place;
  });
  if (entry != known.end() && StillHolds(*entry)) {
    if (entry->text != name) {
      engine::NewHiiStringAllLanguages(handle, entry->id, name);
      entry->text = name;
    }
    return entry->id;
  }
  if (entry != known.end()) known.erase(entry);
  return Add({handle, Text{name}, place, engine::kInvalidStringId, list});
}

}  // namespace zorv::post
