// The five network clients, installed together on a handle of their own.
#pragma once

#include "base/result.h"
#include "update/net/cable_protocol.h"
#include "update/net/dns_protocol.h"
#include "update/net/download_protocol.h"
#include "update/net/http_protocol.h"
#include "update/net/pppoe_protocol.h"

namespace zorv::net {

struct ProtocolSet {
  CableProtocol* cable;
  PppoeProtocol* pppoe;
  DnsProtocol* dns;
  HttpProtocol* http;
  DownloadProtocol* download;
};

// Installs them on the first call, and returns the interfaces as opened on that handle.
Result<ProtocolSet> InstallNetworkProtocols();

}  // namespace zorv::net
