#include "engine/parser/var_store_map.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "engine/questions/questions.h"
#include "engine/variables/stores.h"
#include "uefi/runtime_services.h"

namespace zorv::engine {
namespace {

constexpr size_t kMaxVariables = 299;
constexpr TextView kSetupName = u"Setup";

bool IsUnusedPlaceholder(const VariableRecord& record) {
  return record.name == kSetupName && !record.handle && record.size == 0;
}

bool IsSameNameValueStore(const VariableRecord& a, const VariableRecord& b) {
  return a.kind == StoreKind::kNameValue && a.guid == b.guid && a.handle == b.handle && a.varStoreId == b.varStoreId;
}

Status ReadVarStoreFields(Opcode op, VariableRecord& record) {
  ByteReader in{op.BytesFrom(field::kOperand)};
  if (op.Is(efi::IfrOp::kVarStore)) {
    record.guid = TRY(in.Read<Guid>());
    record.varStoreId = TRY(in.U16());
  } else {
    record.varStoreId = TRY(in.U16());
    record.guid = TRY(in.Read<Guid>());
    record.kind = op.Is(efi::IfrOp::kVarStoreEfi) ? StoreKind::kEfiVariable : StoreKind::kNameValue;
    if (record.kind == StoreKind::kNameValue) return Status::kSuccess;
    record.attributes = TRY(in.U32());
    // Before UEFI 2.3.1 the opcode ended here, and the question named the variable.
    if (in.atEnd()) return Status::kSuccess;
  }
  record.size = TRY(in.U16());
  record.name = Widen(AsciiFromBytes(in.Rest()));
  return Status::kSuccess;
}

}  // namespace

Result<VariableRecord> ReadVarStore(Opcode op) {
  VariableRecord record;
  TRY(ReadVarStoreFields(op, record));
  return record;
}

void VarStoreMap::AddSetupPlaceholder(const Guid& formSet) {
  const bool exists = std::ranges::any_of(database_.variables, [&](const VariableRecord& record) {
    return record.guid == formSet && (record.name == kSetupName || record.name == u"setup");
  });
  if (!exists) AddVariableRecord({.guid = formSet, .name = Text{kSetupName}, .attributes = efi::kVariableNvBsRt});
}

Status VarStoreMap::AddVarStore(Opcode op) {
  VariableRecord declared = TRY(ReadVarStore(op));
  declared.handle = source_.handle;

  VariableIndex index = 0;
  while (index < database_.variables.size() && !CanTake(index, declared)) ++index;
  if (index == database_.variables.size()) {
    AddVariableRecord(declared);
  } else {
    VariableRecord& taken = database_.variables[index];
    if (declared.kind != StoreKind::kNameValue) {
      taken.size = declared.size;
    } else if (IsUnusedPlaceholder(taken)) {
      taken.name.clear();
    }
    taken.handle = declared.handle;
    taken.kind = declared.kind;
    taken.varStoreId = declared.varStoreId;
  }
  stores_.emplace_back(declared.varStoreId, index);
  return Status::kSuccess;
}

bool VarStoreMap::CanTake(VariableIndex index, const VariableRecord& declared) const {
  const VariableRecord& known = database_.variables[index];
  if (known.guid != declared.guid) return false;
  if (declared.kind == StoreKind::kNameValue) {
    return IsSameNameValueStore(known, declared) || IsUnusedPlaceholder(known);
  }
  if (known.name != declared.name || known.kind == StoreKind::kNameValue) return false;
  return known.handle == declared.handle || index == slot::kSetup || IsVariableInEfiStore(index, known) ||
         (!known.handle && known.size == declared.size);
}

VariableIndex VarStoreMap::ResolveQuestionVariable(const ControlRecord& control) {
  if (!control.question.IsQuestion() || control.isSubmenu()) return kNoVariable;
  const efi::VarStoreId id = control.question.U16(field::kVarStoreId);
  const auto store = std::ranges::find_if(stores_, [id](const auto& entry) { return entry.first == id; });
  if (id == 0 || store == stores_.end()) return kNoVariable;

  VariableRecord& record = database_.variables[store->second];
  if (record.kind == StoreKind::kNameValue) return ResolveNameValue(store->second, control);
  if (record.kind == StoreKind::kEfiVariable) {
    record.nameString = control.question.U16(field::kVarStoreInfo);
    if (record.name.empty()) record.name = NameOf(control);
  }
  return store->second;
}

VariableIndex VarStoreMap::ResolveNameValue(VariableIndex store, const ControlRecord& control) {
  VariableRecord wanted = database_.variables[store];
  wanted.name = NameOf(control);
  wanted.nameString = control.question.U16(field::kVarStoreInfo);
  wanted.size = static_cast<uint16_t>(GetQuestionStorageWidth(control));
  // Questions of one name share a record, which also keeps their edits when the form set is parsed again.
  for (VariableIndex index = store; index < database_.variables.size(); ++index) {
    VariableRecord& known = database_.variables[index];
    if (!IsSameNameValueStore(known, wanted) || (!known.name.empty() && known.name != wanted.name)) continue;
    wanted.size = std::max(wanted.size, known.size);
    known = std::move(wanted);
    return index;
  }
  return AddVariableRecord(std::move(wanted));
}

VariableIndex VarStoreMap::AddVariableRecord(VariableRecord record) {
  database_.variables.push_back(std::move(record));
  if (database_.variables.size() > kMaxVariables) source_.reportTableLimit(u"Reached VSK Maximum supported variables");
  return static_cast<VariableIndex>(database_.variables.size() - 1);
}

Text VarStoreMap::NameOf(const ControlRecord& control) const {
  return source_.getString(control.question.U16(field::kVarStoreInfo));
}

}  // namespace zorv::engine
