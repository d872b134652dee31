/*
 * Keeps the handle database as one list of interfaces, each with its handle, protocol, pointer and
 * users. Installing an interface adds an entry and signals the registrations for its protocol, and
 * each registration queues the handles that its owner has not yet been given. The Locate calls all
 * go through Search, which either scans the list or takes one handle from such a queue. Arrays
 * allocated for the caller come from ReturnInPool.
 */
#include "sim/core/handles.h"

#include "base/device_path.h"
#include "base/event.h"
#include "base/memory.h"
#include "sim/core/events.h"
#include "sim/core/faults.h"
#include "sim/machine.h"

namespace zorv::sim {
namespace {

// Handle values grow by this and are not given out again after an uninstall, so a stale one does
// not come to name a new handle.
constexpr uintptr_t kHandleStep = 16;

using InterfaceList = std::vector<std::pair<const Guid*, void*>>;

// The arguments are pairs, ended by a null protocol that has no interface after it. EFIAPI
// functions take them in the Microsoft calling convention, hence the ms forms of va_list.
InterfaceList TakeInterfaces(__builtin_ms_va_list arguments) {
  InterfaceList list;
  while (const Guid* protocol = __builtin_va_arg(arguments, const Guid*)) {
    list.emplace_back(protocol, __builtin_va_arg(arguments, void*));
  }
  return list;
}

// The array is the caller's to free. If the allocation fails, neither output is written.
template <typename T>
Status ReturnInPool(const std::vector<T>& items, T** buffer, size_t* count) {
  *buffer = reinterpret_cast<T*>(TRY(Buffer::CopyOf(ElementBytes(items))).Release());
  *count = items.size();
  return Status::kSuccess;
}

}  // namespace

std::vector<Guid> Handles::ProtocolsOn(Handle handle) const {
  std::vector<Guid> protocols;
  for (const Interface& interface : interfaces_) {
    if (interface.handle == handle) protocols.push_back(interface.protocol);
  }
  return protocols;
}

Handles::Interface* Handles::Find(Handle handle, const Guid& protocol) {
  for (Interface& interface : interfaces_) {
    if (interface.handle == handle && interface.protocol == protocol) return &interface;
  }
  return nullptr;
}

Status Handles::InstallProtocolInterface(Handle* handle, const Guid* protocol, efi::InterfaceType, void* interface) {
  if (!handle || !protocol || (*handle && (!Exists(*handle) || Find(*handle, *protocol)))) {
    return Status::kInvalidParameter;
  }
  if (!*handle) *handle = reinterpret_cast<Handle>(lastHandle_ += kHandleStep);
  interfaces_.push_back({*handle, *protocol, interface});
  installed_.push_back(*protocol);

  // At the highest level SignalEvent only queues notifications, so none runs while the loop is
  // still going over registrations_, which a notification could change through
  // RegisterProtocolNotify.
  const RaisedTpl allAtOnce{efi::Tpl::kHighLevel};
  for (Registration& registration : registrations_) {
    // A closed event leaves its registration behind until the next RegisterProtocolNotify, and
    // signalling it would be fatal.
    if (registration.protocol != *protocol || !The<Events>().IsOpen(registration.event)) continue;
    registration.unseen.push_back(*handle);
    TRY(The<Events>().SignalEvent(registration.event));
  }
  return Status::kSuccess;
}

Status Handles::ReinstallProtocolInterface(Handle handle, const Guid* protocol, void* from, void* to) {
  // The placeholder keeps a handle with a single protocol alive.
  const auto placeholder = interfaces_.insert(interfaces_.end(), {handle});
  Status status = UninstallProtocolInterface(handle, protocol, from);
  // The new interface goes in as a fresh entry, so it starts without users, and registrations are
  // signalled as for a first install.
  if (!IsError(status)) status = InstallProtocolInterface(&handle, protocol, efi::InterfaceType::kNative, to);
  interfaces_.erase(placeholder);
  return status;
}

Status Handles::UninstallProtocolInterface(Handle handle, const Guid* protocol, void* interface) {
  if (!protocol || !Exists(handle)) return Status::kInvalidParameter;
  const Interface* found = Find(handle, *protocol);
  if (!found || found->pointer != interface) return Status::kNotFound;
  for (Registration& registration : registrations_) {
    // A handle still waiting in a queue would otherwise be found later without its protocol.
    if (registration.protocol == *protocol) std::erase(registration.unseen, handle);
  }
  interfaces_.remove_if([found](const Interface& each) { return &each == found; });
  return Status::kSuccess;
}

Status EFIAPI Handles::InstallMultipleProtocolInterfaces(Handle* handle, ...) {
  __builtin_ms_va_list arguments;
  __builtin_ms_va_start(arguments, handle);
  const InterfaceList list = TakeInterfaces(arguments);
  __builtin_ms_va_end(arguments);
  TRY(The<Faults>().OnCall("InstallMultipleProtocolInterfaces"));
  // Notifications up to kNotify wait until the loop is done, so that they find the handle with its
  // whole set of protocols.
  const RaisedTpl allAtOnce{efi::Tpl::kNotify};
  for (const auto& [protocol, interface] : list) {
    TRY(The<Handles>().InstallProtocolInterface(handle, protocol, efi::InterfaceType::kNative, interface));
  }
  return Status::kSuccess;
}

Status EFIAPI Handles::UninstallMultipleProtocolInterfaces(Handle handle, ...) {
  __builtin_ms_va_list arguments;
  __builtin_ms_va_start(arguments, handle);
  const InterfaceList list = TakeInterfaces(arguments);
  __builtin_ms_va_end(arguments);
  for (const auto& [protocol, interface] : list) {
    if (IsError(The<Handles>().UninstallProtocolInterface(handle, protocol, interface)))
      return Status::kInvalidParameter;
  }
  return Status::kSuccess;
}

Status Handles::HandleProtocol(Handle handle, const Guid* protocol, void** interface) {
  // Without an agent the open leaves no entry in users, so there is nothing to close.
  return OpenProtocol(handle, protocol, interface, nullptr, nullptr, efi::kOpenByHandleProtocol);
}

Status Handles::OpenProtocol(Handle handle, const Guid* protocol, void** interface, Handle agent, Handle controller,
                             uint32_t attributes) {
  const bool onlyTests = attributes == efi::kOpenTestProtocol;
  if (!protocol || (!interface && !onlyTests)) return Status::kInvalidParameter;
  Interface* found = Find(handle, *protocol);
  if (!onlyTests) *interface = found ? found->pointer : nullptr;
  // Tells a handle that lacks the protocol from one that does not exist.
  if (!found) return Exists(handle) ? Status::kUnsupported : Status::kInvalidParameter;
  if (agent) found->users.push_back({agent, controller, attributes, 1});
  return Status::kSuccess;
}

Status Handles::CloseProtocol(Handle handle, const Guid* protocol, Handle agent, Handle controller) {
  Interface* found = Find(handle, *protocol);
  const auto isCaller = [&](const auto& user) { return user.agent == agent && user.controller == controller; };
  return found && std::erase_if(found->users, isCaller) > 0 ? Status::kSuccess : Status::kNotFound;
}

Status Handles::OpenProtocolInformation(Handle handle, const Guid* protocol, efi::OpenProtocolEntry** entries,
                                        size_t* count) {
  const Interface* found = Find(handle, *protocol);
  return found ? ReturnInPool(found->users, entries, count) : Status::kNotFound;
}

Status Handles::ProtocolsPerHandle(Handle handle, Guid*** protocols, size_t* count) {
  std::vector<Guid*> found;
  for (Interface& interface : interfaces_) {
    // Points into interfaces_ itself. Only the array of pointers is copied, so each is good as
    // long as its entry stays installed.
    if (interface.handle == handle) found.push_back(&interface.protocol);
  }
  return found.empty() ? Status::kInvalidParameter : ReturnInPool(found, protocols, count);
}

Status Handles::RegisterProtocolNotify(const Guid* protocol, efi::EventHandle event, void** registration) {
  if (!protocol || !event || !registration) return Status::kInvalidParameter;
  std::erase_if(registrations_, [](const Registration& old) { return !The<Events>().IsOpen(old.event); });
  // As in firmware, a new registration has seen none of the instances that are already there.
  const std::vector<Handle> present = Search(efi::SearchType::kByProtocol, protocol, nullptr);
  registrations_.push_back({*protocol, event, {present.begin(), present.end()}});
  *registration = &registrations_.back();
  return Status::kSuccess;
}

std::vector<Handle> Handles::Search(efi::SearchType type, const Guid* protocol, void* key) const {
  std::vector<Handle> handles;
  if (type == efi::SearchType::kByRegisterNotify) {
    // The key is what RegisterProtocolNotify gave out. Its queue is used up here, one handle a
    // call, although the method is const, so a caller repeats the search until it finds nothing.
    std::deque<Handle>& unseen = static_cast<Registration*>(key)->unseen;
    if (unseen.empty()) return {};
    handles.push_back(unseen.front());
    unseen.pop_front();
    return handles;
  }
  for (const Interface& interface : interfaces_) {
    const bool matches = type == efi::SearchType::kAllHandles || interface.protocol == *protocol;
    // A handle has an entry for each of its protocols but is listed once, at the place of its
    // first match.
    if (matches && std::count(handles.begin(), handles.end(), interface.handle) == 0)
      handles.push_back(interface.handle);
  }
  return handles;
}

Status Handles::LocateHandle(efi::SearchType type, const Guid* protocol, void* key, size_t* size, Handle* buffer) {
  const std::vector<Handle> handles = Search(type, protocol, key);
  if (handles.empty()) return Status::kNotFound;
  const size_t needed = ElementBytes(handles).size();
  // *size becomes the needed size either way. For three handles of 8 bytes and a size of 16 it
  // becomes 24, and nothing is copied.
  if (std::exchange(*size, needed) < needed) return Status::kBufferTooSmall;
  std::copy(handles.begin(), handles.end(), buffer);
  return Status::kSuccess;
}

Status Handles::LocateHandleBuffer(efi::SearchType type, const Guid* protocol, void* key, size_t* count,
                                   Handle** buffer) {
  TRY(ReturnInPool(Search(type, protocol, key), buffer, count));
  return *count == 0 ? Status::kNotFound : Status::kSuccess;
}

Status Handles::LocateProtocol(const Guid* protocol, void* registration, void** interface) {
  // A registration gives the next handle from its queue. Without one, the first handle that has
  // the protocol is taken.
  const auto type = registration ? efi::SearchType::kByRegisterNotify : efi::SearchType::kByProtocol;
  const std::vector<Handle> handles = Search(type, protocol, registration);
  *interface = nullptr;
  return handles.empty() ? Status::kNotFound : HandleProtocol(handles.front(), protocol, interface);
}

Status Handles::LocateDevicePath(const Guid* protocol, const efi::DevicePathProtocol** path, Handle* device) {
  if (!protocol || !path || !*path) return Status::kInvalidParameter;
  const DevicePath wanted = DevicePath::CopyOf(*path);
  size_t longest = 0;
  for (const Handle handle : Search(efi::SearchType::kByProtocol, protocol, nullptr)) {
    const DevicePath own = DevicePath::Of(handle);
    // The handle's whole path must begin the wanted one, and the longest such path wins. With
    // handles at A and A/B, a search for A/B/C picks the second. Of equal paths the first found
    // stays.
    if (own.empty() || !wanted.StartsWith(own) || own.bytes().size() <= longest) continue;
    longest = own.bytes().size();
    *device = handle;
  }
  // *device is written only on a match. *path then moves on by the matched size less one node
  // header of 4 bytes, so a size of 24 moves it by 20.
  if (longest == 0) return Status::kNotFound;
  *path = reinterpret_cast<const efi::DevicePathProtocol*>(reinterpret_cast<const uint8_t*>(*path) + longest) - 1;
  return Status::kSuccess;
}

Status Handles::ConnectController(Handle controller, Handle*, const efi::DevicePathProtocol*, efi::Boolean) {
  if (!Exists(controller)) return Status::kInvalidParameter;
  // Logged before the hook is asked, so a connect that fails is in connections_ too.
  connections_.push_back({controller, true});
  return onConnect ? onConnect(controller) : Status::kNotFound;
}

Status Handles::DisconnectController(Handle controller, Handle, Handle) {
  if (!Exists(controller)) return Status::kInvalidParameter;
  // Only the request is logged: the interfaces and their users stay as they are.
  connections_.push_back({controller, false});
  return Status::kSuccess;
}

}  // namespace zorv::sim
