#include "update/net/service_child.h"

#include "base/protocols.h"
#include "update/net/log.h"

namespace zorv::net {

Status LocateAdapters(const Guid& service, size_t* count, Handle** handles, const char* failureFormat) {
  return Logged(Boot().LocateHandleBuffer(efi::SearchType::kByProtocol, &service, nullptr, count, handles),
                failureFormat);
}

Status AnyServiceChild::Locate(Handle adapter) {
  IgnoreError(Destroy());
  void* binding = nullptr;
  TRY(Boot().HandleProtocol(adapter, &service_, &binding));
  binding_ = static_cast<efi::ServiceBindingProtocol*>(binding);
  return Status::kSuccess;
}

Status AnyServiceChild::Create() {
  Handle child = nullptr;
  TRY(binding_->CreateChild(binding_, &child));
  child_ = child;
  return child ? Status::kSuccess : Status::kLoadError;
}

Status AnyServiceChild::Open(Handle agent) {
  void* interface = nullptr;
  TRY(Boot().OpenProtocol(child_, &protocol_, &interface, agent, child_, efi::kOpenByDriver));
  agent_ = agent;
  interface_ = interface;
  return interface ? Status::kSuccess : Status::kLoadError;
}

Status AnyServiceChild::Destroy() {
  if (!child_) return Status::kSuccess;
  if (agent_) IgnoreError(Boot().CloseProtocol(child_, &protocol_, std::exchange(agent_, nullptr), child_));
  interface_ = nullptr;
  return binding_->DestroyChild(binding_, std::exchange(child_, nullptr));
}

}  // namespace zorv::net
