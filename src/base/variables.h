// UEFI variables. The operating system can write many of them, so a reader trusts neither size nor contents.
#pragma once

#include <optional>

#include "base/bytes.h"
#include "base/memory.h"
#include "uefi/runtime_services.h"

namespace zorv {

// Names a variable: constexpr VariableName kBootOrder{u"BootOrder", efi::kGlobalVariableGuid};
struct VariableName {
  const char16_t* name;
  Guid vendor;
};

// The whole value, whatever its size.
Result<Buffer> GetVariableAlloc(const VariableName& variable, uint32_t* attributes = nullptr);

// Reads into `value` and returns the size stored; kBufferTooSmall when it does not fit.
Result<size_t> GetVariable(const VariableName& variable, MutableByteSpan value, uint32_t* attributes = nullptr);

// A shorter value is zero-extended; a longer one is an error.
template <PlainData T>
Result<T> GetVariableAs(const VariableName& variable) {
  T value{};
  TRY(GetVariable(variable, MutableBytesOf(value)));
  return value;
}

// The first sizeof(T) bytes; nothing when the variable is missing or shorter than that.
template <PlainData T>
std::optional<T> GetWholeVariable(const VariableName& variable) {
  const Result<Buffer> value = GetVariableAlloc(variable);
  if (!value || value->size() < sizeof(T)) return std::nullopt;
  T whole{};
  CopyBytes(MutableBytesOf(whole), {value->data(), sizeof whole});
  return whole;
}

// One byte of a variable that holds many settings; kNotFound when the variable is too short for it.
Result<uint8_t> GetVariableByte(const VariableName& variable, size_t offset);

Status SetVariable(const VariableName& variable, uint32_t attributes, ByteSpan value);
Status DeleteVariable(const VariableName& variable);

}  // namespace zorv
