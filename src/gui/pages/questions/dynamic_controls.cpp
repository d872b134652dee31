#include "gui/pages/questions/dynamic_controls.h"

#include "base/format.h"
#include "base/scoped_value.h"
#include "engine/forms/database.h"
#include "engine/hii/strings.h"
#include "engine/questions/callbacks.h"
#include "engine/questions/special_controls.h"
#include "engine/state.h"
#include "engine/variables/cache.h"
#include "gui/pages/questions/item_prompts.h"
#include "post/boot/boot_options.h"
#include "post/boot/menu_entries.h"
#include "post/boot/order_questions.h"

namespace zorv::gui {
namespace {

namespace slot = engine::slot;
using engine::ControlRecord, engine::ControlType, engine::SpecialControl, engine::SpecialKind;

// Tells a driver that its list is about to be shown, so that it can set the count.
constexpr efi::QuestionId kListOpensQuestion = 0xFFFE;

// A count is read from a variable, and a damaged one must not use up the memory.
constexpr size_t kMaxListItems = 512;

uint16_t CountItems(const SpecialControl& special) {
  if (special.variable == slot::kHandleList) engine::ReloadEditVariable(special.variable);
  const engine::VariableRecord* variable = engine::Database().FindVariable(special.variable);
  if (variable && variable->name == u"PlatformLangCodes") return 1;
  return engine::ReadEditNumber<uint16_t>(special.variable);
}

bool CountsBootOptions(engine::VariableIndex counter) {
  return counter == slot::kBootOptionCount || counter == slot::kBootMenuEntryCount;
}

bool IsConcealed(const ControlRecord& control, engine::VariableIndex counter, size_t index) {
  const bool editsTheList = control.variable == slot::kDeleteBootOption || control.variable == slot::kAddBootOption ||
                            control.variable == slot::kDeleteDriverOption || control.variable == slot::kAddDriverOption;
  if (editsTheList || (!CountsBootOptions(counter) && counter != slot::kDriverOptionCount)) return false;
  const post::LoadOptionList& list = CountsBootOptions(counter) ? post::BootOptions() : post::DriverOptions();
  return index < list.options.size() && list.Conceals(list.options[index]);
}

void BuildOptions(ControlRecord& item, SpecialKind kind) {
  if (kind == SpecialKind::kBootOption && item.variable == slot::kBootOrder) post::BuildBootOptionOptions(item);
  if (kind == SpecialKind::kDriverOption && item.variable == slot::kDriverOrder) post::BuildDriverOptionOptions(item);
  if (kind == SpecialKind::kLegacyGroup) post::BuildLegacyDeviceOptions(item);
  if (kind == SpecialKind::kLanguage) post::BuildLanguageOptions(item);
}

// The question for one place in an order.
Statement PlaceQuestion(const ControlRecord& control, const SpecialControl& special, uint16_t index, uint16_t place) {
  const bool skipsConcealed =
      special.variable == slot::kBootOptionCount || special.variable == slot::kDriverOptionCount;
  const engine::ControlPtr item = engine::CopyDynamicControl(control, skipsConcealed ? place : index);
  item->offset = static_cast<uint16_t>(item->item->index * sizeof(uint16_t));
  BuildOptions(*item, special.record->kind);
  return {item, [handle = control.handle, prompt = control.prompt, place] {
            return NumberedPrompt(engine::HiiGetString(handle, prompt).value_or(u" "), place + 1u);
          }};
}

}  // namespace

Text NumberedPrompt(TextView prompt, size_t number) {
  for (size_t start = prompt.find(u'%'); start != TextView::npos; start = prompt.find(u'%', start + 1)) {
    const size_t letter = prompt.find_first_not_of(u"0123456789", start + 1);
    if (letter == TextView::npos || TextView{u"dixX"}.find(prompt[letter]) == TextView::npos) continue;
    const TextView conversion = prompt.substr(start, letter + 1 - start);
    return Text{prompt}.replace(start, conversion.size(), Format(conversion, number));
  }
  return Text{prompt};
}

std::vector<Statement> ExpandDynamicControl(const ControlRecord& control) {
  const auto special = engine::GetConditionCompareValue(control);
  if (!special || !control.question) return {};
  // Whatever the expansion writes is not the user's edit.
  const ScopedValue keepChangeMark{engine::State().changesMade, engine::State().changesMade};
  if (special->record->callsDriverFirst) engine::CallQuestionCallback(control.handle, kListOpensQuestion);

  std::vector<Statement> items;
  const bool isOneOf = control.type == ControlType::kOneOf;
  const uint16_t count = CountItems(*special);
  for (uint16_t index = 0; index < count && items.size() < kMaxListItems; ++index) {
    if (!isOneOf && CountsBootOptions(special->variable) && post::IsBootMenuEntryDisabled(index)) continue;
    if (IsConcealed(control, special->variable, index)) continue;
    if (isOneOf) {
      items.push_back(PlaceQuestion(control, *special, index, static_cast<uint16_t>(items.size())));
    } else if (auto item =
                   FillSpecialControlPrompt(engine::CopyDynamicControl(control, index), special->record->kind)) {
      items.push_back(std::move(*item));
    }
  }
  return items;
}

}  // namespace zorv::gui
