/*
 * Publishes a test's forms through form drivers, opens them in the engine and runs the text setup
 * over them. Publish fills the engine's database; StartSetup then creates the application with
 * `host` and `hotKeys` and starts RunSetup, so a test can still alter pages or the host between
 * the two. RunSetup draws, flushes and handles one action per turn until an exit is requested,
 * taking actions from Send or from the keyboard.
 */
#include "tests/textui/setup/text_setup_test.h"

#include "engine/forms/database.h"
#include "engine/hii/strings.h"
#include "engine/lifecycle.h"
#include "engine/questions/questions.h"

namespace zorv::test {

void TextSetupTest::Publish(const std::string& forms) {
  driver = std::make_unique<FormDriver>("formset \"Main\"\nstore Data buffer size=128\n" + forms);
  for (const std::string& title : moreTabs) {
    // The tab's index is the GUID's last digit, which keeps the GUIDs distinct and of the right
    // length for up to ten tabs.
    const std::string guid = "7E57F0A5-0000-4000-8000-00000000010" + std::to_string(tabDrivers_.size());
    const std::string quoted = '"' + title + '"';
    tabDrivers_.push_back(std::make_unique<FormDriver>("formset " + quoted + " guid=" + guid + "\nform 1 " + quoted +
                                                       "\n  subtitle " + quoted + "\n"));
  }
  ASSERT_OK(engine::OpenFormSets());
  // As a board promotes its own forms; another driver's would only be listed on a page of the graphical setup.
  for (const engine::PagePtr& page : engine::Database().pages) page->dynamic = false;
}

void TextSetupTest::StartSetup() {
  auto created = textui::TextApplication::Create(host, hotKeys);
  ASSERT_OK(created);
  application = *std::move(created);
  Start([this] { RunSetup(); });
}

void TextSetupTest::RunSetup() {
  while (!application->exitRequested()) {
    if (application->TakeRepaintRequest()) textui::ClearScreen();
    IgnoreError(application->currentPage().Draw());
    textui::FlushScreen();

    // An action from Send goes before the keyboard, and emptying `sent_` is what Send waits for.
    // The page gets the action first, the application just what the page did not handle.
    auto action = sent_ ? std::exchange(sent_, std::nullopt) : application->input().GetAction();
    if (action && application->currentPage().HandleAction(*action) != Status::kSuccess) {
      IgnoreError(application->HandleAction(*action));
    }
  }
}

engine::ControlRecord& TextSetupTest::Question(efi::QuestionId id) const {
  for (const engine::ControlPtr& control : engine::Database().AllControls()) {
    if (control->handle == driver->handle() && control->questionId == id) return *control;
  }
  sim::Fatal("no such question");
}

uint64_t TextSetupTest::ValueOf(efi::QuestionId id) const { return engine::ReadQuestionNumber(Question(id)); }

void TextSetupTest::Send(textui::Action action) {
  sent_ = action;
  processor.RunUntil([this] { return !sent_; });
}

Text TextSetupTest::FocusedPrompt() const {
  const textui::SetupControl* focused = application->currentPage().mainFrame().focused();
  return focused ? engine::HiiText(focused->record().handle, focused->record().prompt) : Text{};
}

}  // namespace zorv::test
