#include "base/variables.h"

#include "base/firmware.h"

namespace zorv {

Result<Buffer> GetVariableAlloc(const VariableName& variable, uint32_t* attributes) {
  size_t size = 0;
  const Status probe = Runtime().GetVariable(variable.name, &variable.vendor, nullptr, &size, nullptr);
  if (probe != Status::kBufferTooSmall) return IsError(probe) ? probe : Status::kNotFound;
  Buffer value = TRY(Buffer::Allocate(size));
  TRY(value.Resize(TRY(GetVariable(variable, value, attributes))));
  return value;
}

Result<size_t> GetVariable(const VariableName& variable, MutableByteSpan value, uint32_t* attributes) {
  size_t size = value.size();
  TRY(Runtime().GetVariable(variable.name, &variable.vendor, attributes, &size, value.data()));
  return size;
}

Result<uint8_t> GetVariableByte(const VariableName& variable, size_t offset) {
  const Buffer value = TRY(GetVariableAlloc(variable));
  if (offset >= value.size()) return Status::kNotFound;
  return value[offset];
}

Status SetVariable(const VariableName& variable, uint32_t attributes, ByteSpan value) {
  return Runtime().SetVariable(variable.name, &variable.vendor, attributes, value.size(), value.data());
}

Status DeleteVariable(const VariableName& variable) { return SetVariable(variable, 0, {}); }

}  // namespace zorv
