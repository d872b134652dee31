// The reference board with Setup.efi on it, from power-on to the boot. The graphical setup is a stand-in that starts
// the engine as the real one does and then idles, so that a test can act as its pages.
#pragma once

#include <deque>

#include "base/format.h"
#include "base/protocols.h"
#include "post/post_state.h"
#include "sim/boot/legacy_bios.h"
#include "sim/core/images.h"
#include "tests/support/core/machine_test.h"
#include "tests/support/post/load_options.h"

namespace zorv::test {

class PostTest : public MachineTest {
 protected:
  struct Started {
    Text name;
    std::vector<uint16_t> bootCurrent;
    Bytes loadOptions;
  };

  // The board's drivers have run; the timeout is one second and the screen is the text one.
  PostTest();

  // Adds Boot#### at the end of "BootOrder", with an image that notes its start and returns.
  LoadOption AddOption(uint16_t number, const Text& name, uint32_t attributes = 1, Bytes optionalData = {});
  void AddOption(uint16_t number, const LoadOption& option);
  void AddImage(const DevicePath& path, const Text& name);
  // A legacy option for three hard disks with BBS indexes 0 to 2.
  sim::LegacyBios& AddLegacyDisks(uint16_t number);

  void SetTimeout(uint16_t seconds) { PutGlobal(u"Timeout", BytesOf(seconds)); }
  void SetQuietBoot(uint8_t value) { PatchVariable(u"QELVSKSetup", 80, BytesOf(value)); }
  void PatchVariable(TextView name, size_t offset, ByteSpan bytes);

  // Enters the driver and brings up the POST screen.
  void ShowPostScreen();
  // The same, and then ends POST. Both let the firmware run for a moment.
  void PowerOn();
  bool RunUntilSetup();
  void EnterSetup();
  void LeaveSetup();

  std::vector<Text> StartedNames() const;
  bool WasSignalled(const Guid& event) const { return std::ranges::count(handles.installed(), event) > 0; }
  bool WasReported(uint32_t type, uint32_t value) const;
  // In the pool or anywhere on the stack, as ASCII or UTF-16, in its case or in upper case.
  bool MemoryHolds(std::string_view password) const;

  sim::Images& images = sim::The<sim::Images>();
  std::vector<Started> started;
  Status imageResult = Status::kSuccess;
  // Runs while an image that AddImage added is started.
  std::function<void()> whileStarting;
  std::optional<Status> bootFlowResult;
  static inline int setupRuns = 0;
  static inline bool inSetup = false;

 private:
  void StartDriver();
  static Status RunSetup();
};

// Installs a protocol that lasts as long as the test.
template <typename Protocol>
Protocol& Install(Protocol protocol, Handle handle = nullptr) {
  static std::deque<Protocol> instances;
  EXPECT_OK(InstallProtocol(instances.emplace_back(protocol), handle));
  return instances.back();
}

Handle HandleWithPath(const DevicePath& path);

}  // namespace zorv::test
