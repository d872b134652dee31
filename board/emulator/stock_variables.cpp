#include "board/emulator/stock_variables.h"

#include "base/event.h"
#include "base/singleton.h"
#include "base/text.h"
#include "base/variables.h"
#include "settings/languages.h"
#include "settings/product.h"

namespace zorv::board {
namespace {

constexpr Guid kCopiesGuid = "3F6B1A90-7C25-4E8D-9B41-D2A85C60E7F3"_guid;

enum class Treatment {
  // Reads and writes go to the copy instead.
  kRedirect,
  // Writes go to the copy too, and the next boot restores the variable from it.
  kRestore,
};

struct Taken {
  const char16_t* name;
  const char16_t* copyName;
  Treatment treatment;

  VariableName global() const { return {name, efi::kGlobalVariableGuid}; }
  VariableName copy() const { return {copyName, kCopiesGuid}; }
};

constexpr Taken kLanguages{u"PlatformLangCodes", u"BoardPlatformLangCodes", Treatment::kRedirect};
constexpr Taken kOptionSupport{u"BootOptionSupport", u"BoardBootOptionSupport", Treatment::kRedirect};
constexpr Taken kIndications{u"OsIndicationsSupported", u"BoardOsIndicationsSupported", Treatment::kRedirect};
constexpr Taken kLanguage{u"PlatformLang", u"BoardPlatformLang", Treatment::kRestore};
constexpr Taken kTimeout{u"Timeout", u"BoardTimeout", Treatment::kRestore};
constexpr Taken kTaken[] = {kLanguages, kOptionSupport, kIndications, kLanguage, kTimeout};

struct Hooks {
  efi::RuntimeServices stock;
  Event exitBootServices;
};

const efi::RuntimeServices& Stock() { return Singleton<Hooks>().stock; }

const Taken* Find(const char16_t* name, const Guid* vendor) {
  if (!name || !vendor || *vendor != efi::kGlobalVariableGuid) return nullptr;
  for (const Taken& taken : kTaken) {
    if (TextView{name} == taken.name) return &taken;
  }
  return nullptr;
}

Status EFIAPI Get(const char16_t* name, const Guid* vendor, uint32_t* attributes, size_t* size, void* data) {
  const Taken* taken = Find(name, vendor);
  if (taken && taken->treatment == Treatment::kRedirect) {
    return Stock().GetVariable(taken->copyName, &kCopiesGuid, attributes, size, data);
  }
  return Stock().GetVariable(name, vendor, attributes, size, data);
}

Status EFIAPI Set(const char16_t* name, const Guid* vendor, uint32_t attributes, size_t size, const void* data) {
  const Taken* taken = Find(name, vendor);
  if (!taken || taken->treatment == Treatment::kRestore) TRY(Stock().SetVariable(name, vendor, attributes, size, data));
  return taken ? Stock().SetVariable(taken->copyName, &kCopiesGuid, attributes, size, data) : Status::kSuccess;
}

void UseServices(decltype(&Get) get, decltype(&Set) set) {
  efi::RuntimeServices& table = Runtime();
  table.GetVariable = get;
  table.SetVariable = set;
  table.header.crc32 = 0;
  uint32_t crc32 = 0;
  IgnoreError(Boot().CalculateCrc32(&table, table.header.headerSize, &crc32));
  table.header.crc32 = crc32;
}

Status Adopt(const Taken& taken) {
  return SetVariable(taken.copy(), efi::kVariableBsRt, TRY(GetVariableAlloc(taken.global())));
}

// A new board has no copy yet, and gets `factory` (nothing: no variable) in place of the stock firmware's value.
Status Restore(const Taken& taken, ByteSpan factory) {
  const Result<Buffer> copy = GetVariableAlloc(taken.copy());
  return SetVariable(taken.global(), efi::kVariableNvBsRt, copy ? copy->span() : factory);
}

ByteSpan WithTerminator(std::string_view literal) {
  return ElementBytes(std::string_view{literal.data(), literal.size() + 1});
}

}  // namespace

Status TakeOverStockVariables() {
  TRY(SetVariable(kLanguages.copy(), efi::kVariableBsRt, WithTerminator(settings::kLanguages)));
  TRY(Adopt(kOptionSupport));
  TRY(Adopt(kIndications));
  TRY(Restore(kLanguage, WithTerminator(settings::kDefaultLanguage)));
  TRY(Restore(kTimeout, {}));

  Hooks& hooks = Singleton<Hooks>();
  hooks.stock = Runtime();
  hooks.exitBootServices =
      TRY(Event::InGroup(efi::kExitBootServicesGroup, [] { UseServices(Stock().GetVariable, Stock().SetVariable); }));
  UseServices(Get, Set);
  return Status::kSuccess;
}

}  // namespace zorv::board
