// The way to the update server: a link by one of three methods, the server's address, and an HTTP connection to it.
#pragma once

#include "base/secret.h"
#include "update/net/completion.h"
#include "update/net/protocol_set.h"

namespace zorv::update {

struct FixedAddresses {
  net::Ip4Address station;
  net::Ip4Address subnetMask;
  net::Ip4Address gateway;
  net::Ip4Address dnsServer;
};

// It outlives a run of setup, so that a second visit finds the connection open.
class ServerLink {
 public:
  bool connected() const { return connected_; }

  // Each tries the second adapter too when there are exactly two. A failure leaves no link behind.
  Status ConnectByDhcp();
  Status ConnectByPppoe(TextView account, const Secret& password);
  Status ConnectByFixedAddress(const FixedAddresses& addresses);

  // Stops the link, without closing the HTTP connection.
  void Disconnect();
  // The concentrator has ended the PPPoE link that the connection runs on.
  bool linkLost() const;

  // These need a connection.
  Result<net::UpdateIndexEntry> FetchNewestRelease();
  // Copies the image to the USB drives too. It lasts until the next download or connection.
  Result<ByteSpan> Download(const std::string& path);
  // For a timer callback. Nothing while no file is on its way.
  std::optional<size_t> downloadPercent() const;

 private:
  Status Connect(const std::function<Status()>& steps);
  // While it lives, a lost link ends the waits at once, as a failure.
  net::CancelableWaits WatchLink() const;
  Status StartPppoe(Handle adapter);
  void StopPppoe();
  Status ConnectToUpdateServer(size_t adapter);
  Status ResolveServer(size_t adapter);
  Status AskDnsServer(Handle adapter, const net::Ip4Address& server);
  Status ConnectHttp(size_t adapter);
  const char* hostName() const;

  net::ProtocolSet protocols_{};
  bool connected_ = false;
  bool secondaryServer_ = false;
  bool byCable_ = false;
  net::LinkConfig link_{};
  efi::Ip4Route route_{};
  // 0.0.0.0 for the public one.
  net::Ip4Address dnsServer_{};
  net::PppoeLoginBlock login_{};
  net::PPPOEService* pppoe_ = nullptr;
  // Its session was up.
  bool pppoeUp_ = false;
};

}  // namespace zorv::update
