/*
 * Opens files by device name and as streams, then compares the text read with what the simulated
 * drives, firmware volume, disk and memory hold. ByName and ByStream turn each lookup into a
 * string, with "(none)" for a name that did not open, so that case differs from a file that opened
 * but read nothing. Further tests seek within a stream and change or unplug what lies under it.
 */
#include "base/format.h"
#include "base/protocols.h"
#include "gui/framework/files/file_stream.h"
#include "sim/hii/firmware_volume.h"
#include "sim/storage/drives.h"
#include "tests/support/core/machine_test.h"
#include "uefi/load_file.h"
#include "uefi/loaded_image.h"

namespace zorv::test {
namespace {

using namespace gui;

ByteSpan Ascii(std::string_view text) { return ElementBytes(text); }

class DeviceFilesTest : public MachineTest {
 protected:
  // A failed read counts as 0 bytes, so an empty string stands for an error as well as for the
  // end.
  static std::string Next(auto& file, size_t count) {
    Bytes bytes(count);
    bytes.resize(Result<size_t>{file.Read(bytes)}.valueOr(0));
    return {bytes.begin(), bytes.end()};
  }

  static std::string ByName(const std::string& name) {
    const DeviceFile file = OpenDeviceName(name);
    return file ? Next(*file, file->size()) : "(none)";
  }

  static std::string ByStream(std::string_view name) {
    std::optional<FileStream> stream = OpenDeviceFile(name);
    return stream ? Next(*stream, stream->size()) : "(none)";
  }

  sim::Drives& drives = sim::The<sim::Drives>();
};

TEST_F(DeviceFilesTest, FileSystemsByNumberAndByLabel) {
  for (int i = 0; i < 11; ++i) drives.AddUsbStick();
  drives[10].files.Put(u"Art\\a.txt", Ascii("tenth"));
  drives[1].files.Put(u"a.txt", Ascii("first"));
  drives[1].files.label = u"MY STICK 2";

  EXPECT_EQ(ByName("fs1:a.txt"), "first");
  EXPECT_EQ(ByName("FS10:\\Art\\a.txt"), "tenth");
  // The label may be cut short, and an underscore stands for its blank.
  EXPECT_EQ(ByName("MY_STICK:a.txt"), "first");
  EXPECT_TRUE(OpenDeviceName("fs0:"));
  // fs4294967297 is 2^32 + 1 and would find drive 1 if the number were cut to 32 bits. Labels are
  // matched with their case, and fs11 is one past the last drive.
  for (const char* name : {"", "a.txt", ":a.txt", "fs:a.txt", "fs0:a.txt", "fs11:a.txt", "fs4294967297:a.txt",
                           "my_stick:a.txt", "x1:a.txt"}) {
    EXPECT_EQ(ByName(name), "(none)") << name;
  }
  EXPECT_EQ(drives[1].files.openFiles(), 0);
}

TEST_F(DeviceFilesTest, FirmwareFilesByGuidOrNameAndTheWholeVolume) {
  auto& volume = sim::The<sim::FirmwareVolume>();
  volume.Put("11111111-0000-0000-0000-000000000000"_guid, Ascii("other"));
  volume.Put("A1B2C3D4-E5F6-4711-8899-AABBCCDDEEFF"_guid, Ascii("data"), u"Logo");
  // A GUID may be cut short and written without dashes, in either case; the section type is
  // hexadecimal with or without 0x.
  for (const char* name : {"fv0:A1B2C3D4-E5F6-4711-8899-AABBCCDDEEFF:19", "FV0:/a1b2c3d4e5:19", "fv0:\\LOGO:0x19"}) {
    EXPECT_EQ(ByName(name), "data") << name;
  }
  // Without a section type the section header comes along: three bytes of size, the type 0x19,
  // written \031 in octal, then the data.
  EXPECT_EQ(ByName("fv0:Logo").substr(3, 5), "\031data");
  for (const char* name : {"fv0:Log", "fv0:Logo:10", "fv0:-", "fv1:Logo"}) EXPECT_EQ(ByName(name), "(none)") << name;

  static constexpr char kFlash[] = "aabbcccc";
  // Three blocks of 2, 2 and 4 bytes cover the 8 characters. GetBlockSize also gives the number of
  // blocks of that size from the one asked for, so a walk covers blocks 0 to 2 and ends when block
  // 3 fails.
  efi::FirmwareVolumeBlockProtocol blocks{
      .GetPhysicalAddress =
          [](efi::FirmwareVolumeBlockProtocol*, uint64_t* address) EFIAPI {
            *address = reinterpret_cast<uintptr_t>(kFlash);
            return Status::kSuccess;
          },
      .GetBlockSize =
          [](efi::FirmwareVolumeBlockProtocol*, uint64_t block, size_t* size, size_t* count) EFIAPI {
            *size = block < 2 ? 2 : 4;
            *count = block < 2 ? 2 - block : 1;
            return block < 3 ? Status::kSuccess : Status::kInvalidParameter;
          }};
  ASSERT_OK(InstallProtocol(blocks, volume.handle()));
  EXPECT_EQ(ByName("fv0:"), kFlash);
}

TEST_F(DeviceFilesTest, DiskAndMemoryRanges) {
  sim::Drive& disk = drives.AddSataDisk(0);
  disk.media().lastBlock = 1;
  // 0x3FA filler bytes and the six letters make 0x400, two blocks of 512. Four bytes from 0x3FD
  // would end at 0x401, so that range opens but reads nothing.
  disk.sectors.resize(0x3FA, '.');
  for (const char c : std::string{"sector"}) disk.sectors.push_back(c);
  EXPECT_EQ(ByName("b0:3fa:3"), "sec");
  EXPECT_EQ(ByName("b0:3FD"), "tor");
  EXPECT_EQ(ByName("b0:3FD:4"), "");
  EXPECT_EQ(ByName("b0:401"), "(none)");

  const std::string address = Narrow(Format(u"a:%lx", reinterpret_cast<uintptr_t>("memory")));
  EXPECT_EQ(ByName(address + ":4"), "memo");
  EXPECT_EQ(Next(*OpenDeviceName(address), 6), "memory");
}

TEST_F(DeviceFilesTest, LoadFileDeviceDeliversItsFileWhole) {
  efi::LoadFileProtocol device{
      [](efi::LoadFileProtocol*, const efi::DevicePathProtocol*, efi::Boolean, size_t* size, void* buffer) EFIAPI {
        // The needed size is written on each call and the old one checked, so a caller can ask
        // first with a small buffer and come back with one of 7 bytes.
        if (std::exchange(*size, 7) < 7) return Status::kBufferTooSmall;
        CopyBytes({static_cast<uint8_t*>(buffer), *size}, Ascii("network"));
        return Status::kSuccess;
      }};
  ASSERT_OK(InstallProtocol(device));
  EXPECT_EQ(ByName("l0:"), "network");
  EXPECT_EQ(OpenDeviceName("l0:")->SetPosition(1, SeekOrigin::kStart), Status::kUnsupported);
  EXPECT_EQ(ByName("l1:"), "(none)");
}

TEST_F(DeviceFilesTest, FileSchemeTriesTheOwnVolumeThenTheNamedOneThenTheRest) {
  for (int i = 0; i < 12; ++i) drives.AddUsbStick().files.Put(u"all.txt", Ascii(std::to_string(i)));
  drives[11].files.Put(u"last.txt", Ascii("last"));
  EXPECT_EQ(ByStream("file://all.txt"), "0");
  HandleProtocol<efi::LoadedImageProtocol>(ImageHandle())->device = drives[10].handle();
  EXPECT_EQ(ByStream("FILE://all.txt"), "10");
  EXPECT_EQ(ByStream("file://fs1:\\all.txt"), "1");
  // Only drive 11 holds this file, so the search goes on past the image's own volume, drive 10.
  EXPECT_EQ(ByStream("file://last.txt"), "last");
  // No file name reaches raw disks or memory.
  for (const char* name : {"file://invalid.png", "file://b0:0:4", "file://a:1000:4", "file://fs1:all.txt", "all.txt"}) {
    EXPECT_EQ(ByStream(name), "(none)") << name;
  }
}

TEST_F(DeviceFilesTest, DeviceStreamSeeksAndReportsWhatWasReallyRead) {
  sim::FileSystem& files = drives.AddUsbStick().files;
  files.Put(u"a.txt", Ascii("0123456789"));
  FileStream stream = *OpenDeviceFile("file://a.txt");
  EXPECT_OK(stream.Seek(6, SeekOrigin::kStart));
  EXPECT_OK(stream.Seek(2, SeekOrigin::kCurrent));
  EXPECT_EQ(Next(stream, 4), "");
  EXPECT_EQ(stream.Seek(3, SeekOrigin::kCurrent), Status::kNotFound);
  // From position 8, adding UINT64_MAX would wrap to 7, inside the file, so the sum has to be
  // refused. The failed calls leave the position at 8, as the next read shows.
  EXPECT_EQ(stream.Seek(UINT64_MAX, SeekOrigin::kCurrent), Status::kNotFound);
  EXPECT_EQ(stream.Seek(1, SeekOrigin::kEnd), Status::kUnsupported);
  EXPECT_EQ(Next(stream, 2), "89");

  EXPECT_OK(stream.Seek(0, SeekOrigin::kStart));
  files.Put(u"a.txt", Ascii("012"));
  // The stream moves on by the 3 bytes it got and not by the 5 asked for, so once the file is long
  // again the next read starts at 3.
  EXPECT_EQ(Next(stream, 5), "012");
  files.Put(u"a.txt", Ascii("0123456789"));
  EXPECT_EQ(Next(stream, 2), "34");
  drives[0].Unplug();
  EXPECT_EQ(Next(stream, 2), "");
}

TEST_F(DeviceFilesTest, BuiltInFontIsAMemoryStream) {
  EXPECT_FALSE(OpenDeviceFile("droidsans.ttf"));
  FileStream stream = *OpenDeviceFile("DroidSans.ttf");
  const std::string file = Next(stream, stream.size());
  EXPECT_EQ(Next(stream, 1), "");
  EXPECT_OK(stream.Seek(100, SeekOrigin::kStart));
  // The length is passed because the expected bytes contain zeros, the first of which would end a
  // plain literal at once.
  EXPECT_EQ(Next(stream, 4), std::string("\0\1\0\0", 4));
  EXPECT_OK(stream.Seek(100, SeekOrigin::kCurrent));
  EXPECT_EQ(Next(stream, 16), file.substr(100, 16));
  EXPECT_EQ(stream.Seek(file.size() + 1, SeekOrigin::kCurrent), Status::kInvalidParameter);
}

}  // namespace
}  // namespace zorv::test
