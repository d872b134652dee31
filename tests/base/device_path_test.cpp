#include "base/device_path.h"

#include "tests/support/core/matchers.h"

namespace zorv::test {
namespace {

TEST(DevicePath, MalformedPathsAreRefused) {
  for (const Bytes& bytes :
       {Bytes{}, Bytes{1, 1, 6, 0, 0, 2}, Bytes{1, 1, 0, 0, 0x7F, 0xFF, 4, 0}, Bytes{1, 1, 9, 0, 0x7F, 0xFF, 4, 0}}) {
    EXPECT_EQ(DevicePath::Parse(bytes).status(), Status::kInvalidParameter);
  }
}

// Stepping by a length of 2 would read the next header from inside this one, and from there far past the end.
TEST(DevicePath, ItsSizeEndsAtANodeShorterThanAHeader) {
  const auto size = [](const Bytes& bytes) {
    return GetDevicePathSize(reinterpret_cast<const efi::DevicePathProtocol*>(bytes.data()));
  };
  EXPECT_EQ(GetDevicePathSize(nullptr), 0);
  EXPECT_EQ(size({0x7F, 0xFF, 4, 0}), 4);
  EXPECT_EQ(size({1, 1, 6, 0, 0, 2, 0x7F, 0xFF, 4, 0}), 10);
  EXPECT_EQ(size({1, 1, 6, 0, 0, 2, 1, 1, 2, 0, 0x7F, 0xFF, 4, 0}), 6);
}

TEST(DevicePath, NodesGoInFrontOfTheEnd) {
  const DevicePath device = *DevicePath::Parse(Bytes{1, 1, 6, 0, 0, 2, 0x7F, 0xFF, 4, 0, 0xEE});
  const DevicePath file = DevicePath{device}.Append(EfiFileDevicePath(nullptr, u"A"));
  EXPECT_EQ(ToBytes(file.bytes()), (Bytes{1, 1, 6, 0, 0, 2, 4, 4, 8, 0, 'A', 0, 0, 0, 0x7F, 0xFF, 4, 0}));
  EXPECT_EQ(DevicePath::CopyOf(file.get()), file);
  EXPECT_TRUE(file.StartsWith(device));
  EXPECT_FALSE(device.StartsWith(file));
}

}  // namespace
}  // namespace zorv::test
