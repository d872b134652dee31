// The basic types of the UEFI interface, on which every other declaration stands.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/guid.h"
#include "uefi/status.h"

// The calling convention of everything that crosses between firmware modules.
#define EFIAPI __attribute__((ms_abi))

namespace zorv::efi {

using Handle = struct OpaqueHandle*;
using EventHandle = struct OpaqueEvent*;
using HiiHandle = struct OpaqueHiiHandle*;
using StringId = uint16_t;
using PhysicalAddress = uint64_t;

// One byte, true when not zero. Not `bool`, because another module may hand us any value.
using Boolean = uint8_t;

// Task priority level.
enum class Tpl : uint64_t { kApplication = 4, kCallback = 8, kNotify = 16, kHighLevel = 31 };

struct TableHeader {
  uint64_t signature;
  uint32_t revision;
  uint32_t headerSize;
  uint32_t crc32;
  uint32_t reserved;
};

struct Time {
  uint16_t year;
  uint8_t month;
  uint8_t day;
  uint8_t hour;
  uint8_t minute;
  uint8_t second;
  uint8_t pad1;
  uint32_t nanosecond;
  int16_t timeZone;
  uint8_t daylight;
  uint8_t pad2;

  bool operator==(const Time&) const = default;
};
static_assert(sizeof(Time) == 16);

}  // namespace zorv::efi

namespace zorv {
using efi::Handle;
}
