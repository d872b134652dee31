#include "engine/parser/form_package.h"

#include "base/byte_reader.h"
#include "engine/parser/var_store_map.h"
#include "uefi/hii_packages.h"

namespace zorv::engine {
namespace {

using enum efi::IfrOp;

// The length up to the last field that the parser relies on.
size_t MinimumLength(Opcode op) {
  constexpr size_t kNumericLimitCount = 3;
  switch (op.code()) {
    case kRule:
    case kRefresh:
      return field::kOperand + sizeof(uint8_t);
    case kSubtitle:
    case kInconsistentIf:
    case kNoSubmitIf:
    case kVarStoreDevice:
      return field::kOperand + sizeof(efi::StringId);
    case kDefault:
      return field::kDefaultValue;
    case kForm:
      return field::kFormTitle + sizeof(efi::StringId);
    case kOneOfOption:
      return field::kOptionValue;
    case kText:
    case kResetButton:
      return field::kSecondText + sizeof(efi::StringId);
    case kAction:
    case kRef:
      return field::kKindFlags;
    case kOneOf:
    case kCheckbox:
    case kDate:
    case kTime:
    case kOrderedList:
      return field::kKindFlags + sizeof(uint8_t);
    case kString:
      return field::kTextLimits + 2 * sizeof(uint8_t);
    case kPassword:
      return field::kTextLimits + 2 * sizeof(uint16_t);
    case kNumeric:
      return field::kNumericLimits + (kNumericLimitCount << (op.U8(field::kKindFlags) & efi::kIfrNumericSizeMask));
    case kGuid:
    case kRefreshId:
      return field::kOperand + sizeof(Guid);
    default:
      return efi::kIfrHeaderSize;
  }
}

bool IsWellFormed(Opcode op) {
  if (op.Is(kVarStore, kVarStoreEfi, kVarStoreNameValue)) return ReadVarStore(op).ok();
  if (op.Is(kForm, kFormMap) && !op.opensScope()) return false;
  return op.length() >= MinimumLength(op);
}

}  // namespace

Opcode FormSetOpcode(ByteSpan package) {
  const Result<efi::HiiPackageHeader> header = ReadAt<efi::HiiPackageHeader>(package);
  if (!header || header->type() != efi::HiiPackageType::kForms) return {};
  const Opcode first{Clip(Clip(package, 0, header->length()), sizeof *header)};
  return first.Is(kFormSet) ? first : Opcode{};
}

GuidRecord ReadFormSetClass(Opcode formSet) {
  GuidRecord record{.guid = formSet.GuidAt(field::kOperand)};
  for (const Opcode op : formSet.Scope()) {
    if (IsClassExtension(op, efi::kIfrExtendClass)) record.formSetClass = op.U16(field::kExtendedValue);
    if (IsClassExtension(op, efi::kIfrExtendSubclass)) {
      record.subclass = op.U16(field::kExtendedValue);
      break;
    }
  }
  return record;
}

bool IsClassExtension(Opcode op, uint8_t extension) {
  return op.Is(kGuid) && op.GuidAt(field::kOperand) == efi::kIfrClassExtensionGuid &&
         op.U8(field::kExtendedCode) == extension;
}

Status ValidateFormSet(Opcode formSet) {
  if (formSet.length() < field::kFormSetClassGuid) return Status::kInvalidParameter;
  Opcode::ScopeWalk walk = formSet.Scope();
  for (; walk != walk.end(); ++walk) {
    if (!IsWellFormed(*walk)) return Status::kInvalidParameter;
  }
  return (*walk).Is(kEnd) ? Status::kSuccess : Status::kInvalidParameter;
}

}  // namespace zorv::engine
