#include "post/boot/interned_text.h"

#include <vector>

#include "base/singleton.h"
#include "engine/hii/strings.h"

namespace zorv::post {
namespace {

struct InternedText {
  efi::HiiHandle handle;
  Text text;
  efi::StringId id;
};

}  // namespace

efi::StringId InternText(efi::HiiHandle handle, TextView text) {
  auto& known = Singleton<std::vector<InternedText>>();
  for (const InternedText& entry : known) {
    // Its driver may have replaced the package since.
    if (entry.handle == handle && entry.text == text && engine::HiiText(handle, entry.id) == text) return entry.id;
  }
  const efi::StringId id = engine::AddHiiStringAllLanguages(handle, text);
  if (id != engine::kInvalidStringId) known.push_back({handle, Text{text}, id});
  return id;
}

}  // namespace zorv::post
