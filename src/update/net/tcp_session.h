// One TCP connection over the platform's TCP4 driver, as calls that wait. A wait that runs out drops the connection.
#pragma once

#include <optional>

#include "uefi/net/tcp4.h"
#include "update/net/completion.h"
#include "update/net/link_config.h"
#include "update/net/service_child.h"

namespace zorv::net {

class TcpSession {
 public:
  TcpSession(Handle agent, const Ip4Address& station, const Ip4Address& subnetMask)
      : agent_(agent), station_(station), subnetMask_(subnetMask) {}

  // `routes` may be null, or else must outlive the session.
  Status Connect(Handle adapter, const LinkConfig* routes, const Ip4Address& server, uint16_t port);
  // Drops what is left of the connection and makes a new one to the same server.
  Status Reconnect();
  // False once the server has closed its side, or the connection is gone. True when the driver cannot tell.
  bool Established() const;
  Status Transmit(ByteSpan bytes);
  // The count of bytes put at the start of `room`; kConnectionFin when the server has closed. Once `giveUp` says yes
  // the wait ends with kTimeout, as if the server had been silent too long.
  Result<size_t> Receive(MutableByteSpan room, const std::function<bool()>& giveUp = {});
  Status Close();

 private:
  struct Remote {
    Handle adapter;
    const LinkConfig* routes;
    Ip4Address server;
    uint16_t port;
  };

  Status Open();
  Status Tcp4CreateChild(Handle adapter);
  Status Tcp4Configure(const Ip4Address& server, uint16_t port);

  template <typename Token>
  using Operation = Status(EFIAPI*)(efi::Tcp4Protocol*, Token*);
  template <typename Token>
  Status Run(Operation<Token> efi::Tcp4Protocol::*operation, Token& token, const std::function<bool()>& giveUp = {});

  Handle agent_;
  Ip4Address station_;
  Ip4Address subnetMask_;
  std::optional<Remote> remote_;
  // Operations never overlap, so they share it.
  Completion completion_;
  ServiceChild<efi::Tcp4Protocol> tcp_;
};

}  // namespace zorv::net
