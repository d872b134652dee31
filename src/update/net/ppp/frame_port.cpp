#include "update/net/ppp/frame_port.h"

#include "update/net/log.h"

namespace zorv::net {

Status FramePort::Open(Handle adapter, Handle agent) {
  TRY(Logged(mnp_.Locate(adapter), "Locate Mnp Service Binding Fail = %r\n"));
  DebugPrint("Create Mnp Child Handle\n");
  TRY(Logged(mnp_.Create(), "Create Mnp Child Fail= %r\n"));
  TRY(Logged(mnp_.Open(agent), "Open Mnp Protocol Fail= %r\n"));
  DebugPrint("Include Mnp Configuration Table\n");
  TRY(Logged(Listen(EtherType::kDiscovery), "Include Mnp Configuration Table Fail = %r\n"));

  efi::SimpleNetworkMode mode{};
  TRY(Logged(mnp_->GetModeData(mnp_.get(), nullptr, &mode), "Get Underlayer Mode(SnpMode) Fail = %r\n"));
  address_ = mode.currentAddress.ethernet;
  headerSize_ = static_cast<uint16_t>(mode.mediaHeaderSize);
  return Status::kSuccess;
}

Status FramePort::Listen(EtherType type) {
  const efi::MnpConfig config{
      .etherType = ToUnderlying(type), .receiveUnicast = true, .receiveBroadcast = true, .flushQueuesOnReset = true};
  return mnp_->Configure(mnp_.get(), &config);
}

Status FramePort::StartReceiving(Receiver receiver) {
  DebugPrint("PPPOE Pre Receive\n");
  if (received_) return Logged(Status::kAlreadyStarted, "EFI ALREADY STARTED\n");
  receiver_ = std::move(receiver);
  received_ = TRY(Event::Create([this] { OnReceived(); }));
  const Status status = PostReceive();
  if (IsError(status)) received_.Close();
  return status;
}

void FramePort::StopReceiving() {
  if (!received_) return;
  // A token that has completed is no longer there to cancel, but its frame is ours to give back.
  IgnoreError(mnp_->Cancel(mnp_.get(), &receiveToken_));
  if (receiveToken_.status == Status::kSuccess && receiveToken_.received) {
    IgnoreError(Boot().SignalEvent(receiveToken_.received->recycle));
  }
  received_.Close();
}

Status FramePort::PostReceive() {
  receiveToken_ = {{received_.handle(), Status::kNotReady}, {}};
  return mnp_->Receive(mnp_.get(), &receiveToken_);
}

void FramePort::OnReceived() {
  DebugPrint("~~PPPOE Frame Received~~\n");
  if (IsError(receiveToken_.status) || !receiveToken_.received) {
    DebugPrint("Mnp error, Status=%r.\n", receiveToken_.status);
    return;
  }
  DebugPrint("PPPOE Input Frame\n");
  const efi::MnpReceiveData& packet = *receiveToken_.received;
  const SecretBytes bytes = Join({{static_cast<const uint8_t*>(packet.header), packet.headerLength},
                                  {static_cast<const uint8_t*>(packet.data), packet.dataLength}});
  IgnoreError(Boot().SignalEvent(packet.recycle));

  if (const Result<PppoeFrame> frame = ParsePppoeFrame(bytes)) {
    LogFrame("Receive_PPPOE_Frame", *frame);
    receiver_(*frame);
  } else {
    DebugPrint("Packet is Invalid\n");
  }
  IgnoreError(Logged(PostReceive(), "Mnp error, Status=%r.\n"));
}

Status FramePort::Send(PppoeFrame frame) {
  frame.source = address_;
  LogFrame("PPPOE_Send_Frame", frame);

  auto made = std::make_unique<Outgoing>();
  Outgoing& outgoing = *made;
  Result<Event> sent = Event::Create([this, &outgoing] { Forget(&outgoing); });
  TRY(Logged(sent.status(), "Create Event Fail\n"));
  outgoing.sent = *std::move(sent);
  outgoing.bytes = BuildPppoeFrame(frame);
  const auto size = static_cast<uint32_t>(outgoing.bytes.size());
  outgoing.data = {.dataLength = size - headerSize_,
                   .headerLength = headerSize_,
                   .fragmentCount = 1,
                   .fragments = {{size, outgoing.bytes.data()}}};
  outgoing.token = {{outgoing.sent.handle(), Status::kNotReady}, {.toSend = &outgoing.data}};
  TRY(Logged(mnp_->Transmit(mnp_.get(), &outgoing.token), "Mnp Transmit Fail\n"));
  outgoing_.push_back(std::move(made));
  return Status::kSuccess;
}

void FramePort::Forget(const Outgoing* outgoing) {
  std::erase_if(outgoing_, [outgoing](const auto& held) { return held.get() == outgoing; });
}

}  // namespace zorv::net
