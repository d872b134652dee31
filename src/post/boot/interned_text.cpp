#include "post/boot/interned_text.h"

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
};

}  // namespace

efi::StringId InternText(efi::HiiHandle handle, TextView text, size_t place) {
  auto& known = Singleton<std::vector<InternedText>>();
  for (const InternedText& entry : known) {
    if (entry.handle != handle || entry.place != place || entry.text != text) continue;
    // Its driver may have replaced the package since.
    if (engine::HiiText(handle, entry.id) == text) return entry.id;
  }
  const efi::StringId id = engine::AddHiiStringAllLanguages(handle, text);
  if (id != engine::kInvalidStringId) known.push_back({handle, Text{text}, place, id});
  return id;
}

}  // namespace zorv::post
