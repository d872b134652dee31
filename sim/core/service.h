// Makes a device's member function a member of a UEFI table: SERVICE(Display, Blt). Every call through it is counted,
// and can be made to fail, under the member's name.
#pragma once

#include "sim/core/faults.h"
#include "sim/machine.h"

namespace zorv::sim {

template <size_t kSize>
struct ServiceName {
  constexpr ServiceName(const char (&name)[kSize]) { std::copy_n(name, kSize, text); }
  char text[kSize];
};

template <ServiceName kName, auto kMember>
struct Service;

template <ServiceName kName, typename Device, typename Return, typename... Arguments,
          Return (Device::*kMember)(Arguments...)>
struct Service<kName, kMember> {
  static Return EFIAPI Call(Arguments... arguments) {
    if constexpr (std::is_same_v<Return, Status>) TRY(The<Faults>().OnCall(kName.text));
    return (The<Device>().*kMember)(arguments...);
  }
};

}  // namespace zorv::sim

#define SERVICE(Device, Member) ::zorv::sim::Service<#Member, &Device::Member>::Call
