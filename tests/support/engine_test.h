// The driver loaded through its entry point, with form sets that the test writes and no front end:
//
//   FormDriver& driver = Open(R"(store Data buffer size=1 ...)");
//   EXPECT_OK(engine::ChangeQuestionNumber(*Control(u"Level"), 3));
#pragma once

#include <list>

#include "engine/forms/database.h"
#include "engine/forms/setup_data.h"
#include "engine/peers.h"
#include "tests/support/core/machine_test.h"
#include "tests/support/form_driver.h"

namespace zorv::test {

// Notes what the engine asks of the graphical setup, such as "build 7".
class RecordingFrontEnd : public engine::FrontEnd {
 public:
  void ConfirmResetWithoutSaving() override { requests.push_back("confirm reset"); }
  void ConfirmSaveAndExit() override { requests.push_back("confirm save"); }
  void ConfirmExitWithoutSaving() override { requests.push_back("confirm exit"); }
  void GoToParentPage() override { requests.push_back("go back"); }
  void HideTabPage(const engine::PageRecord& page) override { Note("hide", page.number); }
  void RebindNodesToPages() override { requests.push_back("rebind"); }
  void BuildTabPage(engine::PageNumber number) override { Note("build", number); }
  void ShowPageAgain(std::optional<engine::PageNumber> number) override { Note("show", number.value_or(0)); }
  void RequestRepaint() override { requests.push_back("repaint"); }

  std::vector<std::string> requests;

 private:
  void Note(const char* what, size_t page) { requests.push_back(what + (" " + std::to_string(page))); }
};

class EngineTest : public MachineTest {
 protected:
  EngineTest();

  // The setup data in the driver's file: the built one, until it is replaced before LoadDriver.
  engine::SetupData SetupDataInFile();
  void ReplaceSetupData(const engine::SetupData& data);

  // From here on message boxes answer at once, and are noted in `boxes`.
  void LoadDriver();
  FormDriver& Publish(std::string_view source) { return drivers_.emplace_back(source); }
  // Loads the driver if need be, and starts a run as the graphical setup does.
  void Open();
  FormDriver& Open(std::string_view source);

  // The line that lets a form set use one of the engine's own variables under the name `alias`.
  std::string StoreLine(std::string_view alias, engine::VariableIndex slot, size_t size);

  // By prompt and by title. The first ends the test when there is none; the second gives null.
  static engine::ControlPtr Control(TextView prompt);
  static engine::PagePtr Page(TextView title);
  static uint64_t Value(TextView prompt);
  static void Edit(TextView prompt, uint64_t value);

  size_t TimesSignalled(const Guid& namedEvent) const;

  RecordingFrontEnd frontEnd;
  static inline std::vector<Text> boxes;  // "title: text"

 private:
  std::list<FormDriver> drivers_;
  bool loaded_ = false;
};

}  // namespace zorv::test
