#include "engine/forms/opcode.h"

#include "base/byte_reader.h"

namespace zorv::engine {

using enum efi::IfrOp;

Opcode::Opcode(ByteSpan rest) {
  if (rest.size() < efi::kIfrHeaderSize) return;
  const size_t length = rest[1] & efi::kIfrLengthMask;
  if (length >= efi::kIfrHeaderSize && length <= rest.size()) rest_ = rest;
}

bool Opcode::IsQuestion() const {
  return Is(kOneOf, kCheckbox, kNumeric, kPassword, kAction, kRef, kDate, kTime, kString, kOrderedList);
}

bool Opcode::IsCondition() const { return Is(kSuppressIf, kGrayOutIf, kDisableIf); }

bool Opcode::IsCheck() const { return Is(kInconsistentIf, kNoSubmitIf); }

ByteSpan Opcode::BytesFrom(size_t offset) const { return Clip(rest_.first(length()), offset); }

uint64_t Opcode::Number(size_t offset, size_t width) const {
  const ByteSpan bytes = Clip(BytesFrom(offset), 0, width);
  return bytes.size() == width ? LoadNumber(bytes) : 0;
}

Guid Opcode::GuidAt(size_t offset) const { return ReadAt<Guid>(BytesFrom(offset)).valueOr({}); }

Opcode::ScopeWalk Opcode::Scope() const { return ScopeWalk{opensScope() ? Next() : Opcode{}}; }

Opcode Opcode::AfterScope() const {
  if (!opensScope()) return Next();
  ScopeWalk walk = Scope();
  while (walk != walk.end()) ++walk;
  return (*walk).Next();
}

Opcode Opcode::FindInScope(efi::IfrOp wanted) const {
  for (const Opcode inner : Scope()) {
    if (inner.Is(wanted)) return inner;
  }
  return {};
}

void Opcode::ScopeWalk::operator++() {
  if (current_.Is(kEnd)) {
    --depth_;
  } else if (current_.opensScope()) {
    ++depth_;
  }
  current_ = current_.Next();
}

std::vector<Opcode> EnclosingConditions(Opcode start, Opcode target) {
  std::vector<Opcode> open;
  for (Opcode op = start; op && op.position() < target.position(); op = op.Next()) {
    if (!op.Is(kEnd)) {
      if (op.opensScope()) open.push_back(op);
    } else if (!open.empty()) {
      open.pop_back();
    }
  }
  std::erase_if(open, [](Opcode op) { return !op.IsCondition() && !op.IsCheck(); });
  return open;
}

}  // namespace zorv::engine
