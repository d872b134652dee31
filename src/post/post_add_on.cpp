#include "post/post_add_on.h"

#include "base/protocols.h"
#include "base/singleton.h"
#include "engine/hii/languages.h"
#include "engine/state.h"
#include "post/boot/boot_options.h"
#include "post/post_state.h"
#include "post/screen/bgrt.h"

namespace zorv::post {
namespace {

// The add-on keeps the addresses it is given.
struct AddOnLink {
  efi::PostAddOnProtocol* addOn = nullptr;
  std::vector<Text> wideLanguageCodes;
  std::vector<efi::AddOnLanguage> languages;
  size_t languageCount = 0;
  uint8_t reserved = 0;
};

void DescribeLanguages(AddOnLink& link) {
  const std::vector<engine::Language>& list = engine::EngineLanguageList();
  link.languageCount = list.size();
  link.wideLanguageCodes.resize(list.size());
  link.languages.resize(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    link.wideLanguageCodes[i] = Widen(list[i].code);
    link.languages[i] = {list[i].code.c_str(), link.wideLanguageCodes[i].c_str(), list[i].name.c_str(), list[i].nameId};
  }
}

}  // namespace

efi::PostAddOnProtocol* ConnectPostAddOn() {
  AddOnLink& link = Singleton<AddOnLink>();
  if (!link.addOn) link.addOn = LocateProtocol<efi::PostAddOnProtocol>();
  if (!link.addOn) return nullptr;
  DescribeLanguages(link);

  using enum efi::AddOnData;
  engine::EngineState& state = engine::State();
  const struct {
    efi::AddOnData index;
    void* value;
    void* second;
  } data[] = {
      {kHiiHandle, state.hiiHandle, nullptr},
      {kLanguages, link.languages.data(), &link.languageCount},
      {kGraphicsOutput, state.graphicsOutput, nullptr},
      {kPostStatus, nullptr, &state.postStatus},
      {kQuietBoot, nullptr, &Post().quietBoot},
      {kReserved, nullptr, &link.reserved},
      {kBootDisabledMarker, nullptr, &BootOptions().disabledMarker},
      {kDriverDisabledMarker, nullptr, &DriverOptions().disabledMarker},
      {kBgrtTable, nullptr, &Bgrt().table},
      {kBgrtKey, nullptr, &Bgrt().key},
  };
  Status last = Status::kSuccess;
  for (const auto& item : data) last = link.addOn->SetEngineData(item.index, true, item.value, item.second);
  link.addOn->SetEngineHandles(ImageHandle(), &System());
  return IsError(last) ? nullptr : link.addOn;
}

}  // namespace zorv::post
