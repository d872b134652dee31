// The runtime services table: time, variables and reset. Members that nothing here calls are left untyped.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

inline constexpr Guid kGlobalVariableGuid = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid;

inline constexpr uint32_t kVariableNonVolatile = 1;
inline constexpr uint32_t kVariableBootService = 2;
inline constexpr uint32_t kVariableRuntime = 4;
inline constexpr uint32_t kVariableNvBs = kVariableNonVolatile | kVariableBootService;
inline constexpr uint32_t kVariableBsRt = kVariableBootService | kVariableRuntime;
inline constexpr uint32_t kVariableNvBsRt = kVariableNvBs | kVariableRuntime;

enum class ResetType : uint32_t { kCold, kWarm, kShutdown };

struct RuntimeServices {
  TableHeader header;

  Status(EFIAPI* GetTime)(Time* time, void* capabilities);
  Status(EFIAPI* SetTime)(const Time* time);
  Status(EFIAPI* GetWakeupTime)(Boolean* enabled, Boolean* pending, Time* time);
  Status(EFIAPI* SetWakeupTime)(Boolean enable, const Time* time);

  void* SetVirtualAddressMap;
  void* ConvertPointer;

  Status(EFIAPI* GetVariable)(const char16_t* name, const Guid* vendor, uint32_t* attributes, size_t* size, void* data);
  Status(EFIAPI* GetNextVariableName)(size_t* nameSize, char16_t* name, Guid* vendor);
  Status(EFIAPI* SetVariable)(const char16_t* name, const Guid* vendor, uint32_t attributes, size_t size,
                              const void* data);

  void* GetNextHighMonotonicCount;
  void(EFIAPI* ResetSystem)(ResetType type, Status status, size_t dataSize, const void* data);

  void* UpdateCapsule;
  void* QueryCapsuleCapabilities;
  void* QueryVariableInfo;
};
static_assert(sizeof(RuntimeServices) == 136);

}  // namespace zorv::efi
