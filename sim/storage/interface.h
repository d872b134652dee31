// A protocol instance that belongs to one of many objects. METHOD(Drive, ReadBlocks) makes a member function of the
// owner a member of the protocol; as with SERVICE, its calls are counted and can be made to fail under that name.
#pragma once

#include "sim/core/service.h"

namespace zorv::sim {

template <typename Protocol, typename Owner>
struct Interface : Protocol {
  Owner* owner;
};

template <ServiceName kName, auto kMember>
struct Method;

template <ServiceName kName, typename Owner, typename... Arguments, Status (Owner::*kMember)(Arguments...)>
struct Method<kName, kMember> {
  template <typename Protocol>
  static Status EFIAPI Call(Protocol* self, Arguments... arguments) {
    TRY(The<Faults>().OnCall(kName.text));
    return (static_cast<Interface<Protocol, Owner>*>(self)->owner->*kMember)(arguments...);
  }
};

}  // namespace zorv::sim

#define METHOD(Owner, Member) ::zorv::sim::Method<#Member, &Owner::Member>::Call
