#include "base/byte_reader.h"
#include "base/device_path.h"
#include "base/protocols.h"
#include "engine/forms/setup_data.h"
#include "engine/forms/setup_data_format.h"
#include "uefi/firmware_volume.h"
#include "uefi/loaded_image.h"

namespace zorv::engine {
namespace {

// Reads the table at the start of `table`, whose offsets count from `base`.
template <typename Record, typename Read>
Result<std::vector<Record>> ReadTable(ByteSpan table, ByteSpan base, Read read) {
  ByteReader in{table};
  std::vector<Record> records;
  for (uint32_t left = TRY(in.U32()); left > 0; --left) records.push_back(TRY(read(Clip(base, TRY(in.U32())))));
  return records;
}

Result<std::vector<uint8_t>> ReadValue(ByteReader& in, size_t width) {
  const ByteSpan value = TRY(in.Bytes(width));
  return std::vector<uint8_t>{value.begin(), value.end()};
}

void ReadControlFlags(uint32_t flags, ControlRecord& record) {
  using blob::Control;
  record.listed = flags & Control::kListed;
  record.access = static_cast<AccessClass>(flags >> Control::kAccessShift & Control::kAccessMask);
  record.resetRequired = flags & Control::kResetRequired;
  record.readOnly = flags & Control::kReadOnly;
  record.interactive = flags & Control::kInteractive;
  record.defaultByExpression = flags & Control::kDefaultByExpression;
  record.refreshCode = static_cast<uint8_t>(flags >> Control::kRefreshShift);
  record.hasRefreshEvent = flags & Control::kRefreshEvent;
  record.hasMapExpressions = flags & Control::kMapExpressions;
}

Result<StaticControl> ReadControl(ByteSpan bytes) {
  ByteReader in{bytes};
  const auto stored = TRY(in.Read<blob::Control>());
  StaticControl control;
  ControlRecord& record = control.record;
  record.type = static_cast<ControlType>(stored.type & blob::Control::kTypeMask);
  record.questionId = stored.questionId;
  record.prompt = stored.prompt;
  record.help = stored.help;
  record.devicePathString = stored.devicePathString;
  record.page = stored.page;
  record.keyA = stored.keyA;
  record.keyB = stored.keyB;
  if (stored.destination != blob::Control::kNoDestination) record.destination = stored.destination;
  record.destinationQuestion = stored.destinationQuestion;
  record.variable = stored.variable;
  ReadControlFlags(stored.flags, record);

  record.manufacturingDefault = TRY(ReadValue(in, stored.widthCopy));
  record.standardDefault = TRY(ReadValue(in, stored.widthCopy));
  for (size_t left = stored.defaultCount; left > 0; --left) {
    const efi::DefaultId id = TRY(in.U16());
    record.defaults.push_back({id, TRY(ReadValue(in, stored.widthCopy))});
  }

  control.questionOffset = static_cast<uint32_t>(stored.question);
  if (stored.condition != 0) control.conditionOffset = control.questionOffset + static_cast<uint32_t>(stored.condition);
  return control;
}

// `controlsLeft` keeps pages that share their bytes from multiplying into more controls than the blob has room for.
Result<StaticPage> ReadPage(ByteSpan bytes, ByteSpan controlArea, size_t& controlsLeft) {
  ByteReader in{bytes};
  const auto stored = TRY(in.Read<blob::Page>());
  if (stored.controlCount > controlsLeft) return Status::kVolumeCorrupted;
  controlsLeft -= stored.controlCount;
  StaticPage page;
  page.record.guidIndex = stored.guidIndex;
  page.record.formId = stored.formId;
  page.record.title = stored.title;
  page.record.number = stored.number;
  page.record.parent = stored.parent;
  page.record.root = stored.flags & blob::Page::kRoot;
  page.record.modal = stored.flags & blob::Page::kModal;
  page.record.dynamic = stored.flags & blob::Page::kDynamic;
  page.record.standardFormMap = stored.flags & blob::Page::kStandardFormMap;
  for (uint32_t left = stored.controlCount; left > 0; --left) {
    page.controls.push_back(TRY(ReadControl(Clip(controlArea, TRY(in.U32())))));
  }
  return page;
}

Result<VariableRecord> ReadVariable(ByteSpan bytes) {
  const auto stored = TRY(ReadAt<blob::Variable>(bytes));
  VariableRecord record;
  record.guid = stored.guid;
  record.name = TextFromBytes(BytesOf(stored.name));
  record.attributes = stored.attributes;
  record.varStoreId = stored.varStoreId;
  if (stored.flags & blob::Variable::kNameValue) record.kind = StoreKind::kNameValue;
  if (stored.flags & blob::Variable::kEfiVariable) record.kind = StoreKind::kEfiVariable;
  record.neverWritten = stored.flags & blob::Variable::kNeverWritten;
  record.cacheOnly = stored.flags & blob::Variable::kCacheOnly;
  record.nameString = stored.nameString;
  record.size = stored.size;
  return record;
}

Result<SpecialControlRecord> ReadSpecialControl(ByteSpan bytes) {
  using blob::SpecialControl;
  ByteReader in{bytes};
  const auto stored = TRY(in.Read<SpecialControl>());
  SpecialControlRecord record;
  record.variableGuid = stored.variableGuid;
  record.hasAction = stored.flags & SpecialControl::kAction;
  record.callsDriverFirst = stored.flags & SpecialControl::kCallsDriverFirst;
  record.kind = stored.kind;
  if (!(stored.flags & (SpecialControl::kBootsFile | SpecialControl::kBootsPaths))) return record;
  const Guid file = TRY(in.Read<Guid>());
  if (stored.flags & SpecialControl::kBootsFile) record.bootFile = file;
  if (stored.flags & SpecialControl::kBootsPaths) record.bootPaths = TRY(in.Utf16z());
  return record;
}

Result<SetupData> ReadTables(ByteSpan bytes) {
  const auto header = TRY(ReadAt<blob::Header>(bytes));
  const auto strings = TRY(ReadAt<blob::ScreenStrings>(bytes, header.screenStrings));
  SetupData data;
  data.formSetGuid = header.formSetGuid;
  data.screenStrings = {strings.title, strings.version, strings.thirdLine};

  size_t controlsLeft = bytes.size() / sizeof(uint32_t);
  data.pages = TRY(ReadTable<StaticPage>(Clip(bytes, header.pageTable), bytes, [&](ByteSpan page) {
    return ReadPage(page, Clip(bytes, header.controlArea), controlsLeft);
  }));
  const ByteSpan variables = Clip(bytes, header.variableTable);
  data.variables = TRY(ReadTable<VariableRecord>(variables, variables, ReadVariable));
  const ByteSpan guids = Clip(bytes, header.guidTable);
  data.guids = TRY(ReadTable<GuidRecord>(guids, guids, [](ByteSpan record) { return ReadAt<GuidRecord>(record); }));
  const ByteSpan special = Clip(bytes, header.specialControlTable);
  data.specialControls = TRY(ReadTable<SpecialControlRecord>(special, special, ReadSpecialControl));

  ByteReader lengths{Clip(Clip(bytes, 0, header.specialControlTable), header.expectedLengths)};
  while (const auto entry = lengths.Read<blob::ExpectedLength>()) data.expectedLengths.push_back(entry->length);
  return data;
}

bool IsConsistent(const SetupData& data) {
  for (size_t number = 0; number < data.pages.size(); ++number) {
    const PageRecord& page = data.pages[number].record;
    if (page.number != number || page.parent >= data.pages.size() || page.guidIndex >= data.guids.size()) return false;
  }
  return !data.pages.empty();
}

}  // namespace

Result<SetupData> ParseSetupData(ByteSpan blob) {
  Result<SetupData> data = ReadTables(blob);
  if (!data || !IsConsistent(*data)) return Status::kVolumeCorrupted;
  return data;
}

Result<SetupData> LoadSetupData(Handle image) {
  const auto* loaded = HandleProtocol<efi::LoadedImageProtocol>(image);
  auto* volume = loaded ? HandleProtocol<efi::FirmwareVolume2Protocol>(loaded->device) : nullptr;
  if (!volume) return Status::kUnsupported;
  const DevicePath path = DevicePath::CopyOf(loaded->filePath);
  if (path.empty()) return Status::kNotFound;
  const Guid file = TRY(ReadAt<Guid>(path.Nodes().front().data));

  for (size_t instance = 0;; ++instance) {
    void* bytes = nullptr;
    size_t size = 0;
    uint32_t authentication = 0;
    TRY(volume->ReadSection(volume, &file, efi::SectionType::kFreeformSubtypeGuid, instance, &bytes, &size,
                            &authentication));
    const Buffer section = Buffer::Adopt(bytes, size);
    ByteReader in{section};
    if (in.Read<Guid>().valueOr({}) == kSetupDataSectionGuid) return ParseSetupData(in.Rest());
  }
}

}  // namespace zorv::engine
