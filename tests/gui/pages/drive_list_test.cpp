/*
 * Checks how the simulated file systems become a list of numbered drives, how a path finds its
 * drive, how a folder is listed and how a file is replaced. Each test adds its drives first and
 * then calls EnumerateFileSystems, whose list the other functions take. Drives are numbered from
 * zero in the order they were added.
 */
#include "gui/pages/drives/drive_list.h"

#include "sim/storage/drives.h"
#include "tests/support/core/machine_test.h"

namespace zorv::test {
namespace {

using efi::NodeKind, gui::SaveResult;

class DriveListTest : public MachineTest {
 protected:
  // The counter goes up before the path is built, so each drive has a path of its own even when
  // the nodes are the same or missing.
  sim::Drive& AddDrive(std::initializer_list<NodeKind> nodes) {
    DevicePath path = sim::PciPath(++devices_);
    for (const NodeKind kind : nodes) path.Append(DevicePathNode{kind, BytesOf(devices_)});
    return sim::The<sim::Drives>().Add(path);
  }

 private:
  uint8_t devices_ = 0;
};

TEST_F(DriveListTest, OnlyUsbDrivesThatAreNotOpticalAreRemovable) {
  EXPECT_THAT(gui::EnumerateFileSystems().drives, IsEmpty());
  AddDrive({NodeKind::kSata, NodeKind::kHardDrive});
  AddDrive({NodeKind::kUsb, NodeKind::kCdRom});
  // One byte short of 7634 MB, so the size has to be rounded down to 7633.
  AddDrive({NodeKind::kUsb, NodeKind::kUsb, NodeKind::kHardDrive}).files.capacity = (uint64_t{7634} << 20) - 1;
  // A USB node behind a SATA one does not make a drive removable, as the empty second label of fs3
  // shows. The labelled drive, fs4, is listed without a size.
  AddDrive({NodeKind::kSata, NodeKind::kUsb});
  AddDrive({NodeKind::kUsb, NodeKind::kLogicalUnit}).files.label = u"Fifteen letters";

  std::vector<Text> labels;
  for (const auto& drive : gui::EnumerateFileSystems().drives)
    labels.push_back(drive.label + u'|' + drive.removableLabel);
  EXPECT_THAT(labels, ElementsAre(u"fs0:\\ [4096 MB]|", u"fs1:\\ [4096 MB]|", u"fs2:\\ [7633 MB]|fs2:\\ [USB 7633 MB]",
                                  u"fs3:\\ [4096 MB]|", u"fs4:\\|fs4:\\"));
}

TEST_F(DriveListTest, PathNamesItsDriveOrOpensNothing) {
  // Thirteen drives, so that a number can have two digits. Each file holds the number of its own
  // drive, which tells the test where a path led.
  for (uint8_t number = 0; number < 13; ++number) AddDrive({}).files.Put(u"a", Bytes{number});
  const gui::DriveList list = gui::EnumerateFileSystems();
  // Spaces before the number are skipped and a missing number means drive 0. Drive 13 is one past
  // the end, the long number must not wrap round to a real drive, and a path without its colon or
  // backslash opens nothing. There -1 is expected.
  const std::pair<TextView, int> cases[] = {
      {u"fs12:\\a", 12}, {u"fs 3:\\a", 3}, {u"fs:\\a", 0}, {u"fs13:\\a", -1}, {u"fs99999999999999999999:\\a", -1},
      {u"fs1\\a", -1},   {u"fs1:a", -1},   {u"", -1},
  };
  for (const auto& [path, drive] : cases) {
    Result<File> file = gui::OpenDriveFile(list, path);
    EXPECT_EQ(file ? file->ReadAll()->data()[0] : -1, drive) << ToUtf8(path);
  }
}

TEST_F(DriveListTest, ListingKeepsFoldersAndNamesThatContainAnExtension) {
  sim::FileSystem& files = AddDrive({}).files;
  const Text longName = Text(200, u'n') + u".cmo";
  for (const Text& name : std::vector<Text>{u"A.CMO", u"c.Cmo", u"b.cmo.old", u"sub\\x", longName}) {
    files.Put(u"dir\\" + name, Bytes{1});
  }
  constexpr TextView kExtensions[] = {u".cmo", u".CMO"};
  const auto listing = gui::ListDirectory(gui::EnumerateFileSystems(), u"fs0:\\dir\\", kExtensions);
  std::vector<Text> names;
  for (const FileEntry& entry : *listing) names.push_back(entry.name);
  // Names match when they contain one of the two spellings, so "b.cmo.old" stays and "c.Cmo" goes.
  // Folders are not filtered.
  EXPECT_THAT(names, ElementsAre(u"..", u"A.CMO", u"b.cmo.old", u"sub", longName));
}

TEST_F(DriveListTest, OldFileSurvivesAFailureAtAnyStepOfItsReplacement) {
  sim::FileSystem& files = AddDrive({}).files;
  const Bytes old(100, 1), fresh(10, 2), bystander{3};
  files.Put(u"my.CMO", old);
  // A file with a likely temporary name is already there, and the replacement must neither use nor
  // remove it.
  files.Put(u"my.CMO~1", bystander);
  const gui::DriveList list = gui::EnumerateFileSystems();

  // The number says how many calls succeed before the one that fails: the last pair lets the first
  // SetInfo through and fails the second.
  const std::pair<const char*, size_t> failures[] = {{"Write", 0}, {"Flush", 0}, {"SetInfo", 0}, {"SetInfo", 1}};
  for (const auto& [service, passing] : failures) {
    faults.Fail(service, Status::kDeviceError, passing, 1);
    EXPECT_EQ(gui::ReplaceFile(list, u"fs0:\\my.CMO", fresh), SaveResult::kCannotWrite) << service;
    EXPECT_EQ(files.Get(u"my.CMO"), old) << service;
    // Two files means that no half-written copy is left behind, so each failure starts from the
    // same folder as the one before.
    EXPECT_THAT(files.List(), SizeIs(2)) << service;
  }
  EXPECT_EQ(gui::ReplaceFile(list, u"fs0:\\my.CMO", fresh), SaveResult::kSaved);
  EXPECT_EQ(files.Get(u"my.CMO"), fresh);
  EXPECT_EQ(files.Get(u"my.CMO~1"), bystander);
  EXPECT_THAT(files.List(), SizeIs(2));
  EXPECT_EQ(files.openFiles(), 0);
}

}  // namespace
}  // namespace zorv::test
