// Typed access to the handle database. A protocol's declaration carries its GUID as `kGuid`.
#pragma once

#include <vector>

#include "base/firmware.h"
#include "base/result.h"

namespace zorv {

// The firmware's status when none is installed, and kNotFound when one is installed without an interface.
template <typename Protocol>
Result<Protocol*> FindProtocol(const Guid& guid = Protocol::kGuid) {
  void* interface = nullptr;
  TRY(Boot().LocateProtocol(&guid, nullptr, &interface));
  if (!interface) return Status::kNotFound;
  return static_cast<Protocol*>(interface);
}

// Null when none is installed.
template <typename Protocol>
Protocol* LocateProtocol(const Guid& guid = Protocol::kGuid) {
  return FindProtocol<Protocol>(guid).valueOr(nullptr);
}

// Null when the handle does not carry it.
template <typename Protocol>
Protocol* HandleProtocol(Handle handle, const Guid& guid = Protocol::kGuid) {
  void* interface = nullptr;
  return IsError(Boot().HandleProtocol(handle, &guid, &interface)) ? nullptr : static_cast<Protocol*>(interface);
}

// Also for marker protocols, whose interface is null.
bool IsProtocolInstalled(const Guid& guid);

std::vector<Handle> LocateHandles(const Guid& guid);
std::vector<Handle> AllHandles();

template <typename Protocol>
std::vector<Handle> LocateHandles() {
  return LocateHandles(Protocol::kGuid);
}

// Installs on `handle`, or on a new handle when that is null, and returns the handle.
Result<Handle> InstallProtocol(const Guid& guid, void* interface, Handle handle = nullptr);

template <typename Protocol>
Result<Handle> InstallProtocol(Protocol& interface, Handle handle = nullptr) {
  return InstallProtocol(Protocol::kGuid, &interface, handle);
}

template <typename Protocol>
Status UninstallProtocol(Protocol& interface, Handle handle) {
  return Boot().UninstallProtocolInterface(handle, &Protocol::kGuid, &interface);
}

}  // namespace zorv
