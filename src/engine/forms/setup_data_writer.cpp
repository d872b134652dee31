#include "base/byte_writer.h"
#include "engine/forms/setup_data.h"
#include "engine/forms/setup_data_format.h"

namespace zorv::engine {
namespace {

constexpr size_t kRecordAlignment = 8;

constexpr uint32_t FlagIf(bool set, uint32_t flag) { return set ? flag : 0; }

// Returns where the next record will start.
uint32_t Align(ByteWriter& out) {
  out.Zeros(AlignUp(out.size(), kRecordAlignment) - out.size());
  return static_cast<uint32_t>(out.size());
}

enum class OffsetBase { kTable, kBlob };

// Writes a table followed by its records, and returns where it starts.
template <typename Records, typename Write>
uint32_t WriteTable(ByteWriter& out, const Records& records, OffsetBase base, Write write) {
  const uint32_t start = Align(out);
  out.U32(static_cast<uint32_t>(records.size()));
  size_t entry = out.size();
  out.Zeros(records.size() * sizeof(uint32_t));
  for (const auto& record : records) {
    out.Patch(entry, Align(out) - (base == OffsetBase::kTable ? start : 0));
    entry += sizeof(uint32_t);
    write(out, record);
  }
  return start;
}

uint32_t ControlFlags(const ControlRecord& record) {
  using blob::Control;
  return FlagIf(record.listed, Control::kListed) | uint32_t{ToUnderlying(record.access)} << Control::kAccessShift |
         FlagIf(record.resetRequired, Control::kResetRequired) | FlagIf(record.readOnly, Control::kReadOnly) |
         FlagIf(record.interactive, Control::kInteractive) |
         FlagIf(record.defaultByExpression, Control::kDefaultByExpression) |
         uint32_t{record.refreshCode} << Control::kRefreshShift |
         FlagIf(record.hasRefreshEvent, Control::kRefreshEvent) |
         FlagIf(record.hasMapExpressions, Control::kMapExpressions);
}

void WriteControl(ByteWriter& out, const StaticControl& control) {
  const ControlRecord& record = control.record;
  blob::Control stored{};
  stored.variable = record.variable == kNoVariable ? 0 : record.variable;
  stored.questionId = record.questionId;
  stored.devicePathString = record.devicePathString;
  stored.defaultCount = static_cast<uint8_t>(record.defaults.size());
  stored.destinationQuestion = record.destinationQuestion;
  stored.type = ToUnderlying(record.type);
  stored.page = record.page;
  stored.destination = record.destination.value_or(blob::Control::kNoDestination);
  stored.flags = ControlFlags(record);
  stored.help = record.help;
  stored.keyB = record.keyB;
  stored.keyA = record.keyA;
  stored.question = control.questionOffset;
  if (control.conditionOffset != 0) stored.condition = int64_t{control.conditionOffset} - control.questionOffset;
  stored.width = stored.widthCopy = static_cast<uint16_t>(record.standardDefault.size());
  stored.prompt = record.prompt;
  out.Write(stored).Bytes(record.manufacturingDefault).Bytes(record.standardDefault);
  for (const DefaultEntry& entry : record.defaults) out.U16(entry.id).Bytes(entry.value);
}

void WritePage(ByteWriter& out, const StaticPage& page, ByteWriter& controlArea) {
  const PageRecord& record = page.record;
  blob::Page stored{};
  stored.guidIndex = record.guidIndex;
  stored.formId = record.formId;
  stored.title = record.title;
  stored.number = record.number;
  stored.parent = record.parent;
  stored.flags = FlagIf(record.root, blob::Page::kRoot) | FlagIf(record.modal, blob::Page::kModal) |
                 FlagIf(record.dynamic, blob::Page::kDynamic) |
                 FlagIf(record.standardFormMap, blob::Page::kStandardFormMap);
  stored.controlCount = static_cast<uint32_t>(page.controls.size());
  out.Write(stored);
  for (const StaticControl& control : page.controls) {
    out.U32(Align(controlArea));
    WriteControl(controlArea, control);
  }
}

void WriteVariable(ByteWriter& out, const VariableRecord& record) {
  using blob::Variable;
  Variable stored{};
  stored.guid = record.guid;
  stored.name = blob::ToName(record.name);
  stored.attributes = record.attributes;
  stored.varStoreId = record.varStoreId;
  stored.flags = FlagIf(record.neverWritten, Variable::kNeverWritten) | FlagIf(record.cacheOnly, Variable::kCacheOnly) |
                 FlagIf(record.kind == StoreKind::kEfiVariable, Variable::kEfiVariable) |
                 FlagIf(record.kind == StoreKind::kNameValue, Variable::kNameValue);
  stored.nameString = record.nameString;
  stored.handle = reinterpret_cast<uintptr_t>(record.handle);
  stored.size = record.size;
  out.Write(stored);
}

void WriteSpecialControl(ByteWriter& out, const SpecialControlRecord& record) {
  using blob::SpecialControl;
  SpecialControl stored{};
  stored.variableGuid = record.variableGuid;
  stored.flags = static_cast<uint8_t>(FlagIf(record.hasAction, SpecialControl::kAction) |
                                      FlagIf(record.bootFile.has_value(), SpecialControl::kBootsFile) |
                                      FlagIf(!record.bootPaths.empty(), SpecialControl::kBootsPaths) |
                                      FlagIf(record.callsDriverFirst, SpecialControl::kCallsDriverFirst));
  stored.kind = record.kind;
  out.Write(stored);
  if (record.bootFile || !record.bootPaths.empty())
    out.Write(record.bootFile.value_or(Guid{})).Utf16z(record.bootPaths);
}

}  // namespace

std::vector<uint8_t> WriteVariableTable(std::span<const VariableRecord> variables) {
  ByteWriter out;
  WriteTable(out, variables, OffsetBase::kTable, WriteVariable);
  return out.Take();
}

std::vector<uint8_t> WriteSetupData(const SetupData& data) {
  blob::Header header{};
  header.formSetGuid = data.formSetGuid;
  ByteWriter out;
  out.Write(header);

  header.screenStrings = Align(out);
  out.Write(
      blob::ScreenStrings{{}, data.screenStrings.title, data.screenStrings.version, data.screenStrings.thirdLine});

  ByteWriter controlArea;
  header.pageTable = WriteTable(out, data.pages, OffsetBase::kBlob,
                                [&](ByteWriter& to, const StaticPage& page) { WritePage(to, page, controlArea); });
  header.controlArea = Align(out);
  out.Bytes(controlArea.bytes());
  header.variableTable = WriteTable(out, data.variables, OffsetBase::kTable, WriteVariable);

  header.expectedLengths = Align(out);
  for (const uint32_t length : data.expectedLengths) out.Write(blob::ExpectedLength{length, 0});
  header.specialControlTable = WriteTable(out, data.specialControls, OffsetBase::kTable, WriteSpecialControl);
  header.guidTable = WriteTable(out, data.guids, OffsetBase::kTable,
                                [](ByteWriter& to, const GuidRecord& record) { to.Write(record); });

  out.Patch(0, header);
  return out.Take();
}

}  // namespace zorv::engine
