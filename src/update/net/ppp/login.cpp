#include "update/net/ppp/login.h"

#include <bearssl.h>

#include "base/byte_reader.h"
#include "update/net/log.h"
#include "update/net/ppp/pppoe_frame.h"

namespace zorv::net {
namespace {

constexpr PppCode kPapRequest{1}, kPapAck{2}, kPapNak{3};
constexpr PppCode kChapChallenge{1}, kChapResponse{2}, kChapSuccess{3}, kChapFailure{4};

using Md5 = std::array<uint8_t, br_md5_SIZE>;

Md5 Md5Digest(ByteSpan bytes) {
  br_md5_context context;
  br_md5_init(&context);
  br_md5_update(&context, bytes.data(), bytes.size());
  Md5 digest;
  br_md5_out(&context, digest.data());
  Wipe(MutableBytesOf(context));
  return digest;
}

ByteSpan TextOf(const char (&field)[PppoeLoginBlock::kMaxLength + 1]) {
  return ElementBytes(AsciiFromBytes(BytesOf(field)));
}

SecretBytes WithLength(ByteSpan bytes) { return Join({BytesOf(static_cast<uint8_t>(bytes.size())), bytes}); }

}  // namespace

Status PppLogin::PAP_Send_Authentication() {
  DebugPrint("PAP Send Authentication\n");
  papSent_ = true;
  restart_.Start();
  return sender_.SendRequest(PppProtocol::kPap, kPapRequest,
                             Join({WithLength(TextOf(login_.Login_Name)), WithLength(TextOf(login_.Login_Password))}));
}

void PppLogin::PPP_PAP_Interpret(const PppPacket& packet) {
  DebugPrint("PPP_PAP_Interpret\n");
  if (packet.code == kPapAck) Conclude(Verdict::kAccepted);
  if (packet.code == kPapNak) Conclude(Verdict::kRefused);
}

void PppLogin::PPP_CHAP_Interpret(const PppPacket& packet) {
  DebugPrint("PPP_CHAP_Interpret\n");
  if (packet.code == kChapChallenge) IgnoreError(Logged(CHAP_Send_Response(packet), "CHAP_Send_Response = %r\n"));
  if (packet.code == kChapSuccess) Conclude(Verdict::kAccepted);
  if (packet.code == kChapFailure) Conclude(Verdict::kRefused);
}

Status PppLogin::CHAP_Send_Response(const PppPacket& challenge) {
  ByteReader in{challenge.data};
  const ByteSpan value = TRY(in.Bytes(TRY(in.U8())));
  const Md5 response = Md5Digest(Join({BytesOf(challenge.id), TextOf(login_.Login_Password), value}));
  chapResponse_.emplace(challenge.id, Join({WithLength(response), TextOf(login_.Login_Name)}));
  if (verdict_ == Verdict::kPending) restart_.Start();
  return SendChapResponse();
}

Status PppLogin::SendChapResponse() {
  return sender_.Send(PppProtocol::kChap, kChapResponse, chapResponse_->first, chapResponse_->second);
}

// A lost Response is sent again as it was, so that a peer that has already judged it can say its verdict again.
void PppLogin::OnRestartTimeout() {
  if (verdict_ != Verdict::kPending) return;
  restart_.Start();
  if (chapResponse_) {
    IgnoreError(Logged(SendChapResponse(), "CHAP_Send_Response = %r\n"));
  } else if (papSent_) {
    IgnoreError(Logged(PAP_Send_Authentication(), "PAP Send Authentication = %r\n"));
  }
}

void PppLogin::Halt() {
  restart_.Stop();
  papSent_ = false;
  chapResponse_.reset();
}

void PppLogin::Conclude(Verdict verdict) {
  if (verdict_ != Verdict::kPending) return;
  restart_.Stop();
  verdict_ = verdict;
  if (verdict == Verdict::kAccepted) DebugPrint("Authentication Success\n");
}

}  // namespace zorv::net
