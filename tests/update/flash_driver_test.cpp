// From an update file's bytes to a started flash driver, and on to the chip.
#include "update/image/flash_driver.h"

#include "base/event.h"
#include "base/protocols.h"
#include "base/variables.h"
#include "board/drivers/flash/boot_write_guard.h"
#include "board/drivers/flash/image_copies.h"
#include "sim/core/configuration_tables.h"
#include "sim/core/images.h"
#include "sim/update/flash_chip.h"
#include "tests/support/core/machine_test.h"
#include "tests/support/update/firmware_image.h"
#include "uefi/board/flash.h"
#include "uefi/boot_services.h"
#include "update/image/capsule.h"

namespace zorv::test {
namespace {

using update::LoadFlashDriverFromImage;

constexpr const char* kUntrusted = "The image is not signed with a trusted key.";

// The image as another release, with the signature that it had.
Bytes Relabelled(Bytes image, std::string_view version) {
  // Puts two digits of `version` into one label field, cleared first so that a zero ends them:
  // "4803" gives major "48" and minor "03". The signature is left alone and so no longer matches.
  const auto part = [&](size_t offset, size_t from) {
    const auto text = std::span{image}.subspan(offset, sizeof(board::ImageLabel::versionMajor));
    std::ranges::fill(text, 0);
    std::ranges::copy(version.substr(from, 2), text.begin());
  };
  part(offsetof(board::ImageLabel, versionMajor), 0);
  part(offsetof(board::ImageLabel, versionMinor), 2);
  return image;
}

class FlashDriverTest : public MachineTest {
 protected:
  FlashDriverTest() { EnableFlashing(); }

  // The file has to load, as the located protocol is dereferenced at once. A load replaces the
  // driver before it, so a reference from an earlier Load is stale after the next one.
  static efi::FlashProtocol& Load(const Bytes& file) {
    EXPECT_OK(LoadFlashDriverFromImage(file, ImageSource::kLocal));
    return *LocateProtocol<efi::FlashProtocol>();
  }

  static void EFIAPI RecordProgress() {
    progress.push_back(*LocateProtocol<efi::FlashProtocol>()->info->remainingBytes);
  }

  // Flashes through the running driver, as setup does once it has loaded the file's own.
  static void Update(const std::string& version) {
    const Bytes file = UpdateFile(FlashImage({.version = version}));
    ASSERT_EQ(Load(file).Flash(file.data(), nullptr, efi::kFlashOptions), 0) << version;
  }

  // The version that the loader would start, and from which copy; empty when it would stop.
  static std::string Starting() {
    // Searches the chip anew at each call. "4802 first, not chosen" means that the first copy
    // starts although the record in force names the other.
    const Result<board::BootableCopy> copy = Copies().FindBootable();
    if (!copy) return {};
    return std::string{copy->label.versionMajor} + copy->label.versionMinor +
           (copy->copy == board::ImageCopy::kFirst ? " first" : " second") + (copy->chosen ? "" : ", not chosen");
  }

  static board::ImageCopies Copies() { return board::ImageCopies{*LocateProtocol<board::FlashChipProtocol>()}; }

  // As a program that the board boots writes the chip: past the flash driver, a block at a time, the rest erased.
  static Status WriteChip(size_t block, ByteSpan data) {
    auto* flashChip = LocateProtocol<board::FlashChipProtocol>();
    std::array<uint8_t, 0x1000> bytes;
    // Bytes past `data` become 0xFF, so an empty `data` erases the whole block; more than 0x1000
    // bytes would not fit.
    std::fill(std::ranges::copy(data, bytes.begin()).out, bytes.end(), 0xFF);
    return flashChip->WriteBlock(flashChip, block, bytes.data());
  }

  static Status WriteCopy(board::ImageCopy copy, const Bytes& image) {
    for (size_t offset = 0; offset < image.size(); offset += 0x1000) {
      // The chip judges each block by itself, and a refusal leaves the blocks before it written.
      TRY(WriteChip(Copies().FirstBlock(copy) + offset / 0x1000, Clip(ByteSpan{image}, offset, 0x1000)));
    }
    return Status::kSuccess;
  }

  static Status ChooseCopy(board::ImageCopy copy) {
    const board::RecordBlock record = Copies().RecordChoosing(copy);
    return WriteChip(record.block, record.data);
  }

  inline static std::vector<uint32_t> progress;
  sim::FlashChip& chip = sim::The<sim::FlashChip>();
};

TEST_F(FlashDriverTest, SignedImageIsDescribedAndWrittenWithProgress) {
  const Bytes image = FlashImage();
  const Bytes file = UpdateFile(image);
  efi::FlashProtocol& driver = Load(file);

  ASSERT_EQ(driver.Check(file.data(), nullptr, efi::kFlashOptions), 0);
  EXPECT_EQ(std::string{driver.info->versionMajor} + driver.info->versionMinor + " " + driver.info->date,
            "4802 05/17/2019");
  EXPECT_EQ(*driver.info->remainingBytes, image.size());
  EXPECT_EQ(faults.calls("WriteBlock"), 0);

  ASSERT_EQ(driver.Flash(file.data(), RecordProgress, efi::kFlashOptions), 0);
  EXPECT_TRUE(SameBytes(chip.contents().first(image.size()), image));
  EXPECT_GT(progress.size(), 10);
  EXPECT_TRUE(std::ranges::is_sorted(progress, std::greater{}));
  EXPECT_EQ(progress.back(), 0);
}

TEST_F(FlashDriverTest, NothingIsLoadedOrUninstalledForAnImageThatIsNotAuthentic) {
  const Bytes good = UpdateFile();
  // Changes one bit in a copy of the good file. Bytes 583 and 584 are the two sides of the
  // certificate's end, so both the signature and what follows it are tried.
  const auto flipped = [&](size_t offset) {
    Bytes file = good;
    file[offset] ^= 1;
    return file;
  };
  Bytes longer = good;
  longer.push_back(0);
  const std::pair<const char*, Bytes> cases[] = {
      {"header flags", flipped(20)},
      {"certificate length", flipped(32)},
      {"certificate algorithm", flipped(40)},
      {"signature", flipped(583)},
      {"first byte after the certificate", flipped(584)},
      {"last byte", flipped(good.size() - 1)},
      {"a byte appended", longer},
      {"cut inside the certificate", {good.begin(), good.begin() + 100}},
      {"another key, named in the file", UpdateFile(FlashImage(), Signer::kStranger)},
      {"unsigned", UpdateFile(FlashImage(), Signer::kNobody)},
      {"no capsule", FlashImage()},
      {"empty", {}},
  };
  // An empty protocol plays the driver already running: a rejected file must neither uninstall it
  // nor get as far as LoadImage.
  efi::FlashProtocol running{};
  ASSERT_OK(InstallProtocol(running));
  for (const auto& [name, file] : cases) {
    EXPECT_EQ(LoadFlashDriverFromImage(file, ImageSource::kLocal), Status::kSecurityViolation) << name;
  }
  EXPECT_EQ(faults.calls("LoadImage"), 0);
  EXPECT_EQ(LocateProtocol<efi::FlashProtocol>(), &running);
  EXPECT_OK(LoadFlashDriverFromImage(good, ImageSource::kDownload));
}

TEST_F(FlashDriverTest, WithoutAKeyOnlyLocalFilesAreOpened) {
  const ByteSpan noKey;
  // Without a key the source decides: even a signed download is refused, while local files open,
  // unsigned or without any capsule.
  EXPECT_EQ(LoadFlashDriverFromImage(UpdateFile(), ImageSource::kDownload, noKey), Status::kSecurityViolation);
  EXPECT_OK(LoadFlashDriverFromImage(UpdateFile(FlashImage(), Signer::kNobody), ImageSource::kLocal, noKey));
  EXPECT_OK(LoadFlashDriverFromImage(FlashImage(), ImageSource::kLocal, noKey));
}

TEST_F(FlashDriverTest, EveryOlderDriverMakesWayButOnlyForOneThatWasFound) {
  efi::FlashProtocol first{}, second{};
  ASSERT_OK(InstallProtocol(first));
  ASSERT_OK(InstallProtocol(second));
  const size_t poolBefore = pool.bytesInUse();

  // The file is authentic but its volume is empty. The search for the new driver has to come
  // before the old ones are uninstalled, or this failure would leave the machine with none.
  const Bytes withoutDriver = UpdateFile(FlashImage({.volumes = FirmwareVolume({})}));
  EXPECT_EQ(LoadFlashDriverFromImage(withoutDriver, ImageSource::kLocal), Status::kNotFound);
  EXPECT_THAT(LocateHandles<efi::FlashProtocol>(), SizeIs(2));

  EXPECT_NE(Load(UpdateFile()).info, nullptr);
  EXPECT_THAT(LocateHandles<efi::FlashProtocol>(), SizeIs(1));
  EXPECT_EQ(pool.bytesInUse(), poolBefore);
}

TEST_F(FlashDriverTest, DriverThatThePlatformDistrustsIsUnloadedUnstarted) {
  // Kept before the table's entry is replaced, or the substitute would call itself; static, so
  // that the local struct can reach it.
  static auto loadImage = Boot().LoadImage;
  struct Distrust {
    static Status EFIAPI LoadImage(efi::Boolean policy, Handle parent, const efi::DevicePathProtocol* path,
                                   const void* source, size_t size, Handle* image) {
      // The real call runs first and fills `image`. LoadImage may return a security violation with
      // the image in memory, and the caller then holds a handle that it has to unload.
      TRY(loadImage(policy, parent, path, source, size, image));
      return Status::kSecurityViolation;
    }
  };
  Boot().LoadImage = Distrust::LoadImage;
  const size_t loadedBefore = sim::The<sim::Images>().loadedCount();
  EXPECT_EQ(LoadFlashDriverFromImage(UpdateFile(), ImageSource::kLocal), Status::kSecurityViolation);
  EXPECT_EQ(faults.calls("StartImage"), 0);
  EXPECT_EQ(sim::The<sim::Images>().loadedCount(), loadedBefore);
}

TEST_F(FlashDriverTest, BoardsDriverWritesNoImageThatWouldNotBoot) {
  Bytes damaged = FlashImage();
  // Changed before UpdateFile signs the capsule, so the file is authentic and loads, and what is
  // left to fail is the image's own check.
  damaged.back() ^= 1;
  const std::pair<Bytes, std::string> cases[] = {
      {damaged, "The image is damaged."},
      {FlashImage({.model = "OTHER X1"}), "The image is for another board."},
      {FlashImage({.filling = sim::FlashChip::kSize}), "The image does not fit the flash chip."},
  };
  for (const auto& [image, reason] : cases) {
    const Bytes file = UpdateFile(image);
    efi::FlashProtocol& driver = Load(file);
    EXPECT_NE(driver.Check(file.data(), nullptr, efi::kFlashOptions), 0);
    EXPECT_NE(driver.Flash(file.data(), nullptr, efi::kFlashOptions), 0);
    EXPECT_STREQ(driver.info->errorText, reason.c_str());
  }
  EXPECT_EQ(faults.calls("WriteBlock"), 0);
}

TEST_F(FlashDriverTest, BoardsDriverWritesOnlyWhatTheTrustedKeySigned) {
  const Bytes good = UpdateFile();
  efi::FlashProtocol& driver = Load(good);
  Bytes tampered = good;
  tampered.back() ^= 1;
  const std::pair<Bytes, std::string> cases[] = {
      {UpdateFile(FlashImage(), Signer::kNobody), kUntrusted},
      {UpdateFile(FlashImage(), Signer::kStranger), kUntrusted},
      {tampered, kUntrusted},
      // A signed file whose image the loader would pass over.
      {UpdateFile(FlashImage({.signer = Signer::kNobody})), kUntrusted},
      {UpdateFile(FlashImage({.signer = Signer::kStranger})), kUntrusted},
      {UpdateFile(Relabelled(FlashImage({.version = "4801"}), "4803")), kUntrusted},
      {FlashImage(), "The file is not a firmware capsule."},
  };
  for (const auto& [file, reason] : cases) {
    // One driver, loaded from the good file, judges all the others, so the check at loading cannot
    // be what refuses them. Capsule and image are signed separately: a signed capsule around a
    // badly signed image fails too, with the same text.
    EXPECT_NE(driver.Check(file.data(), nullptr, efi::kFlashOptions), 0) << reason;
    EXPECT_NE(driver.Flash(file.data(), nullptr, efi::kFlashOptions), 0) << reason;
    EXPECT_STREQ(driver.info->errorText, reason.c_str());
  }
  EXPECT_EQ(faults.calls("WriteBlock"), 0);
}

TEST_F(FlashDriverTest, WhatTheCallerChangesDuringTheWriteDoesNotReachTheChip) {
  const Bytes image = FlashImage();
  // Static, so that the progress callback, which captures nothing, can reach it. The callback
  // zeroes the second half while Flash is running, so the chip gets the whole image only if Flash
  // works from bytes of its own.
  static Bytes file;
  file = UpdateFile(image);
  efi::FlashProtocol& driver = Load(file);
  ASSERT_EQ(driver.Flash(
                file.data(), []() EFIAPI { std::ranges::fill(MutableByteSpan{file}.subspan(file.size() / 2), 0); },
                efi::kFlashOptions),
            0);
  EXPECT_TRUE(SameBytes(chip.contents().first(image.size()), image));
}

TEST_F(FlashDriverTest, UpdatesTakeTurnsAndLeaveTheRunningCopyAsItWas) {
  EXPECT_EQ(Starting(), "");
  Update("4802");
  EXPECT_EQ(Starting(), "4802 first");
  const Bytes first = ToBytes(chip.contents().first(Copies().FirstBlock(board::ImageCopy::kSecond) * 0x1000));
  Update("4803");
  EXPECT_EQ(Starting(), "4803 second");
  EXPECT_TRUE(SameBytes(chip.contents().first(first.size()), first));
  Update("4804");
  EXPECT_EQ(Starting(), "4804 first");
}

TEST_F(FlashDriverTest, WriteBrokenOffAtAnyBlockStartsTheOldFirmware) {
  Update("4802");
  const Bytes image = FlashImage({.version = "4803"});
  const Bytes file = UpdateFile(image);
  const MutableByteSpan second = chip.contents().subspan(Copies().FirstBlock(board::ImageCopy::kSecond) * 0x1000);
  // Every block of the image that an erased copy does not already hold, then the record.
  size_t writes = 1;
  for (size_t offset = 0; offset < image.size(); offset += 0x1000) {
    writes += !std::ranges::all_of(Clip(ByteSpan{image}, offset, 0x1000), [](uint8_t byte) { return byte == 0xFF; });
  }
  // `done` writes succeed and the next one fails: none, one, half of them, and everything but the
  // record. In the last case the new copy is complete, yet the old firmware starts until a record
  // names the new one.
  for (const size_t done : {size_t{0}, size_t{1}, writes / 2, writes - 1}) {
    // Blocks left from the round before would be skipped as already in place, and the fault would
    // then strike later in the image than `done` says.
    std::ranges::fill(second.first(image.size()), 0xFF);
    faults.Fail("WriteBlock", Status::kDeviceError, done, 1);
    EXPECT_NE(Load(file).Flash(file.data(), nullptr, efi::kFlashOptions), 0) << done;
    EXPECT_EQ(Starting(), "4802 first") << done;
  }
  Update("4803");
  EXPECT_EQ(Starting(), "4803 second");
}

TEST_F(FlashDriverTest, DamagedRecordOrCopyFallsBackToTheOtherWholeOne) {
  Update("4802");
  Update("4803");
  const MutableByteSpan second = chip.contents().subspan(Copies().FirstBlock(board::ImageCopy::kSecond) * 0x1000);
  const auto flip = [](uint8_t& byte) { byte ^= 1; };

  // The second update wrote the record block that the first left alone.
  flip(chip.contents()[chip.contents().size() - 0x1000 + 10]);
  // The older record is whole and names the first copy, so there is no "not chosen" here, unlike
  // below, where the record stands and the copy it names is damaged.
  EXPECT_EQ(Starting(), "4802 first");
  flip(chip.contents()[chip.contents().size() - 0x1000 + 10]);
  EXPECT_EQ(Starting(), "4803 second");

  flip(second[0x2000]);
  EXPECT_EQ(Starting(), "4802 first, not chosen");
  flip(chip.contents()[0x2000]);
  EXPECT_EQ(Starting(), "");
  EXPECT_EQ(Copies().FindBootable().status(), Status::kCrcError);

  // Whatever runs, the next update goes to the other copy.
  flip(chip.contents()[0x2000]);
  // The first copy is whole again and runs by fallback, so the update replaces the second, damaged
  // one, although the record still names it.
  Update("4804");
  EXPECT_EQ(Starting(), "4804 second");
}

TEST_F(FlashDriverTest, CallFromInsideARunningCallIsRefusedAndChangesNothing) {
  const Bytes image = FlashImage();
  const Bytes file = UpdateFile(image);
  static const Bytes other = UpdateFile(FlashImage({.version = "4803"}));
  static std::vector<uint32_t> nested;
  nested.clear();
  efi::FlashProtocol& driver = Load(file);
  ASSERT_EQ(driver.Flash(
                file.data(),
                []() EFIAPI {
                  auto* flash = LocateProtocol<efi::FlashProtocol>();
                  // `other` is a valid, newer file that the same Check accepts at the end, so the
                  // running call alone is the reason for the refusal.
                  nested.push_back(flash->Check(other.data(), nullptr, efi::kFlashOptions));
                  nested.push_back(flash->Flash(other.data(), nullptr, efi::kFlashOptions));
                },
                efi::kFlashOptions),
            0);
  // The low half of EFI_ACCESS_DENIED, each time.
  EXPECT_THAT(nested, testing::Each(0xF));
  EXPECT_GT(nested.size(), 10);
  EXPECT_EQ(Starting(), "4802 first");
  EXPECT_TRUE(SameBytes(chip.contents().first(image.size()), image));
  const size_t second = Copies().FirstBlock(board::ImageCopy::kSecond) * 0x1000;
  // The nested calls have left no trace: the second copy is still erased and `info` describes the
  // outer file.
  EXPECT_TRUE(
      std::ranges::all_of(chip.contents().subspan(second, Copies().capacity()), [](uint8_t b) { return b == 0xFF; }));
  EXPECT_EQ(std::string{driver.info->versionMajor} + driver.info->versionMinor, "4802");
  EXPECT_EQ(*driver.info->remainingBytes, 0);
  // Once it has returned, the driver takes calls again.
  EXPECT_EQ(driver.Check(other.data(), nullptr, efi::kFlashOptions), 0);
}

TEST_F(FlashDriverTest, OlderImageIsWrittenOnlyBeforeBootAndOnlyWhenTheOwnerAgreed) {
  Update("4802");
  const Bytes older = UpdateFile(FlashImage({.version = "4801"}));
  efi::FlashProtocol& driver = Load(older);
  const auto flash = [&](const Bytes& file, uint32_t flags) {
    *driver.info->flags = flags;
    return driver.Flash(file.data(), nullptr, efi::kFlashOptions);
  };
  constexpr uint32_t kConfirmed = efi::kFlashFlags | efi::kFlashOlderConfirmed;
  constexpr const char* kRefused = "The image is older than the running firmware.";

  // Setup checks the file before it asks the owner, and writes it only with the owner's yes.
  const size_t writesBefore = faults.calls("WriteBlock");
  // Check passes without the owner's yes, while Flash without it refuses before the first write.
  EXPECT_EQ(driver.Check(older.data(), nullptr, efi::kFlashOptions), 0);
  EXPECT_NE(flash(older, efi::kFlashFlags), 0);
  EXPECT_STREQ(driver.info->errorText, kRefused);
  EXPECT_EQ(faults.calls("WriteBlock"), writesBefore);
  EXPECT_EQ(flash(older, kConfirmed), 0);
  EXPECT_EQ(Starting(), "4801 second");

  // Once a boot option has started, whatever the caller says.
  ASSERT_OK(SignalEventGroup(efi::kReadyToBootGroup));
  const Bytes oldest = UpdateFile(FlashImage({.version = "4800"}));
  // From here Check refuses as well, so setup would not even come to ask.
  EXPECT_NE(driver.Check(oldest.data(), nullptr, efi::kFlashOptions), 0);
  EXPECT_STREQ(driver.info->errorText, kRefused);
  EXPECT_NE(flash(oldest, kConfirmed), 0);
  EXPECT_STREQ(driver.info->errorText, kRefused);
  EXPECT_EQ(Starting(), "4801 second");
  // The same release, or a newer one, is no way back.
  EXPECT_EQ(flash(older, efi::kFlashFlags), 0);
  EXPECT_EQ(Starting(), "4801 first");
}

TEST_F(FlashDriverTest, ChipKeepsTheFirmwareThatStartsFromGrowingOlderOnceABootOptionStarts) {
  Update("4802");
  Update("4803");
  auto* flashChip = LocateProtocol<board::FlashChipProtocol>();
  // The second update's record is in the chip's last block and is in force; the block before it
  // has the record that names the first copy.
  const size_t lastBlock = sim::FlashChip::kSize / 0x1000 - 1;
  EXPECT_TRUE(flashChip->TakesOlderImages(flashChip));
  ASSERT_OK(SignalEventGroup(efi::kReadyToBootGroup));
  EXPECT_FALSE(flashChip->TakesOlderImages(flashChip));

  // The running copy takes no older image. The idle one does, as that alone changes nothing about
  // what starts; the refusal comes when a record would make it the one to start.
  EXPECT_EQ(WriteCopy(board::ImageCopy::kSecond, FlashImage({.version = "4801"})), Status::kWriteProtected);
  EXPECT_OK(WriteCopy(board::ImageCopy::kFirst, FlashImage({.version = "4801"})));
  EXPECT_EQ(ChooseCopy(board::ImageCopy::kFirst), Status::kWriteProtected);
  // Without the newest record, the one before it would choose the older copy.
  EXPECT_EQ(WriteChip(lastBlock, {}), Status::kWriteProtected);
  EXPECT_OK(WriteChip(lastBlock - 1, {}));
  EXPECT_EQ(Starting(), "4803 second");

  EXPECT_OK(WriteCopy(board::ImageCopy::kFirst, FlashImage({.version = "4804"})));
  EXPECT_OK(ChooseCopy(board::ImageCopy::kFirst));
  EXPECT_EQ(Starting(), "4804 first");
  // The first copy runs now, so even a newer image is refused there: writing goes block by block,
  // and a half-replaced 4804 would hand the start to 4803 in the second copy.
  EXPECT_EQ(WriteCopy(board::ImageCopy::kFirst, FlashImage({.version = "4805"})), Status::kWriteProtected);
}

TEST_F(FlashDriverTest, OnlyACopyThatTheBoardsKeySignedStartsHoweverItCameOntoTheChip) {
  Update("4802");
  ASSERT_OK(SignalEventGroup(efi::kReadyToBootGroup));
  // As a program that the board boots finds the chip.
  const std::pair<const char*, Bytes> cases[] = {
      {"unsigned", FlashImage({.version = "4803", .signer = Signer::kNobody})},
      {"signed by another key", FlashImage({.version = "4803", .signer = Signer::kStranger})},
      {"an older release, relabelled", Relabelled(FlashImage({.version = "4801"}), "4999")},
  };
  for (const auto& [name, image] : cases) {
    ASSERT_OK(WriteCopy(board::ImageCopy::kSecond, image)) << name;
    // The chip takes the record, as the firmware that would start is still the one that does.
    ASSERT_OK(ChooseCopy(board::ImageCopy::kSecond)) << name;
    // The loader passes over the copy that the record names and says why in `passedOver`.
    EXPECT_EQ(Starting(), "4802 first, not chosen") << name;
    EXPECT_EQ(Copies().FindBootable()->passedOver, Status::kSecurityViolation) << name;
    // Puts the choice back, so that the next case writes its image to a copy that the record in
    // force does not name.
    ASSERT_OK(ChooseCopy(board::ImageCopy::kFirst)) << name;
  }

  // A program that writes the chip's memory itself still starts nothing that the key did not sign.
  CopyBytes(chip.contents(), FlashImage({.version = "4802", .signer = Signer::kNobody}));
  EXPECT_EQ(Starting(), "");
  EXPECT_EQ(Copies().FindBootable().status(), Status::kSecurityViolation);
}

TEST_F(FlashDriverTest, GuardTakesTheCopyThatTheLoaderCheckedOnlyUntilTheChipIsWritten) {
  Update("4802");
  Update("4803");
  // A view with no write function: the guard can read the chip through it but not write, and the
  // test changes the memory itself.
  const board::FlashChipProtocol view{chip.contents().data(), chip.contents().size(), nullptr};
  const board::ImageCopies copies{view};
  const size_t first = copies.FirstBlock(board::ImageCopy::kFirst);
  const size_t second = copies.FirstBlock(board::ImageCopy::kSecond);
  const Bytes erased(0x1000, 0xFF);

  board::BootWriteGuard unwritten;
  // Started hands the guard the copy that the loader found, here 4803 in the second one. After
  // Close, erasing a block of that copy is refused, while the first copy may go.
  unwritten.Started(*copies.FindBootable());
  unwritten.Close(view);
  EXPECT_EQ(unwritten.Check(view, second, erased), Status::kWriteProtected);
  EXPECT_OK(unwritten.Check(view, first, erased));

  // Before the board is ready to boot, a record makes the first copy the one that starts.
  board::BootWriteGuard written;
  written.Started(*copies.FindBootable());
  const board::RecordBlock record = copies.RecordChoosing(board::ImageCopy::kFirst);
  CopyBytes(chip.contents().subspan(record.block * 0x1000, 0x1000), record.data);
  // Tells the guard that the chip has changed since Started. If it still held to the copy it was
  // given then, the last two checks would come out the other way round.
  written.Written(view, record.block);
  written.Close(view);
  ASSERT_EQ(Starting(), "4802 first");
  EXPECT_EQ(written.Check(view, first, erased), Status::kWriteProtected);
  EXPECT_OK(written.Check(view, second, erased));
}

TEST_F(FlashDriverTest, ChipKeepsADamagedChosenCopyFromBeingMadeWholeWithAnOlderImageOnceABootOptionStarts) {
  Update("4802");
  Update("4803");
  const MutableByteSpan second = chip.contents().subspan(Copies().FirstBlock(board::ImageCopy::kSecond) * 0x1000);
  // The record still names this copy, which is now damaged, so 4802 starts by fallback. Were the
  // copy made whole with 4801, the record would start that.
  second[0x2000] ^= 1;
  ASSERT_EQ(Starting(), "4802 first, not chosen");
  ASSERT_OK(SignalEventGroup(efi::kReadyToBootGroup));

  const Bytes older = UpdateFile(FlashImage({.version = "4801"}));
  efi::FlashProtocol& driver = Load(older);
  *driver.info->flags = efi::kFlashFlags | efi::kFlashOlderConfirmed;
  auto* flashChip = LocateProtocol<board::FlashChipProtocol>();
  // Makes the driver believe that older images are still taken, so that it goes on to write and
  // the chip itself has to refuse; hence the error text about a refused write and not about age.
  flashChip->TakesOlderImages = [](const board::FlashChipProtocol*) EFIAPI -> efi::Boolean { return true; };
  EXPECT_NE(driver.Flash(older.data(), nullptr, efi::kFlashOptions), 0);
  EXPECT_STREQ(driver.info->errorText, "The flash chip refused a write.");
  EXPECT_EQ(Starting(), "4802 first, not chosen");
}

TEST_F(FlashDriverTest, ChipJudgesTheBlockThatItWritesOnTheChipThatItIsNotWhatACallerChangesMeanwhile) {
  Update("4802");
  Update("4803");
  ASSERT_OK(SignalEventGroup(efi::kReadyToBootGroup));
  auto* flashChip = LocateProtocol<board::FlashChipProtocol>();
  const board::ImageCopies copies = Copies();
  // Either would make the first copy, the older release, start.
  static board::RecordBlock older, block;
  older = copies.RecordChoosing(board::ImageCopy::kFirst);
  block = copies.RecordChoosing(board::ImageCopy::kSecond);

  // The installed protocol says that the chip ends before its records.
  const size_t size = std::exchange(flashChip->size, flashChip->size / 2);
  // A chip that went by the size in the protocol, which a caller can change, would not see this
  // block as a record. The refusal shows that it has its own measure of the chip.
  EXPECT_EQ(flashChip->WriteBlock(flashChip, older.block, older.data.data()), Status::kWriteProtected);
  flashChip->size = size;

  // A timer turns the caller's block into the older record while the chip takes it.
  {
    const Result<Event> timer = Event::After(std::chrono::milliseconds{1}, [] { block = older; });
    ASSERT_OK(timer);
    // The write passes because the block names 4803 when the call is made. If the chip judged it
    // and then read the caller's memory again, the older record could land and 4802 would start.
    EXPECT_OK(flashChip->WriteBlock(flashChip, block.block, block.data.data()));
  }
  EXPECT_EQ(Starting(), "4803 second");

  // A timer mends the older copy while the chip takes a record that names it damaged.
  const size_t mended = copies.FirstBlock(board::ImageCopy::kFirst) + 1;
  static std::array<uint8_t, 0x1000> kept;
  std::ranges::copy(chip.contents().subspan(mended * 0x1000, 0x1000), kept.begin());
  const Bytes erased(0x1000, 0xFF);
  ASSERT_OK(flashChip->WriteBlock(flashChip, mended, erased.data()));
  static Status nested = Status::kSuccess;
  {
    const Result<Event> timer = Event::After(std::chrono::milliseconds{1}, [flashChip, mended] {
      nested = flashChip->WriteBlock(flashChip, mended, kept.data());
    });
    ASSERT_OK(timer);
    // The record refused above is taken now, since the copy it names is damaged and 4803 goes on
    // starting. The timer tries to mend that copy during the write; had that been let through, the
    // finished record would start 4802.
    EXPECT_OK(flashChip->WriteBlock(flashChip, older.block, older.data.data()));
  }
  EXPECT_EQ(nested, Status::kAccessDenied);
  EXPECT_EQ(Starting(), "4803 second, not chosen");
}

TEST_F(FlashDriverTest, FailingChipIsReported) {
  const Bytes file = UpdateFile();
  efi::FlashProtocol& driver = Load(file);
  faults.Fail("WriteBlock", Status::kDeviceError, 3, 1);
  EXPECT_NE(driver.Flash(file.data(), nullptr, efi::kFlashOptions), 0);
  EXPECT_STREQ(driver.info->errorText, "The flash chip refused a write.");
  // Unlike the refused write above, this failure shows only when the driver compares the chip with
  // what it wrote.
  chip.WearOut();
  EXPECT_NE(driver.Flash(file.data(), nullptr, efi::kFlashOptions), 0);
  EXPECT_STREQ(driver.info->errorText, "The flash chip did not keep what was written.");
}

TEST_F(FlashDriverTest, HandedOverCapsuleIsFoundAtItsOwnLength) {
  constexpr Guid kDefaultWrapper = "E950731D-F50A-5AA9-8B90-271501B95E10"_guid;
  constexpr Guid kOtherWrapper{7};
  // Ten unsigned bytes are enough, as the search for a capsule looks at neither the signature nor
  // the image inside.
  const Bytes file = UpdateFile(Bytes(10, 1), Signer::kNobody);
  const auto wrapped = [&](const Guid& guid, uint32_t headerSize) {
    // The wrapper's header is 16 + 4 + 8 = 28 bytes, the size that the good cases pass. The five
    // zeros behind the file must not be in the result, as the capsule ends where its own header
    // says.
    return ByteWriter{}.Write(guid).U32(headerSize).Zeros(8).Bytes(file).Zeros(5).Take();
  };
  const auto find = [](ByteSpan data) {
    sim::The<sim::ConfigurationTables>().SetBootMode(efi::BootMode::kFlashUpdate, data);
    return ToBytes(update::FindUpdateCapsule().value_or(ByteSpan{}));
  };

  EXPECT_THAT(find({}), IsEmpty());
  EXPECT_EQ(find(file), file);
  EXPECT_THAT(find(ByteSpan{file}.first(file.size() - 1)), IsEmpty());
  EXPECT_EQ(find(wrapped(kDefaultWrapper, 28)), file);
  // An offset near the 32-bit limit: adding 16 to it in 32 bits gives 0, so it has to be measured
  // against the data's length before it is used.
  EXPECT_THAT(find(wrapped(kDefaultWrapper, 0xFFFFFFF0)), IsEmpty());
  EXPECT_THAT(find(wrapped(kOtherWrapper, 28)), IsEmpty());
  ASSERT_OK(SetVariable({u"FwUpdCapGuid", "8E99C26B-2C18-44CE-9F89-1D934857CEA2"_guid}, efi::kVariableNvBs,
                        BytesOf(kOtherWrapper)));
  // The same bytes were not found before the variable was set; it makes this wrapper's GUID known.
  EXPECT_EQ(find(wrapped(kOtherWrapper, 28)), file);
}

}  // namespace
}  // namespace zorv::test
