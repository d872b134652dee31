// Finds or creates the engine variable behind each variable store of the form set being parsed.
#pragma once

#include <utility>
#include <vector>

#include "engine/parser/parser.h"

namespace zorv::engine {

// What a VARSTORE, VARSTORE_EFI or VARSTORE_NAME_VALUE declares.
Result<VariableRecord> ReadVarStore(Opcode op);

class VarStoreMap {
 public:
  VarStoreMap(SetupDatabase& database, const FormSetSource& source) : database_{database}, source_{source} {}

  // Every form set has a variable called "Setup" under its own GUID, whether or not it uses it.
  void AddSetupPlaceholder(const Guid& formSet);
  Status AddVarStore(Opcode op);
  // kNoVariable for a control without storage.
  VariableIndex ResolveQuestionVariable(const ControlRecord& control);

 private:
  bool CanTake(VariableIndex index, const VariableRecord& declared) const;
  VariableIndex ResolveNameValue(VariableIndex store, const ControlRecord& control);
  VariableIndex AddVariableRecord(VariableRecord record);
  Text NameOf(const ControlRecord& control) const;

  SetupDatabase& database_;
  const FormSetSource& source_;
  std::vector<std::pair<efi::VarStoreId, VariableIndex>> stores_;
};

}  // namespace zorv::engine
