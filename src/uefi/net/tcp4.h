// The TCPv4 protocol. Members that nothing here calls are left untyped.
#pragma once

#include "uefi/net/types.h"

namespace zorv::efi {

struct Tcp4AccessPoint {
  Boolean useDefaultAddress;
  Ip4Address stationAddress;
  Ip4Address subnetMask;
  // 0 lets the driver choose.
  uint16_t stationPort;
  Ip4Address remoteAddress;
  uint16_t remotePort;
  Boolean active;
};
static_assert(sizeof(Tcp4AccessPoint) == 20);

// Times are in seconds.
struct Tcp4Options {
  uint32_t receiveBufferSize;
  uint32_t sendBufferSize;
  uint32_t maxSynBacklog;
  uint32_t connectionTimeout;
  uint32_t dataRetries;
  uint32_t finTimeout;
  uint32_t timeWaitTimeout;
  uint32_t keepAliveProbes;
  uint32_t keepAliveTime;
  uint32_t keepAliveInterval;
  Boolean nagle;
  Boolean timeStamps;
  Boolean windowScaling;
  Boolean selectiveAck;
  Boolean pathMtuDiscovery;
};
static_assert(sizeof(Tcp4Options) == 48);

struct Tcp4Config {
  uint8_t typeOfService;
  uint8_t timeToLive;
  Tcp4AccessPoint accessPoint;
  const Tcp4Options* options;
};
static_assert(sizeof(Tcp4Config) == 32);

struct Tcp4ReceiveData {
  Boolean urgent;
  // The room offered, and afterwards the count received.
  uint32_t dataLength;
  uint32_t fragmentCount;
  Fragment fragments[1];
};
static_assert(sizeof(Tcp4ReceiveData) == 32);

struct Tcp4TransmitData {
  Boolean push;
  Boolean urgent;
  uint32_t dataLength;
  uint32_t fragmentCount;
  Fragment fragments[1];
};
static_assert(sizeof(Tcp4TransmitData) == 32);

struct Tcp4IoToken : CompletionToken {
  union {
    Tcp4ReceiveData* received;
    Tcp4TransmitData* toSend;
  };
};
static_assert(sizeof(Tcp4IoToken) == 24);

struct Tcp4CloseToken : CompletionToken {
  Boolean abort;
};
static_assert(sizeof(Tcp4CloseToken) == 24);

enum class Tcp4State : uint32_t {
  kClosed,
  kListen,
  kSynSent,
  kSynReceived,
  kEstablished,
  kFinWait1,
  kFinWait2,
  kClosing,
  kTimeWait,
  // The peer has closed its side.
  kCloseWait,
  kLastAck,
};

struct Tcp4Protocol {
  static constexpr Guid kGuid = "65530BC7-A359-410F-B010-5AADC7EC2B62"_guid;
  static constexpr Guid kServiceGuid = "00720665-67EB-4A99-BAF7-D3C33A1C7CC9"_guid;

  // Every out argument may be null. The last three are the IP4, MNP and SNP modes, which nobody here reads.
  Status(EFIAPI* GetModeData)(Tcp4Protocol* self, Tcp4State* state, Tcp4Config* config, void* ip4Mode, void* mnpConfig,
                              void* snpMode);
  // Null drops the connection and aborts its tokens.
  Status(EFIAPI* Configure)(Tcp4Protocol* self, const Tcp4Config* config);
  Status(EFIAPI* Routes)(Tcp4Protocol* self, Boolean remove, const Ip4Address* subnet, const Ip4Address* mask,
                         const Ip4Address* gateway);
  Status(EFIAPI* Connect)(Tcp4Protocol* self, CompletionToken* token);
  void* Accept;
  Status(EFIAPI* Transmit)(Tcp4Protocol* self, Tcp4IoToken* token);
  Status(EFIAPI* Receive)(Tcp4Protocol* self, Tcp4IoToken* token);
  Status(EFIAPI* Close)(Tcp4Protocol* self, Tcp4CloseToken* token);
  void* Cancel;
  Status(EFIAPI* Poll)(Tcp4Protocol* self);
};
static_assert(sizeof(Tcp4Protocol) == 80);

}  // namespace zorv::efi
