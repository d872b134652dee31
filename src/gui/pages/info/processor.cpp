#include "gui/pages/info/processor.h"

#include "base/cpu.h"
#include "base/protocols.h"
#include "uefi/board/board_register.h"

namespace zorv::gui {
namespace {

constexpr uint32_t kExtendedSignatureLeaf = 0x80000001;

}  // namespace

uint8_t ReadProcessorKindCode() {
  using efi::BoardRegisterProtocol;
  auto* registers = LocateProtocol<BoardRegisterProtocol>();
  uint8_t value = 0;
  if (!registers || IsError(registers->Read(registers, BoardRegisterProtocol::kProcessorKind, &value))) return 0;
  return value & BoardRegisterProtocol::kProcessorKindMask;
}

bool CpuSignatureMatches() {
  constexpr uint32_t kFamilyAndModel = 0xFF0FF0;
  constexpr uint32_t kSignature = 0x800F80;
  return (cpu::Cpuid(kExtendedSignatureLeaf).eax & kFamilyAndModel) == kSignature;
}

ProcessorIdentity IdentifyProcessor() {
  constexpr uint32_t kFamilyAndExtendedModel = 0x0FFF0F00;
  constexpr int kPackageShift = 28;
  const cpu::CpuidResult id = cpu::Cpuid(kExtendedSignatureLeaf);
  return {id.eax & kFamilyAndExtendedModel, id.ebx >> kPackageShift};
}

}  // namespace zorv::gui
