// The variable store. Its non-volatile variables, and its record of writes, outlive a boot.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/variables.h"

namespace zorv::sim {

class VariableStore {
 public:
  struct Variable {
    Text name;
    Guid vendor;
    uint32_t attributes;
    std::vector<uint8_t> value;
  };

  // The test's own way in: neither recorded nor subject to faults.
  void Put(const VariableName& variable, ByteSpan value, uint32_t attributes = efi::kVariableNvBsRt);
  void Remove(const VariableName& variable);
  // By name alone, or null.
  const Variable* Find(TextView name) const;
  // Empty when there is no such variable.
  std::vector<uint8_t> ValueOf(TextView name) const;
  const std::vector<Variable>& all() const { return variables_; }

  // The names given to SetVariable, in order, whether or not it succeeded.
  const std::vector<Text>& writes() const { return writes_; }
  void ForgetWrites() { writes_.clear(); }

  // Asked before each access: an error is returned in place of making it.
  std::function<Status(TextView name)> beforeRead, beforeWrite;

  Status GetVariable(const char16_t* name, const Guid* vendor, uint32_t* attributes, size_t* size, void* data);
  Status GetNextVariableName(size_t* nameSize, char16_t* name, Guid* vendor);
  Status SetVariable(const char16_t* name, const Guid* vendor, uint32_t attributes, size_t size, const void* data);

  void Save(ByteWriter& out) const;
  Status Load(ByteReader& in);

 private:
  std::vector<Variable>::iterator Position(TextView name, const Guid& vendor);

  std::vector<Variable> variables_;
  std::vector<Text> writes_;
};

}  // namespace zorv::sim
