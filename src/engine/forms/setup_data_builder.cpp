#include <algorithm>

#include "engine/forms/setup_data.h"
#include "engine/forms/setup_data_format.h"
#include "engine/parser/parser.h"

namespace zorv::engine {
namespace {

// No package list exists at build time, so a package's address stands in for its handle.
efi::HiiHandle HandleOf(ByteSpan package) {
  return reinterpret_cast<efi::HiiHandle>(const_cast<uint8_t*>(package.data()));
}

StaticPage Detach(const PageRecord& page, ByteSpan package) {
  const auto offsetOf = [&](Opcode op) { return op ? static_cast<uint32_t>(op.position() - package.data()) : 0; };
  StaticPage detached{.record = page, .controls = {}};
  detached.record.handle = nullptr;
  detached.record.controls.clear();
  for (const ControlPtr& control : page.controls) {
    detached.controls.push_back({*control, offsetOf(control->question), offsetOf(control->condition)});
    ControlRecord& record = detached.controls.back().record;
    record.handle = nullptr;
    record.question = record.condition = {};
  }
  return detached;
}

void FillMainPage(std::vector<StaticPage>& pages) {
  std::vector<StaticControl>& entries = pages.front().controls;
  for (const StaticPage& page : std::span{pages}.subspan(1)) {
    if (page.record.parent != 0) continue;
    StaticControl entry;
    entry.record.type = ControlType::kSubmenu;
    entry.record.destination = page.record.number;
    entry.questionOffset = blob::MainPageRefOffset(entries.size());
    entries.push_back(std::move(entry));
  }
}

}  // namespace

Result<SetupData> BuildSetupData(SetupData seed, std::span<const ByteSpan> packages) {
  SetupDatabase database{
      .pages = {std::make_shared<PageRecord>()}, .variables = seed.variables, .guids = {{.guid = seed.formSetGuid}}};
  SetupData data = std::move(seed);
  data.pages.assign(1, {});
  data.expectedLengths.clear();

  for (const ByteSpan package : packages) {
    TRY(ParseFormSet(database, {.handle = HandleOf(package), .bytes = package, .package = {}, .isStatic = true}));
    while (data.pages.size() < database.pages.size()) {
      data.pages.push_back(Detach(*database.pages[data.pages.size()], package));
    }
    data.expectedLengths.resize(database.guids.size() - 1, static_cast<uint32_t>(package.size()));
  }
  FillMainPage(data.pages);

  for (size_t index = 0; index < database.variables.size(); ++index) {
    VariableRecord& record = database.variables[index];
    if (record.kind == StoreKind::kNameValue) return Status::kUnsupported;
    record.handle = nullptr;
    // POST reads these before any form set is collected, whatever kind of store the forms declare.
    if (index < data.variables.size() && data.variables[index].kind == StoreKind::kEfiVariable) {
      record.kind = StoreKind::kEfiVariable;
    }
  }
  data.variables = std::move(database.variables);
  data.guids = std::move(database.guids);
  return data;
}

}  // namespace zorv::engine
