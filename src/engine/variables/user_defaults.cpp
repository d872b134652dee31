// The user's own defaults: a count, then for each variable a UserDefaultsRecord followed by its value.

#include <algorithm>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "engine/forms/database.h"
#include "engine/forms/setup_data_format.h"
#include "engine/hooks.h"
#include "engine/state.h"
#include "engine/variables/defaults.h"
#include "engine/variables/stores.h"

namespace zorv::engine {
namespace {

struct UserDefaultsRecord {
  VariableIndex index;
  Guid guid;
  Text name;
  ByteSpan value;
};

bool IsPartOfUserDefaults(VariableIndex index) {
  constexpr VariableIndex kLeftOut[] = {slot::kUserDefaults,   slot::kHandleList,      slot::kBootOrder,
                                        slot::kLegacyDevOrder, slot::kBootOptionCount, slot::kBootMenuEntryCount};
  return std::ranges::find(kLeftOut, index) == std::end(kLeftOut);
}

Result<UserDefaultsRecord> ReadRecord(ByteReader& in) {
  UserDefaultsRecord record;
  record.index = TRY(in.U32());
  const uint16_t size = TRY(in.U16());
  record.guid = TRY(in.Read<Guid>());
  record.name = TextFromBytes(TRY(in.Bytes(sizeof(blob::Name))));
  record.value = TRY(in.Bytes(size));
  return record;
}

// Other drivers' variables move in the table from boot to boot, so the index is only a first guess.
VariableIndex FindSlot(const UserDefaultsRecord& record) {
  // A record keeps as much of a name as its field holds.
  constexpr size_t kKept = std::tuple_size_v<blob::Name>;
  const auto isNamed = [&](VariableIndex index) {
    const VariableRecord* variable = Database().FindVariable(index);
    return variable && IsPartOfUserDefaults(index) && variable->guid == record.guid &&
           TextView{variable->name}.substr(0, kKept) == TextView{record.name};
  };
  if (isNamed(record.index) && EditCache()[record.index].size() == record.value.size()) return record.index;
  for (VariableIndex index = 0; index < Database().variables.size(); ++index) {
    if (isNamed(index) && Database().variables[index].size == record.value.size()) return index;
  }
  return kNoVariable;
}

// A password set after the snapshot was taken stays, as it does through every kind of defaults.
void ApplyRecord(VariableIndex index, ByteSpan value) {
  const size_t kept = index == slot::kPasswords ? kStoredPasswordsSize : 0;
  IgnoreError(EditCache().Write(index, kept, Clip(value, kept)));
}

Status ApplySnapshot(ByteSpan snapshot) {
  ByteReader in{snapshot};
  for (uint32_t left = TRY(in.U32()); left > 0; --left) {
    const UserDefaultsRecord record = TRY(ReadRecord(in));
    if (const VariableIndex index = FindSlot(record); index != kNoVariable) ApplyRecord(index, record.value);
  }
  return Status::kSuccess;
}

}  // namespace

Status SaveUserDefaults() {
  ByteWriter out;
  uint32_t count = 0;
  out.U32(count);
  for (VariableIndex index = 0; index < Database().variables.size(); ++index) {
    if (!IsPartOfUserDefaults(index)) continue;
    const VariableRecord& variable = Database().variables[index];
    const ByteSpan value = EditCache()[index].size() <= UINT16_MAX ? EditCache()[index] : ByteSpan{};
    out.U32(index).U16(static_cast<uint16_t>(value.size())).Write(variable.guid).Write(blob::ToName(variable.name));
    out.Bytes(value);
    ++count;
  }
  out.Patch(0, count);
  TRY(EditCache().Assign(slot::kUserDefaults, out.bytes()));
  return WriteEngineVariable(slot::kUserDefaults, out.bytes());
}

void LoadUserDefaults() {
  const ByteSpan snapshot = EditCache()[slot::kUserDefaults];
  if (snapshot.empty()) return;
  // The records in front of a damaged one still count.
  IgnoreError(ApplySnapshot(snapshot));
  Hooks().afterLoadUserDefaults();
  State().resetNeeded = true;
}

}  // namespace zorv::engine
