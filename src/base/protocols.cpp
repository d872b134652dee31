#include "base/protocols.h"

#include "base/memory.h"

namespace zorv {
namespace {

std::vector<Handle> Search(efi::SearchType type, const Guid* guid) {
  size_t count = 0;
  Handle* handles = nullptr;
  if (IsError(Boot().LocateHandleBuffer(type, guid, nullptr, &count, &handles))) return {};
  const PoolPtr<Handle> owner{handles};
  return {handles, handles + count};
}

}  // namespace

bool IsProtocolInstalled(const Guid& guid) {
  void* interface = nullptr;
  return !IsError(Boot().LocateProtocol(&guid, nullptr, &interface));
}

std::vector<Handle> LocateHandles(const Guid& guid) { return Search(efi::SearchType::kByProtocol, &guid); }

std::vector<Handle> AllHandles() { return Search(efi::SearchType::kAllHandles, nullptr); }

Result<Handle> InstallProtocol(const Guid& guid, void* interface, Handle handle) {
  TRY(Boot().InstallProtocolInterface(&handle, &guid, efi::InterfaceType::kNative, interface));
  return handle;
}

}  // namespace zorv
