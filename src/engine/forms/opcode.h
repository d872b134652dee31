// A position in a form package. Every read is bounded: a field that an opcode lacks is 0, and stepping past the last
// well-formed opcode gives the null opcode. It does not own the bytes.
#pragma once

#include <vector>

#include "base/bytes.h"
#include "uefi/ifr.h"

namespace zorv::engine {

class Opcode {
 public:
  Opcode() = default;
  // `rest` runs from the opcode to the end of its package. Null unless a whole opcode starts there.
  explicit Opcode(ByteSpan rest);

  explicit operator bool() const { return !rest_.empty(); }
  bool operator==(const Opcode& other) const { return position() == other.position(); }

  efi::IfrOp code() const { return efi::IfrOp{rest_.empty() ? uint8_t{0} : rest_[0]}; }
  size_t length() const { return rest_.empty() ? 0 : rest_[1] & efi::kIfrLengthMask; }
  bool opensScope() const { return !rest_.empty() && (rest_[1] & efi::kIfrScopeBit); }
  const uint8_t* position() const { return rest_.data(); }

  template <typename... Codes>
  bool Is(Codes... codes) const {
    return ((code() == codes) || ...);
  }
  // Has the question header: prompt, help, id, store, store information and flags.
  bool IsQuestion() const;
  // SUPPRESS_IF, GRAY_OUT_IF or DISABLE_IF.
  bool IsCondition() const;
  // INCONSISTENT_IF or NO_SUBMIT_IF.
  bool IsCheck() const;

  // Offsets count from the start of the opcode.
  ByteSpan BytesFrom(size_t offset) const;
  uint64_t Number(size_t offset, size_t width) const;
  uint8_t U8(size_t offset) const { return static_cast<uint8_t>(Number(offset, 1)); }
  uint16_t U16(size_t offset) const { return static_cast<uint16_t>(Number(offset, 2)); }
  Guid GuidAt(size_t offset) const;

  Opcode Next() const { return Opcode{rest_.subspan(length())}; }
  // The opcode behind this one's END, or simply the next when it opens no scope.
  Opcode AfterScope() const;

  // Walks everything nested in an opcode, at any depth, the ENDs of inner scopes included.
  class ScopeWalk;
  ScopeWalk Scope() const;
  Opcode FindInScope(efi::IfrOp wanted) const;

 private:
  ByteSpan rest_;
};

class Opcode::ScopeWalk {
 public:
  struct End {};

  explicit ScopeWalk(Opcode first) : current_{first} {}

  ScopeWalk begin() const { return *this; }
  End end() const { return {}; }
  bool operator!=(End) const { return current_ && !(depth_ == 0 && current_.Is(efi::IfrOp::kEnd)); }
  Opcode operator*() const { return current_; }
  void operator++();

 private:
  Opcode current_;
  size_t depth_ = 0;
};

// The conditions and checks that are open at `target`, outermost first, when walking to it from `start`.
std::vector<Opcode> EnclosingConditions(Opcode start, Opcode target);

// Where the fields of the opcodes lie.
namespace field {
// Statements and questions.
inline constexpr size_t kPrompt = 2;
inline constexpr size_t kHelp = 4;
inline constexpr size_t kSecondText = 6;
inline constexpr size_t kQuestionId = 6;
inline constexpr size_t kVarStoreId = 8;
inline constexpr size_t kVarStoreInfo = 10;
inline constexpr size_t kQuestionFlags = 12;
inline constexpr size_t kKindFlags = 13;  // ONE_OF, NUMERIC, CHECKBOX, DATE and TIME.
inline constexpr size_t kNumericLimits = 14;
inline constexpr size_t kTextLimits = 13;
inline constexpr size_t kMaxContainers = 13;
inline constexpr size_t kActionConfig = 13;
inline constexpr size_t kRefForm = 13;
inline constexpr size_t kRefQuestion = 15;
inline constexpr size_t kRefFormSet = 17;
inline constexpr size_t kRefDevicePath = 33;
// ONE_OF_OPTION and DEFAULT.
inline constexpr size_t kOptionFlags = 4;
inline constexpr size_t kOptionType = 5;
inline constexpr size_t kOptionValue = 6;
inline constexpr size_t kDefaultType = 4;
inline constexpr size_t kDefaultValue = 5;
// FORM_SET, FORM and GUID.
inline constexpr size_t kFormSetTitle = 18;
inline constexpr size_t kFormSetHelp = 20;
inline constexpr size_t kFormSetClassGuid = 23;
inline constexpr size_t kFormTitle = 4;
inline constexpr size_t kExtendedCode = 18;
inline constexpr size_t kExtendedValue = 19;
// The first field of any other opcode: an id, a GUID, a string or a constant.
inline constexpr size_t kOperand = 2;
inline constexpr size_t kSecondOperand = 4;
inline constexpr size_t kThirdOperand = 6;
}  // namespace field

}  // namespace zorv::engine
