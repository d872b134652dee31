#include "tests/support/engine_test.h"

#include "base/format.h"
#include "base/protocols.h"
#include "driver/entry.h"
#include "engine/hii/strings.h"
#include "engine/lifecycle.h"
#include "engine/questions/callbacks.h"
#include "engine/questions/questions.h"
#include "engine/state.h"
#include "sim/hii/firmware_volume.h"
#include "uefi/board/post_screen.h"

namespace zorv::test {
namespace {

std::vector<uint8_t>& SetupDataSection() {
  auto& sections = sim::The<sim::FirmwareVolume>().Find(sim::FirmwareVolume::kSetupFileGuid)->sections;
  const auto found =
      std::ranges::find(sections, efi::SectionType::kFreeformSubtypeGuid, &sim::FirmwareVolume::Section::type);
  if (found == sections.end()) sim::Fatal("the driver's file has no setup data");
  return sim::Contents(*found);
}

}  // namespace

EngineTest::EngineTest() { sim::The<sim::FirmwareVolume>().LoadSetupImage(); }

engine::SetupData EngineTest::SetupDataInFile() {
  return *engine::ParseSetupData(ByteSpan{SetupDataSection()}.subspan(sizeof(Guid)));
}

void EngineTest::ReplaceSetupData(const engine::SetupData& data) {
  SetupDataSection() = ByteWriter{}.Write(engine::kSetupDataSectionGuid).Bytes(engine::WriteSetupData(data)).Take();
}

void EngineTest::LoadDriver() {
  if (std::exchange(loaded_, true)) return;
  ASSERT_OK(driver::DriverEntry(machine.imageHandle(), machine.systemTable()));
  engine::State().frontEnd = &frontEnd;

  struct Boxes {
    static Status EFIAPI Show(const char16_t* title, const char16_t* text, efi::MessageBoxType, uint8_t* answer) {
      boxes.push_back(Format(u"%s: %s", title, text));
      if (answer) *answer = efi::kAnswerAccepted;
      return Status::kSuccess;
    }
    static Status EFIAPI ShowTimed(const char16_t* title, const char16_t* text, uint64_t seconds, efi::EventHandle*) {
      boxes.push_back(Format(u"%s: %s (%d s)", title, text, seconds));
      return Status::kSuccess;
    }
  };
  efi::PostScreenProtocol* screen = LocateProtocol<efi::PostScreenProtocol>();
  screen->DisplayMessageBox = Boxes::Show;
  screen->DisplayTimedMessageBox = Boxes::ShowTimed;
}

void EngineTest::Open() {
  LoadDriver();
  ASSERT_OK(engine::OpenFormSets());
}

FormDriver& EngineTest::Open(std::string_view source) {
  FormDriver& driver = Publish(source);
  Open();
  return driver;
}

std::string EngineTest::StoreLine(std::string_view alias, engine::VariableIndex slot, size_t size) {
  const engine::VariableRecord record = SetupDataInFile().variables.at(slot);
  return Narrow(Format(u"\nstore %a efi size=%d guid=%G name=\"%s\"\n", alias, size, record.guid, record.name));
}

engine::ControlPtr EngineTest::Control(TextView prompt) {
  for (const engine::ControlPtr& control : engine::Database().AllControls()) {
    if (control->prompt != 0 && engine::HiiText(control->handle, control->prompt) == prompt) return control;
  }
  sim::Fatal("no control has the prompt " + ToUtf8(prompt));
}

engine::PagePtr EngineTest::Page(TextView title) {
  for (const engine::PagePtr& page : engine::Database().pages) {
    if (page->present() && engine::HiiText(page->handle, page->title) == title) return page;
  }
  return nullptr;
}

uint64_t EngineTest::Value(TextView prompt) { return engine::ReadQuestionNumber(*Control(prompt)); }

void EngineTest::Edit(TextView prompt, uint64_t value) {
  EXPECT_OK(engine::ChangeQuestionNumber(*Control(prompt), value));
}

size_t EngineTest::TimesSignalled(const Guid& namedEvent) const {
  return static_cast<size_t>(std::ranges::count(handles.installed(), namedEvent));
}

}  // namespace zorv::test
