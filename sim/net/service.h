// What the simulated network services share: children made through a service binding, and tokens that complete later.
#pragma once

#include <map>
#include <memory>

#include "sim/storage/interface.h"
#include "uefi/net/types.h"

namespace zorv::sim {

class Adapter;

// How long after its arrival, or after the call that asks for it, a packet is handed to the firmware.
inline constexpr Duration kHandOverDelay = 200us;

class NetworkChild {
 public:
  explicit NetworkChild(Adapter& adapter) : adapter_(adapter) {}
  NetworkChild(const NetworkChild&) = delete;
  virtual ~NetworkChild() { AbortAll(); }

  virtual void* interface() = 0;

 protected:
  // Runs `action` after `delay`, unless the child is gone by then. No token ever completes inside the call that took
  // it.
  void Later(std::function<void()> action, Duration delay = kHandOverDelay);
  void Hold(efi::CompletionToken& token);
  bool Holds(const efi::CompletionToken* token) const;
  // Does nothing to a token that has been aborted since.
  void Complete(efi::CompletionToken* token, Status status = Status::kSuccess);
  Status Abort(efi::CompletionToken* token);
  void AbortAll();

  Adapter& adapter_;

 private:
  std::vector<efi::CompletionToken*> held_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>();
};

class NetworkService {
 public:
  using Factory = std::function<std::unique_ptr<NetworkChild>()>;

  NetworkService(const Guid& protocol, Factory factory);
  NetworkService(const NetworkService&) = delete;

  efi::ServiceBindingProtocol* binding() { return &binding_; }
  const std::map<Handle, std::unique_ptr<NetworkChild>>& children() const { return children_; }

 private:
  Status CreateChild(Handle* child);
  Status DestroyChild(Handle child);

  Guid protocol_;
  Factory factory_;
  Interface<efi::ServiceBindingProtocol, NetworkService> binding_;
  std::map<Handle, std::unique_ptr<NetworkChild>> children_;
};

// Lends the firmware a received packet, which is freed when it signals the event returned.
efi::EventHandle Lend(std::shared_ptr<void> packet);

// The routes of a UDP or TCP child.
struct RouteTable {
  bool Reaches(const efi::Ip4Address& station, const efi::Ip4Address& mask, const efi::Ip4Address& remote) const;

  std::vector<efi::Ip4Route> routes;
};

std::unique_ptr<NetworkChild> MakeMnpChild(Adapter& adapter);
std::unique_ptr<NetworkChild> MakeDhcp4Child(Adapter& adapter);
std::unique_ptr<NetworkChild> MakeUdp4Child(Adapter& adapter);
std::unique_ptr<NetworkChild> MakeTcp4Child(Adapter& adapter);

}  // namespace zorv::sim
