#include "gui/pages/info/ata_identity.h"

#include "base/byte_reader.h"
#include "base/format.h"
#include "base/memory.h"

namespace zorv::gui {
namespace {

#pragma pack(push, 1)
struct IdentifyData {
  uint16_t configuration;
  uint16_t words1To26[26];
  char model[40];  // The two characters of each word are swapped.
  uint16_t words47To59[13];
  uint32_t sectorCount;
  uint16_t words62To82[21];
  uint16_t commandSets;
  uint16_t words84To99[16];
  uint64_t longSectorCount;
  uint16_t words104To105[2];
  uint16_t sectorLayout;
  uint16_t words107To116[10];
  uint32_t wordsPerSector;
  uint16_t words119To255[137];
};
#pragma pack(pop)
static_assert(sizeof(IdentifyData) == 512 && offsetof(IdentifyData, wordsPerSector) == 117 * sizeof(uint16_t));

constexpr uint16_t kPacketDevice = 0x8000;
constexpr uint16_t kHas48BitAddresses = 0x0400;
// Bits 15 and 14 say whether the word is valid, and bit 12 that a sector is longer than usual.
constexpr uint16_t kLongSectorMask = 0xD000;
constexpr uint16_t kLongSector = 0x5000;
constexpr uint64_t kUsualSectorSize = 512;

Result<IdentifyData> Identify(efi::DiskInfoProtocol& disk) {
  uint32_t size = sizeof(IdentifyData);
  Buffer data = TRY(Buffer::Allocate(size));
  Status status = disk.Identify(&disk, data.data(), &size);
  if (status == Status::kBufferTooSmall) {
    data = TRY(Buffer::Allocate(size));
    status = disk.Identify(&disk, data.data(), &size);
  }
  TRY(status);
  return ReadAt<IdentifyData>(data);
}

Text ModelOf(IdentifyData drive) {
  for (size_t i = 0; i < std::size(drive.model); i += 2) std::swap(drive.model[i], drive.model[i + 1]);
  return TrimEnd(Widen(AsciiFromBytes(BytesOf(drive.model))));
}

uint64_t CapacityOf(const IdentifyData& drive) {
  if (!(drive.commandSets & kHas48BitAddresses)) return drive.sectorCount * kUsualSectorSize;
  const bool longSectors = (drive.sectorLayout & kLongSectorMask) == kLongSector;
  return drive.longSectorCount * (longSectors ? drive.wordsPerSector * sizeof(uint16_t) : kUsualSectorSize);
}

}  // namespace

std::optional<Text> DescribeAtaDrive(efi::DiskInfoProtocol& disk) {
  constexpr uint64_t kTenthOfGigabyte = 100'000'000;
  const Result<IdentifyData> drive = Identify(disk);
  if (!drive) return std::nullopt;
  if (drive->configuration & kPacketDevice) return Format(u"%s ATAPI", ModelOf(*drive));
  const uint64_t tenths = CapacityOf(*drive) / kTenthOfGigabyte;
  return Format(u"%s (%ld.%dGB)", ModelOf(*drive), tenths / 10, tenths % 10);
}

}  // namespace zorv::gui
