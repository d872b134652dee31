#include "gui/pages/qx_mode/memory_profile.h"

#include <algorithm>

#include "base/protocols.h"
#include "engine/hii/strings.h"
#include "gui/pages/access.h"
#include "gui/pages/qx_mode/card.h"
#include "strings/qx_mode.h"

namespace zorv::gui {

using Protocol = efi::MemoryProfileProtocol;

MemoryProfileCard::MemoryProfileCard() : protocol_(LocateProtocol<Protocol>()) {
  const uint8_t profiles = protocol_ ? protocol_->GetProfiles() : 0;
  if (profiles & Protocol::kFirstProfile) options_.push_back(str::kFirstMemoryProfile);
  if (profiles & Protocol::kSecondProfile) options_.push_back(str::kSecondMemoryProfile);
  if (options_.empty()) protocol_ = nullptr;
  options_.push_back(str::kNoMemoryProfile);
  current_ = disabledIndex();
}

void MemoryProfileCard::AddTo(GuiNode& page) {
  using namespace themes::qx;
  const auto options = [this] {
    std::vector<Text> texts;
    for (const efi::StringId option : options_) texts.push_back(engine::EngineText(option));
    return texts;
  };
  choice_ = DropDown(kProfileChoice, {.options = options,
                                      .current = [this] { return current_; },
                                      .onChoose = [this](size_t index) { OnMemoryProfileChanged(index); }});
  name_ = Label(kProfileName, [this] { return ProfileName(); });
  AddCard(page, kProfileCard, art::kMemoryProfileIcon, str::kMemoryProfileTitle);
  Add(page, {name_, ForAdministrator(choice_)});
}

void MemoryProfileCard::RefreshMemoryProfile() {
  uint8_t selection = Protocol::kNoSelection;
  if (protocol_) IgnoreError(protocol_->GetSelection(&selection));
  Show(selection);
}

void MemoryProfileCard::OnMemoryProfileChanged(size_t index) {
  const bool taken = protocol_ && !IsError(protocol_->Select(static_cast<uint8_t>(index)));
  Show(taken ? index : current_);
}

void MemoryProfileCard::Show(size_t index) {
  current_ = std::min(index, disabledIndex());
  choice_->ApplyNodeUpdates();
  name_->ApplyNodeUpdates();
}

Text MemoryProfileCard::ProfileName() const {
  if (current_ != disabledIndex()) {
    Text name{std::begin(protocol_->name), std::ranges::find(protocol_->name, u'\0')};
    // The board says this in English, whatever the language.
    if (name != u"Disabled") return name;
  }
  return engine::EngineText(str::kNoMemoryProfile);
}

}  // namespace zorv::gui
