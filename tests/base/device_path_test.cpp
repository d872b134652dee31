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
