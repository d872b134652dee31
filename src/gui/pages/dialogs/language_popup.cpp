/*
 * Lists the engine's languages in a dialog placed under the control that opened it. The list index
 * serves as the language number, both for the current entry and for the choice.
 */
#include "gui/pages/dialogs/language_popup.h"

#include "engine/hii/languages.h"
#include "engine/variables/cache.h"
#include "gui/pages/advanced/advanced_mode.h"
#include "gui/pages/dialogs/band.h"
#include "gui/pages/questions/question_value.h"
#include "themes/dialogs.h"

namespace zorv::gui {
namespace {

constexpr int kGapBelowAnchor = 3;

std::vector<Text> LanguageNames() {
  std::vector<Text> names;
  for (const engine::Language& language : engine::EngineLanguageList()) names.push_back(language.name);
  return names;
}

size_t CurrentLanguage() { return engine::ReadEditNumber<uint16_t>(engine::slot::kLanguage); }

void OnLanguageList(size_t index) {
  // The popup gives way to the return page first, so AdvancedModeInFront below is asked about the
  // page that the user comes back to.
  ShowReturnPage();
  ChooseLanguage(static_cast<uint16_t>(index));
  if (AdvancedModeInFront()) GetAdvancedMode().FocusCurrentTab();
}

}  // namespace

void ShowLanguagePopup(const GuiNode& anchor) {
  using namespace themes::dialog;
  const NodePtr list = ListBox(
      kLanguageList,
      {.options = LanguageNames, .current = CurrentLanguage, .onChoose = OnLanguageList, .onClose = ShowReturnPage});
  const NodePtr popup = Dialog(kWholeScreen, {.onEscape = ShowReturnPage}, {list});
  ShowDialog(popup);

  const Rect button = anchor.view()->bounds();
  // Keeps the list on the screen: 300 wide on a screen of 1024, it starts at 724 at most, even for
  // a button at 800.
  const int lastLeft = popup->view()->width() - list->view()->width();
  list->view()->SetPosition(std::min(button.left, lastLeft), button.bottom + kGapBelowAnchor);
}

}  // namespace zorv::gui
