// A program on a stick that does to the passwords' old salt what any program that the board boots can do: deletes it,
// and then writes one of its own. It says how each went.
#include <array>

#include "base/cpu.h"
#include "base/debug.h"
#include "base/image_main.h"
#include "base/variables.h"

namespace zorv {
namespace {

constexpr VariableName kSalt{u"QELVSKSalt", "C811FA38-42C8-4579-A9BB-60E94EDDFB34"_guid};

}  // namespace

Status ImageMain() {
  DebugPrint("salt tool: delete %r\n", DeleteVariable(kSalt));
  std::array<uint8_t, 16> salt;
  salt.fill(0x5A);
  DebugPrint("salt tool: write %r\n", SetVariable(kSalt, efi::kVariableNvBs, salt));
  // What a stick boots next is not this test's business.
  cpu::Halt();
}

}  // namespace zorv
