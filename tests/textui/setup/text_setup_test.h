// Owns the text-mode setup, which nothing in the driver does, and runs it over forms that the test writes.
#pragma once

#include "tests/support/form_driver.h"
#include "tests/textui/text_screen_test.h"
#include "textui/setup/text_application.h"

namespace zorv::test {

// One drive and no special controls.
class FakeSetupHost : public textui::SetupHost {
 public:
  std::optional<std::vector<engine::PageNumber>> PromotedPages() override { return promoted; }
  bool RunSpecialControlAction(engine::ControlRecord&) override { return false; }
  uint16_t DisabledMarker(engine::VariableIndex) override { return 0xFFFF; }
  std::optional<uint16_t> GetNeighbourLegacyOrderEntry(size_t, bool) override { return std::nullopt; }

  bool HasHddPassword(const engine::ControlRecord&) override { return !drivePassword.empty(); }
  Status VerifyHddPassword(const engine::ControlRecord&, TextView password) override {
    return password == drivePassword ? Status::kSuccess : Status::kUnsupported;
  }
  Status SetHddPassword(const engine::ControlRecord&, TextView password) override {
    if (driveFrozen) return Status::kDeviceError;
    drivePassword = password;
    return Status::kSuccess;
  }
  void RefreshHddSecurityVariable() override {}

  std::optional<std::vector<engine::PageNumber>> promoted;
  Text drivePassword;
  bool driveFrozen = false;
};

class TextSetupTest : public TextScreenTest {
 protected:
  // As the tab "Main", with a store `Data`, followed by `moreTabs`.
  void Publish(const std::string& forms);
  void StartSetup();
  void Open(const std::string& forms) {
    Publish(forms);
    StartSetup();
  }

  engine::ControlRecord& Question(efi::QuestionId id) const;
  uint64_t ValueOf(efi::QuestionId id) const;
  // Hands setup an action that no keyboard gives.
  void Send(textui::Action action);

  // Of the main frame's row, without trailing blanks.
  Text PromptAt(int line) const { return TrimEnd(TextAt(3, 3 + line, 24)); }
  Text ValueAt(int line) const { return TrimEnd(TextAt(27, 3 + line, 25)); }
  Text FocusedPrompt() const;

  // Each is a page with its title as a subtitle.
  std::vector<std::string> moreTabs;
  FakeSetupHost host;
  std::vector<textui::HotKey> hotKeys;
  std::unique_ptr<FormDriver> driver;
  std::unique_ptr<textui::TextApplication> application;

 private:
  void RunSetup();

  std::vector<std::unique_ptr<FormDriver>> tabDrivers_;
  std::optional<textui::Action> sent_;
};

}  // namespace zorv::test
