#include "base/file.h"

#include "sim/storage/drives.h"
#include "tests/support/core/machine_test.h"

namespace zorv::test {
namespace {

using efi::FileMode;

class FileTest : public MachineTest {
 protected:
  Status Save(TextView path, const Bytes& contents) {
    return TRY(File::Open(stick.handle(), path, FileMode::kCreate)).Write(contents);
  }

  sim::Drive& stick = sim::The<sim::Drives>().AddUsbStick(u"STICK");
};

TEST_F(FileTest, WhatOneBootWritesTheNextListsAndReads) {
  const Text longName(200, u'n');
  stick.files.MakeDirectory(u"Profiles");
  InOneBoot([&] { EXPECT_OK(Save(u"\\profiles\\" + longName, {1, 2, 3})); });

  File directory = *File::Open(stick.handle(), u"PROFILES");
  std::vector<Text> names;
  while (const auto entry = directory.NextEntry()) names.push_back(entry->name);
  EXPECT_THAT(names, ElementsAre(u".", u"..", longName));
  EXPECT_THAT(ToBytes(*File::Open(stick.handle(), u"Profiles\\" + longName)->ReadAll()), ElementsAre(1, 2, 3));
  EXPECT_EQ(directory.Volume()->label, u"STICK");
}

TEST_F(FileTest, FailedWritesAndDeletesAreReported) {
  stick.files.Fill(2);
  EXPECT_EQ(Save(u"a", {1, 2, 3}), Status::kVolumeFull);
  faults.Fail("Flush", Status::kDeviceError);
  EXPECT_EQ(Save(u"a", {1}), Status::kDeviceError);
  EXPECT_EQ((*File::Open(stick.handle(), u"a")).Delete(), Status::kAccessDenied);
  EXPECT_OK((*File::Open(stick.handle(), u"a", FileMode::kReadWrite)).Delete());
  stick.files.writeProtected = true;
  EXPECT_EQ(Save(u"a", {1}), Status::kWriteProtected);
  EXPECT_THAT(stick.files.List(), IsEmpty());
  EXPECT_EQ(stick.files.openFiles(), 0);
}

}  // namespace
}  // namespace zorv::test
