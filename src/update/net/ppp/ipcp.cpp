#include "update/net/ppp/ipcp.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "update/net/log.h"

namespace zorv::net {

using efi::Ip4Address;
using enum PppState;

namespace {

constexpr uint8_t kAddressOptionSize = kPppOptionHeaderSize + sizeof(Ip4Address);

}  // namespace

IPCPService::AddressOption* IPCPService::Find(uint8_t type) {
  for (AddressOption* option : {&local_, &primaryDns_, &secondaryDns_}) {
    if (option->type == type) return option;
  }
  return nullptr;
}

void IPCPService::LogArrival(const PppPacket& packet) const {
  DebugPrint("PPP NCP IP Interpret\n");
  if (state() == kRequestSent) DebugPrint("NCP_IP_Req_Sent_State\n");
  if (state() != kAckSent) return;
  DebugPrint("NCP_IP_Ack_Sent_State\n");
  DebugPrint("NCP_IP_Ack_Sent_State before switch\n");
  switch (packet.code) {
    case PppCode::kConfigureRequest:
      return DebugPrint("PPP_LCP_Configure_Request before NCP_Configure_Req_Check\n");
    case PppCode::kConfigureAck:
      return DebugPrint("IPCP Current State = OPENED\n");
    case PppCode::kConfigureNak:
      return DebugPrint("PPP_LCP_Configure_Request before NCP_Configure_Nak_Check\n");
    case PppCode::kConfigureReject:
      return DebugPrint("PPP_LCP_Configure_Request before NCP_IP_Configure_Reject_Check\n");
    case PppCode::kTerminateRequest:
      return DebugPrint("PPP_LCP_Configure_Request before LCP_Send_Terminate_Ack\n");
    case PppCode::kTerminateAck:
      return DebugPrint("PPP_LCP_Configure_Request PPP_LCP_Terminate_Ack\n");
    default:
      return DebugPrint("PPP_LCP_Configure_Request before LCP_Send_Code_Reject\n");
  }
}

bool IPCPService::IsWellFormed(const PppOption& option) const {
  const bool holdsAddress = option.type == kIpAddress || option.type == kPrimaryDns || option.type == kSecondaryDns;
  return !holdsAddress || option.value.size() == sizeof(Ip4Address);
}

size_t IPCPService::requestLength() const {
  size_t length = kPppPacketHeaderSize;
  for (const AddressOption* option : {&local_, &primaryDns_, &secondaryDns_}) {
    if (option->wanted) length += kAddressOptionSize;
  }
  return length;
}

Status IPCPService::TransmitConfigureRequest() {
  DebugPrint("NCP_IP_Send_Config_Req\n");
  ByteWriter options;
  for (const AddressOption* option : {&local_, &primaryDns_, &secondaryDns_}) {
    if (option->wanted) options.U8(option->type).U8(kAddressOptionSize).Write(option->address);
  }
  return Request(PppCode::kConfigureRequest, options.bytes());
}

// The IP-Address of the peer's request is the peer's own (RFC 1332 3.3). Asking for it as ours would give both ends
// one address with a peer that grants whatever it is asked for.
Result<bool> IPCPService::CheckRequest(const Received& request) {
  DebugPrint("NCP_Configure_Req_Check\n");
  ByteWriter rejects;
  for (const PppOption& option : request.options) {
    AddressOption* known = Find(option.type);
    const Ip4Address address = known ? *ReadAt<Ip4Address>(option.value) : Ip4Address{};
    if (known == &local_) {
      LogAddress("PPPoE NCP_IP_ADDRESS IP = %d.%d.%d.%d\n", address);
      if (address != Ip4Address{}) remoteAddress_ = address;
      continue;
    }
    if (known == &primaryDns_) LogAddress("PPPoE NCP_PRIMARY_DNS_ADDRESS IP = %d.%d.%d.%d\n", address);
    if (known == &secondaryDns_) LogAddress("PPPoE NCP_SECONDARY_DNS_ADDRESS IP = %d.%d.%d.%d\n", address);
    if (address == Ip4Address{}) {
      rejects.Bytes(option.whole);
    } else if (!known->assigned) {
      known->address = address;
    }
  }
  const bool acceptable = rejects.size() == 0;
  TRY(acceptable ? Answer(request, PppCode::kConfigureAck, request.data)
                 : Answer(request, PppCode::kConfigureReject, rejects.bytes()));
  return acceptable;
}

Status IPCPService::OnOther(const Received& packet) {
  switch (packet.code) {
    case PppCode::kConfigureNak:
      return state() == kStopping ? Status::kSuccess : OnConfigureNak(packet);
    case PppCode::kConfigureReject:
      return OnConfigureReject(packet);
    case PppCode::kEchoReply:
      return state() == kStopping ? Status::kSuccess : RejectCode(packet);
    default:
      return RejectCode(packet);
  }
}

Status IPCPService::OnConfigureNak(const Received& nak) {
  ByteWriter rejects;
  for (const PppOption& option : nak.options) {
    if (AddressOption* known = Find(option.type)) {
      known->address = *ReadAt<Ip4Address>(option.value);
      known->assigned = true;
    } else {
      rejects.Bytes(option.whole);
    }
  }
  if (rejects.size() > 0) {
    TRY(Answer(nak, PppCode::kConfigureReject, rejects.bytes()));
    if (state() != kOpened) return Status::kSuccess;
  }
  return Renegotiate();
}

Status IPCPService::OnConfigureReject(const Received& reject) {
  DebugPrint("NCP_IP_Configure_Reject_Check\n");
  DebugPrint("(LCP_PACKET *)PacketBuffer)->Identifier = %x\n", reject.id);
  DebugPrint("LCPService->ReceiveIdentifier = %x\n", reject.id);
  const size_t allTypeLength = reject.data.size();
  DebugPrint("[NCP_IP_Configure_Reject_Check] ALLTypeLength = %x\n", allTypeLength);
  bool addressRejected = false;
  bool requestChanged = false;
  for (const PppOption& option : reject.options) {
    const size_t index = static_cast<size_t>(option.whole.data() - reject.data.data());
    AddressOption* known = Find(option.type);
    if (known == &local_) {
      DebugPrint("[NCP_IP_Configure_Reject_Check] NCP_IP_ADDRESS, Index = %x, ALLTypeLength = %x\n", index,
                 allTypeLength);
    } else if (known == &primaryDns_) {
      DebugPrint("[NCP_IP_Configure_Reject_Check] NCP_PRIMARY_DNS_ADDRESS, Index = %x, ALLTypeLength = %x\n", index,
                 allTypeLength);
    } else if (known == &secondaryDns_) {
      DebugPrint("[NCP_IP_Configure_Reject_Check] NCP_SECONDARY_DNS_ADDRESS, Index = %x, ALLTypeLength = %x\n", index,
                 allTypeLength);
    } else {
      DebugPrint("*(PacketBuffer + Index) = %x\n", option.type);
    }
    addressRejected |= known == &local_;
    if (known && known != &local_) requestChanged |= std::exchange(known->wanted, false);
  }
  DebugPrint("[NCP_IP_Configure_Reject_Check] Status = %x\n",
             ToUnderlying(addressRejected ? Status::kUnsupported : Status::kSuccess));

  if (state() == kOpened) return addressRejected ? BeginTermination() : Status::kSuccess;
  if (state() == kStopping) {
    if (!addressRejected) Enter(kStopped);
    return Status::kSuccess;
  }
  if (addressRejected) {
    Enter(kStopped);
    return Status::kSuccess;
  }
  if (state() == kAckReceived) Enter(kRequestSent);
  return requestChanged ? SendConfigureRequest() : Status::kSuccess;
}

}  // namespace zorv::net
