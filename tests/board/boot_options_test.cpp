#include "board/drivers/boot_options.h"

#include "base/format.h"
#include "base/protocols.h"
#include "base/variables.h"
#include "tests/support/core/machine_test.h"
#include "uefi/block_io.h"
#include "uefi/simple_file_system.h"

namespace zorv::test {
namespace {

constexpr VariableName kOrder{u"BootOrder", efi::kGlobalVariableGuid};

class BoardBootOptionsTest : public MachineTest {
 protected:
  static DevicePath PathOf(uint8_t port) { return DevicePath{}.Append({efi::NodeKind::kSata, BytesOf(port)}); }

  Handle Plug(uint8_t port) {
    const DevicePath& path = paths_.emplace_back(PathOf(port));
    const Handle drive =
        *InstallProtocol(efi::DevicePathProtocol::kGuid, const_cast<efi::DevicePathProtocol*>(path.get()));
    EXPECT_OK(InstallProtocol(blocks_, drive));
    EXPECT_OK(InstallProtocol(files_, drive));
    return drive;
  }
  void Unplug(Handle drive) { EXPECT_OK(UninstallProtocol(files_, drive)); }

  static void Store(const char16_t* name, ByteSpan value) {
    EXPECT_OK(SetVariable({name, efi::kGlobalVariableGuid}, efi::kVariableNvBsRt, value));
  }
  static bool Exists(const char16_t* name) { return GetVariableAlloc({name, efi::kGlobalVariableGuid}).ok(); }

  static std::vector<uint16_t> RefreshedOrder() {
    EXPECT_OK(board::RefreshBootOptions());
    const Buffer order = GetVariableAlloc(kOrder).valueOr({});
    const auto* numbers = reinterpret_cast<const uint16_t*>(order.data());
    return {numbers, numbers + order.size() / sizeof *numbers};
  }

 private:
  std::deque<DevicePath> paths_;
  efi::BlockIoProtocol blocks_{};
  efi::SimpleFileSystemProtocol files_{};
};

TEST_F(BoardBootOptionsTest, OptionsFollowTheDrivesAndKeepTheUsersOrder) {
  const Handle first = Plug(0);
  Plug(1);
  EXPECT_THAT(RefreshedOrder(), ElementsAre(0, 1));

  Store(u"BootOrder", ByteWriter{}.U16(1).U16(0).bytes());
  Plug(2);
  EXPECT_THAT(RefreshedOrder(), ElementsAre(1, 0, 2));

  Unplug(first);
  EXPECT_THAT(RefreshedOrder(), ElementsAre(1, 2));
  EXPECT_FALSE(Exists(u"Boot0000"));

  const size_t writes = faults.calls("SetVariable");
  RefreshedOrder();
  EXPECT_EQ(faults.calls("SetVariable"), writes);
}

TEST_F(BoardBootOptionsTest, OptionsOfOthersAreNeverRemovedOrOverwritten) {
  const DevicePath absent = PathOf(9);
  Store(u"Boot0000", ByteWriter{}.U32(1).U16(absent.bytes().size()).Utf16z(u"Debian").Bytes(absent.bytes()).bytes());
  Store(u"Boot0001", Bytes{1, 2, 3});
  Store(u"Boot0002", Bytes{4});
  Store(u"BootOrder", ByteWriter{}.U16(3).U16(1).U16(0).bytes());
  Plug(0);
  EXPECT_THAT(RefreshedOrder(), ElementsAre(3, 1, 0, 4));
}

}  // namespace
}  // namespace zorv::test
