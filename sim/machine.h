// The simulated machine: UEFI services in a Linux process. There is one per process, as there is one system table.
// It is strict: what would hang or corrupt real firmware ends the process with a message.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/duration.h"
#include "uefi/system_table.h"

namespace zorv::sim {

[[noreturn]] void Fatal(std::string_view what);

// A device with these two members outlives a boot.
template <typename Device>
concept NonVolatile = requires(Device& device, ByteWriter& out, ByteReader& in) {
  device.Save(out);
  device.Load(in);
};

class Machine {
 public:
  // The first call powers it on, with services but no consoles, and attaches the base library to it.
  static Machine& Get();

  // Any default-constructible class is a device, made on first use.
  template <typename Device>
  Device& device() {
    static Device* const instance = Add<Device>();
    return *instance;
  }

  efi::SystemTable* systemTable() { return &system_; }
  Handle imageHandle() const { return image_; }

  // Installs the display, the text console and the keyboard, unless they are there.
  void ConnectConsoles();

  // Runs `boot` in a child process, whose end is a loss of power: only NonVolatile devices keep what it did.
  // Returns what `boot` returned, or false when the child died.
  bool InOwnBoot(const std::function<bool()>& boot);

 private:
  struct Storage {
    std::function<void(ByteWriter&)> save;
    std::function<void(ByteReader&)> load;
    std::vector<uint8_t> fromEarlierBoot;
  };

  Machine() = default;
  void PowerOn();
  void AddStorage(const std::string& name, Storage storage);
  std::vector<uint8_t> SaveDevices();
  Status LoadDevices(ByteSpan saved);

  template <typename Device>
  Device* Add() {
    auto* made = new Device;
    if constexpr (NonVolatile<Device>) {
      AddStorage(__PRETTY_FUNCTION__,
                 {[made](ByteWriter& out) { made->Save(out); }, [made](ByteReader& in) { (void)made->Load(in); }});
    }
    return made;
  }

  efi::BootServices boot_{};
  efi::RuntimeServices runtime_{};
  efi::SystemTable system_{};
  Handle image_ = nullptr;
  std::map<std::string, Storage> storage_;
};

template <typename Device>
Device& The() {
  return Machine::Get().device<Device>();
}

}  // namespace zorv::sim
