// A child of one of an adapter's network services, open for as long as this object holds it.
#pragma once

#include "base/result.h"
#include "uefi/net/types.h"

namespace zorv::net {

// The body of every client's DeviceHandle member. A failure is logged with `failureFormat`.
Status LocateAdapters(const Guid& service, size_t* count, Handle** handles, const char* failureFormat);

class AnyServiceChild {
 public:
  AnyServiceChild(const Guid& service, const Guid& protocol) : service_(service), protocol_(protocol) {}
  AnyServiceChild(const AnyServiceChild&) = delete;
  ~AnyServiceChild() { IgnoreError(Destroy()); }

  // The three steps to a child, which replaces the one held so far.
  Status Locate(Handle adapter);
  Status Create();
  Status Open(Handle agent);
  // Aborts whatever tokens the child still has, so their events must outlive this call.
  Status Destroy();

  Handle handle() const { return child_; }
  explicit operator bool() const { return interface_ != nullptr; }

 protected:
  void* interface_ = nullptr;

 private:
  const Guid& service_;
  const Guid& protocol_;
  efi::ServiceBindingProtocol* binding_ = nullptr;
  Handle child_ = nullptr;
  Handle agent_ = nullptr;
};

template <typename Protocol>
class ServiceChild : public AnyServiceChild {
 public:
  ServiceChild() : AnyServiceChild(Protocol::kServiceGuid, Protocol::kGuid) {}

  Protocol* get() const { return static_cast<Protocol*>(interface_); }
  Protocol* operator->() const { return get(); }
};

}  // namespace zorv::net
