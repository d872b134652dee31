// The boot services table. Members that nothing here calls are left untyped.
#pragma once

#include "uefi/device_path.h"
#include "uefi/types.h"

namespace zorv::efi {

enum class MemoryType : uint32_t {
  kReserved = 0,
  kLoaderCode = 1,
  kLoaderData = 2,
  kBootServicesCode = 3,
  kBootServicesData = 4,
  kRuntimeServicesCode = 5,
  kRuntimeServicesData = 6,
  kAcpiReclaim = 9,
  kAcpiNvs = 10,
};

enum class AllocateType : uint32_t { kAnyPages, kMaxAddress, kAddress };
enum class TimerDelay : uint32_t { kCancel, kPeriodic, kRelative };
enum class InterfaceType : uint32_t { kNative };
enum class SearchType : uint32_t { kAllHandles, kByRegisterNotify, kByProtocol };

inline constexpr size_t kPageSize = 4096;

inline constexpr uint32_t kEventTimer = 0x80000000;
inline constexpr uint32_t kEventNotifyWait = 0x100;
inline constexpr uint32_t kEventNotifySignal = 0x200;

inline constexpr Guid kReadyToBootGroup = "7CE88FB3-4BD7-4679-87A8-A8D8DEE50D2B"_guid;
inline constexpr Guid kExitBootServicesGroup = "27ABF055-B1B8-4C26-8048-748F37BAA2DF"_guid;

inline constexpr uint32_t kOpenByHandleProtocol = 0x01;
inline constexpr uint32_t kOpenGetProtocol = 0x02;
inline constexpr uint32_t kOpenTestProtocol = 0x04;
inline constexpr uint32_t kOpenByChildController = 0x08;
inline constexpr uint32_t kOpenByDriver = 0x10;
inline constexpr uint32_t kOpenExclusive = 0x20;

struct OpenProtocolEntry {
  Handle agent;
  Handle controller;
  uint32_t attributes;
  uint32_t openCount;
};

using EventNotify = void(EFIAPI*)(EventHandle event, void* context);

struct BootServices {
  TableHeader header;

  Tpl(EFIAPI* RaiseTPL)(Tpl level);
  void(EFIAPI* RestoreTPL)(Tpl level);

  Status(EFIAPI* AllocatePages)(AllocateType how, MemoryType type, size_t pages, PhysicalAddress* memory);
  Status(EFIAPI* FreePages)(PhysicalAddress memory, size_t pages);
  void* GetMemoryMap;
  Status(EFIAPI* AllocatePool)(MemoryType type, size_t size, void** buffer);
  Status(EFIAPI* FreePool)(void* buffer);

  Status(EFIAPI* CreateEvent)(uint32_t type, Tpl level, EventNotify notify, void* context, EventHandle* event);
  Status(EFIAPI* SetTimer)(EventHandle event, TimerDelay type, uint64_t hundredsOfNanoseconds);
  Status(EFIAPI* WaitForEvent)(size_t count, const EventHandle* events, size_t* index);
  Status(EFIAPI* SignalEvent)(EventHandle event);
  Status(EFIAPI* CloseEvent)(EventHandle event);
  Status(EFIAPI* CheckEvent)(EventHandle event);

  Status(EFIAPI* InstallProtocolInterface)(Handle* handle, const Guid* protocol, InterfaceType type, void* interface);
  Status(EFIAPI* ReinstallProtocolInterface)(Handle handle, const Guid* protocol, void* from, void* to);
  Status(EFIAPI* UninstallProtocolInterface)(Handle handle, const Guid* protocol, void* interface);
  Status(EFIAPI* HandleProtocol)(Handle handle, const Guid* protocol, void** interface);
  void* reserved;
  Status(EFIAPI* RegisterProtocolNotify)(const Guid* protocol, EventHandle event, void** registration);
  Status(EFIAPI* LocateHandle)(SearchType type, const Guid* protocol, void* key, size_t* size, Handle* buffer);
  Status(EFIAPI* LocateDevicePath)(const Guid* protocol, const DevicePathProtocol** path, Handle* device);
  Status(EFIAPI* InstallConfigurationTable)(const Guid* guid, void* table);

  Status(EFIAPI* LoadImage)(Boolean bootPolicy, Handle parent, const DevicePathProtocol* path, const void* source,
                            size_t sourceSize, Handle* image);
  Status(EFIAPI* StartImage)(Handle image, size_t* exitDataSize, char16_t** exitData);
  Status(EFIAPI* Exit)(Handle image, Status status, size_t exitDataSize, char16_t* exitData);
  Status(EFIAPI* UnloadImage)(Handle image);
  void* ExitBootServices;

  void* GetNextMonotonicCount;
  Status(EFIAPI* Stall)(size_t microseconds);
  Status(EFIAPI* SetWatchdogTimer)(size_t seconds, uint64_t code, size_t dataSize, const char16_t* data);

  Status(EFIAPI* ConnectController)(Handle controller, Handle* drivers, const DevicePathProtocol* remaining,
                                    Boolean recursive);
  Status(EFIAPI* DisconnectController)(Handle controller, Handle driver, Handle child);

  Status(EFIAPI* OpenProtocol)(Handle handle, const Guid* protocol, void** interface, Handle agent, Handle controller,
                               uint32_t attributes);
  Status(EFIAPI* CloseProtocol)(Handle handle, const Guid* protocol, Handle agent, Handle controller);
  Status(EFIAPI* OpenProtocolInformation)(Handle handle, const Guid* protocol, OpenProtocolEntry** entries,
                                          size_t* count);

  Status(EFIAPI* ProtocolsPerHandle)(Handle handle, Guid*** protocols, size_t* count);
  Status(EFIAPI* LocateHandleBuffer)(SearchType type, const Guid* protocol, void* key, size_t* count, Handle** buffer);
  Status(EFIAPI* LocateProtocol)(const Guid* protocol, void* registration, void** interface);
  Status(EFIAPI* InstallMultipleProtocolInterfaces)(Handle* handle, ...);
  Status(EFIAPI* UninstallMultipleProtocolInterfaces)(Handle handle, ...);

  Status(EFIAPI* CalculateCrc32)(const void* data, size_t size, uint32_t* crc);

  void* CopyMem;
  void* SetMem;
  Status(EFIAPI* CreateEventEx)(uint32_t type, Tpl level, EventNotify notify, void* context, const Guid* group,
                                EventHandle* event);
};
static_assert(offsetof(BootServices, LoadImage) == 200);
static_assert(sizeof(BootServices) == 376);

}  // namespace zorv::efi
