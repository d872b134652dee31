// The handle database: protocols on handles, notifications of their arrival, and the connecting of controllers.
#pragma once

#include <deque>
#include <functional>
#include <list>
#include <vector>

#include "uefi/boot_services.h"

namespace zorv::sim {

class Handles {
 public:
  struct Connection {
    Handle controller;
    bool connected;
    bool operator==(const Connection&) const = default;
  };

  // Every protocol ever installed, in order. Named events show here.
  const std::vector<Guid>& installed() const { return installed_; }
  const std::vector<Connection>& connections() const { return connections_; }
  std::vector<Guid> ProtocolsOn(Handle handle) const;

  // Stands in for the drivers that would bind to a controller.
  std::function<Status(Handle controller)> onConnect;

  Status InstallProtocolInterface(Handle* handle, const Guid* protocol, efi::InterfaceType type, void* interface);
  Status ReinstallProtocolInterface(Handle handle, const Guid* protocol, void* from, void* to);
  Status UninstallProtocolInterface(Handle handle, const Guid* protocol, void* interface);
  static Status EFIAPI InstallMultipleProtocolInterfaces(Handle* handle, ...);
  static Status EFIAPI UninstallMultipleProtocolInterfaces(Handle handle, ...);
  Status HandleProtocol(Handle handle, const Guid* protocol, void** interface);
  Status OpenProtocol(Handle handle, const Guid* protocol, void** interface, Handle agent, Handle controller,
                      uint32_t attributes);
  Status CloseProtocol(Handle handle, const Guid* protocol, Handle agent, Handle controller);
  Status OpenProtocolInformation(Handle handle, const Guid* protocol, efi::OpenProtocolEntry** entries, size_t* count);
  Status ProtocolsPerHandle(Handle handle, Guid*** protocols, size_t* count);
  Status RegisterProtocolNotify(const Guid* protocol, efi::EventHandle event, void** registration);
  Status LocateHandle(efi::SearchType type, const Guid* protocol, void* key, size_t* size, Handle* buffer);
  Status LocateHandleBuffer(efi::SearchType type, const Guid* protocol, void* key, size_t* count, Handle** buffer);
  Status LocateProtocol(const Guid* protocol, void* registration, void** interface);
  Status LocateDevicePath(const Guid* protocol, const efi::DevicePathProtocol** path, Handle* device);
  Status ConnectController(Handle controller, Handle* drivers, const efi::DevicePathProtocol* rest, efi::Boolean deep);
  Status DisconnectController(Handle controller, Handle driver, Handle child);

 private:
  struct Interface {
    Handle handle;
    Guid protocol;
    void* pointer;
    std::vector<efi::OpenProtocolEntry> users;
  };
  struct Registration {
    Guid protocol;
    efi::EventHandle event;
    std::deque<Handle> unseen;
  };

  bool Exists(Handle handle) const { return !ProtocolsOn(handle).empty(); }
  Interface* Find(Handle handle, const Guid& protocol);
  std::vector<Handle> Search(efi::SearchType type, const Guid* protocol, void* key) const;

  std::list<Interface> interfaces_;
  std::list<Registration> registrations_;
  std::vector<Guid> installed_;
  std::vector<Connection> connections_;
  uintptr_t lastHandle_ = 0;
};

}  // namespace zorv::sim
