// Setup on a machine that has things to boot.
#pragma once

#include "base/format.h"
#include "post/boot/boot_options.h"
#include "sim/core/images.h"
#include "tests/support/gui/setup_test.h"
#include "tests/support/post/load_options.h"

namespace zorv::test {

class BootOptionsTest : public SetupTest {
 protected:
  static constexpr uint32_t kActive = post::BootOptionRecord::kActive;
  static constexpr uint32_t kHidden = kActive | post::BootOptionRecord::kHidden;

  BootOptionsTest() {
    AddOption(1, u"Alpha");
    AddOption(2, u"Beta");
    AddOption(3, u"Gamma");
    PutOrder(u"BootOrder", {1, 2, 3});
  }

  // Its program scribbles on the screen and returns.
  void AddOption(uint16_t number, const Text& name, uint32_t attributes = kActive) {
    const DevicePath path = DevicePath{}.Append({efi::NodeKind::kMediaVendor, BytesOf(Guid{number})});
    PutGlobal(Format(u"Boot%04X", number), LoadOption{name, path, attributes}.Encode());
    sim::The<sim::Images>().Add(path, [this, name](Handle) {
      started.push_back(name);
      display.Fill(0x123456);
      if (whileRunning) whileRunning();
      return Status::kSuccess;
    });
  }

  post::Order StoredBootOrder() const { return post::ParseOrder(variables.ValueOf(u"BootOrder")); }

  std::vector<Text> started;
  std::function<void()> whileRunning;
};

}  // namespace zorv::test
