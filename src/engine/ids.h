// How pages and engine variables are numbered.
#pragma once

#include <cstdint>

namespace zorv::engine {

// A place in the page table. Page 0 is the engine's own main page, and as a parent it means "none".
using PageNumber = uint16_t;

// A place in the variable table.
using VariableIndex = uint32_t;

// The variable of statements, and of questions that have no storage.
inline constexpr VariableIndex kNoVariable = 0xFFFFFFFF;

// The places in the variable table that have a fixed role.
namespace slot {
inline constexpr VariableIndex kSetup = 0;
inline constexpr VariableIndex kLanguage = 1;
inline constexpr VariableIndex kPostTimeout = 2;
inline constexpr VariableIndex kUserDefaults = 3;
inline constexpr VariableIndex kHandleList = 4;
inline constexpr VariableIndex kPasswords = 5;
inline constexpr VariableIndex kHddSecurity = 6;
inline constexpr VariableIndex kBootOrder = 7;
inline constexpr VariableIndex kLegacyDevOrder = 8;
inline constexpr VariableIndex kDeleteBootOption = 9;
inline constexpr VariableIndex kAddBootOption = 10;
inline constexpr VariableIndex kBootOptionCount = 11;
inline constexpr VariableIndex kBootMenuEntryCount = 12;
inline constexpr VariableIndex kLegacyGroupCount = 13;
inline constexpr VariableIndex kLegacyDeviceCount = 15;
inline constexpr VariableIndex kDynamicPageCount = 18;
inline constexpr VariableIndex kHealthControllerCount = 20;
inline constexpr VariableIndex kDriverOptionCount = 22;
inline constexpr VariableIndex kDriverOrder = 23;
inline constexpr VariableIndex kAddDriverOption = 24;
inline constexpr VariableIndex kDeleteDriverOption = 25;

constexpr bool IsOrder(VariableIndex index) {
  return index == kBootOrder || index == kLegacyDevOrder || index == kDriverOrder;
}
}  // namespace slot

// The setup passwords take the first bytes of slot::kPasswords, and the quiet-boot byte follows them.
inline constexpr uint32_t kStoredPasswordsSize = 80;
inline constexpr uint32_t kPasswordVariableSize = kStoredPasswordsSize + 1;

}  // namespace zorv::engine
