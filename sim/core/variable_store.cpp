#include "sim/core/variable_store.h"

namespace zorv::sim {
namespace {

// That of the emulated board's firmware.
constexpr size_t kLargestVariable = 0x8400;

}  // namespace

std::vector<VariableStore::Variable>::iterator VariableStore::Position(TextView name, const Guid& vendor) {
  return std::find_if(variables_.begin(), variables_.end(),
                      [&](const Variable& variable) { return variable.name == name && variable.vendor == vendor; });
}

void VariableStore::Put(const VariableName& variable, ByteSpan value, uint32_t attributes) {
  Variable stored{variable.name, variable.vendor, attributes, {value.begin(), value.end()}};
  if (const auto old = Position(variable.name, variable.vendor); old != variables_.end()) {
    *old = std::move(stored);
  } else {
    variables_.push_back(std::move(stored));
  }
}

void VariableStore::Remove(const VariableName& variable) {
  if (const auto old = Position(variable.name, variable.vendor); old != variables_.end()) variables_.erase(old);
}

const VariableStore::Variable* VariableStore::Find(TextView name) const {
  for (const Variable& variable : variables_) {
    if (variable.name == name) return &variable;
  }
  return nullptr;
}

std::vector<uint8_t> VariableStore::ValueOf(TextView name) const {
  const Variable* variable = Find(name);
  return variable ? variable->value : std::vector<uint8_t>{};
}

Status VariableStore::GetVariable(const char16_t* name, const Guid* vendor, uint32_t* attributes, size_t* size,
                                  void* data) {
  if (!name || !vendor || !size) return Status::kInvalidParameter;
  if (beforeRead) TRY(beforeRead(name));
  const auto variable = Position(name, *vendor);
  if (variable == variables_.end()) return Status::kNotFound;
  if (attributes) *attributes = variable->attributes;
  if (std::exchange(*size, variable->value.size()) < variable->value.size()) return Status::kBufferTooSmall;
  if (!data) return Status::kInvalidParameter;
  CopyBytes({static_cast<uint8_t*>(data), *size}, variable->value);
  return Status::kSuccess;
}

Status VariableStore::GetNextVariableName(size_t* nameSize, char16_t* name, Guid* vendor) {
  auto next = variables_.begin();
  if (*name != 0) {
    next = Position(name, *vendor);
    if (next == variables_.end()) return Status::kInvalidParameter;
    ++next;
  }
  if (next == variables_.end()) return Status::kNotFound;
  const size_t needed = (next->name.size() + 1) * sizeof(char16_t);
  if (std::exchange(*nameSize, needed) < needed) return Status::kBufferTooSmall;
  CopyText({name, next->name.size() + 1}, next->name);
  *vendor = next->vendor;
  return Status::kSuccess;
}

Status VariableStore::SetVariable(const char16_t* name, const Guid* vendor, uint32_t attributes, size_t size,
                                  const void* data) {
  if (!name || *name == 0 || !vendor || (size != 0 && !data)) return Status::kInvalidParameter;
  writes_.emplace_back(name);
  if (beforeWrite) TRY(beforeWrite(name));
  const auto old = Position(name, *vendor);
  const bool exists = old != variables_.end();
  const bool changesAttributes = exists && attributes != 0 && attributes != old->attributes;
  const bool unreachable = attributes != 0 && !(attributes & efi::kVariableBootService);
  if (changesAttributes || unreachable || size > kLargestVariable) return Status::kInvalidParameter;
  if (size != 0 && attributes != 0) {
    Put({name, *vendor}, {static_cast<const uint8_t*>(data), size}, attributes);
  } else if (exists) {
    variables_.erase(old);
  } else {
    return Status::kNotFound;
  }
  return Status::kSuccess;
}

void VariableStore::Save(ByteWriter& out) const {
  out.U64(writes_.size());
  for (const Text& name : writes_) out.Utf16z(name);
  for (const auto& [name, vendor, attributes, value] : variables_) {
    if (attributes & efi::kVariableNonVolatile)
      out.Utf16z(name).Write(vendor).U32(attributes).U64(value.size()).Bytes(value);
  }
}

Status VariableStore::Load(ByteReader& in) {
  writes_.resize(TRY(in.U64()));
  for (Text& name : writes_) name = TRY(in.Utf16z());
  // The volatile ones here are those that the machine has at power-on.
  std::erase_if(variables_, [](const Variable& variable) { return variable.attributes & efi::kVariableNonVolatile; });
  while (!in.atEnd()) {
    const Text name = TRY(in.Utf16z());
    const Guid vendor = TRY(in.Read<Guid>());
    const uint32_t attributes = TRY(in.U32());
    Put({name.c_str(), vendor}, TRY(in.Bytes(TRY(in.U64()))), attributes);
  }
  return Status::kSuccess;
}

}  // namespace zorv::sim
