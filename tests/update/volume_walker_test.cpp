#include "update/image/volume_walker.h"

#include "base/protocols.h"
#include "sim/update/decompressor.h"
#include "tests/support/core/machine_test.h"
#include "tests/support/update/firmware_image.h"

namespace zorv::test {
namespace {

using efi::FvFileType, efi::SectionType;

constexpr Guid kKnownFormat{0x600D};
constexpr Guid kUnknownFormat{0xBAD};
constexpr size_t kGuidedHeaderSize = 24;

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Patched(Bytes bytes, size_t offset, size_t width, uint64_t value) {
  StoreNumber(MutableByteSpan{bytes}.subspan(offset, width), value);
  return bytes;
}

Bytes Code() { return Section(SectionType::kPe32, FlashDriverCode()); }
Bytes Filler() { return Section(SectionType::kRaw, Bytes(5, 9)); }
Bytes DriverFile(const Bytes& sections = Code()) {
  return FirmwareFile(kFlashDriverFile, FvFileType::kDriver, sections);
}
Bytes OtherFile() { return FirmwareFile(Guid{2}, FvFileType::kDriver, Section(SectionType::kPe32, Bytes(3, 7))); }
Bytes InDriver(const std::vector<Bytes>& sections) { return FirmwareVolume({DriverFile(JoinSections(sections))}); }

Bytes Compressed(uint8_t type, const Bytes& data) {
  return Section(SectionType::kCompression, ByteWriter{}.U32(0).U8(type).Bytes(data).Take());
}

Bytes Guided(const Guid& format, const Bytes& sections) {
  return Section(SectionType::kGuidDefined,
                 ByteWriter{}.Write(format).U16(kGuidedHeaderSize).U16(1).Bytes(sections).Take());
}

Bytes Nested(const Bytes& sections) { return FirmwareFile(Guid{3}, FvFileType::kFirmwareVolumeImage, sections); }

Status EFIAPI Extract(efi::GuidedSectionExtractionProtocol*, const void* section, void** contents, size_t* size,
                      uint32_t*) {
  const auto* bytes = static_cast<const uint8_t*>(section);
  Buffer copy = TRY(Buffer::CopyOf(ByteSpan{bytes, LoadNumber({bytes, 3})}.subspan(kGuidedHeaderSize)));
  *size = copy.size();
  *contents = copy.Release();
  return Status::kSuccess;
}

class VolumeWalkerTest : public MachineTest {
 protected:
  using Cases = std::vector<std::pair<const char*, Bytes>>;

  static Bytes Find(const Bytes& image) {
    update::VolumeWalker walker;
    return ToBytes(walker.FindSectionInFile(image, kFlashDriverFile, SectionType::kPe32).valueOr({}));
  }

  void Expect(const Bytes& found, const Cases& cases) {
    static efi::GuidedSectionExtractionProtocol extractor{Extract};
    ASSERT_OK(InstallProtocol(kKnownFormat, &extractor));
    sim::The<sim::Decompressor>();
    const size_t poolBefore = pool.bytesInUse();
    for (const auto& [name, image] : cases) EXPECT_EQ(Find(image), found) << name;
    EXPECT_EQ(pool.bytesInUse(), poolBefore);
  }
};

TEST_F(VolumeWalkerTest, FindsTheDriverHoweverItIsPacked) {
  const Bytes plain = FirmwareVolume({OtherFile(), DriverFile()});
  const Bytes largeSection = ByteWriter{}.U32(0x10FFFFFF).U32(8 + FlashDriverCode().size()).Take() + FlashDriverCode();
  const Bytes largeFile = Patched(DriverFile(ByteWriter{}.U64(32 + Code().size()).Take() + Code()), 19, 4, 1);
  const Bytes extendedHeader = ByteWriter{}.Zeros(16).U32(21).U8(0).Take();
  const Bytes lzma = LzmaSection(Code());
  Expect(FlashDriverCode(),
         {
             {"after another file", plain},
             {"after another section", InDriver({Filler(), Code()})},
             {"in a later volume, after a gap", FirmwareVolume({OtherFile()}) + Bytes(0x2000, 0xFF) + plain},
             {"after a volume of length 0", Patched(FirmwareVolume({}), 32, 8, 0) + plain},
             {"after a volume longer than the image", Patched(FirmwareVolume({}), 32, 8, ~0ULL) + plain},
             {"behind an extended header", Patched(FirmwareVolume({extendedHeader, DriverFile()}), 52, 2, 72)},
             {"in a large section", InDriver({largeSection})},
             {"in a large file", FirmwareVolume({largeFile})},
             {"stored", InDriver({Compressed(0, Code())})},
             {"in standard compression", InDriver({Compressed(1, sim::Decompressor::Compress(Code()))})},
             {"in LZMA in a nested volume", VolumeWithFlashDriver()},
             {"in a volume in LZMA",
              FirmwareVolume({Nested(LzmaSection(Section(SectionType::kFirmwareVolumeImage, plain)))})},
             {"after a nested volume without it",
              FirmwareVolume({Nested(Section(SectionType::kFirmwareVolumeImage, FirmwareVolume({}))), DriverFile()})},
             {"in a guided section", InDriver({Guided(kKnownFormat, Code())})},
             {"after a guided section that nobody opens", InDriver({Guided(kUnknownFormat, Filler()), Code()})},
             {"after LZMA without a payload", InDriver({Compressed(2, Bytes(13, 0)), Code()})},
             {"after LZMA that claims 4 GiB", InDriver({Patched(lzma, 14, 4, 0xFFFFFFFF), Code()})},
         });
}

TEST_F(VolumeWalkerTest, FindsNothingInWhatIsMalformed) {
  const Bytes plain = FirmwareVolume({DriverFile()});
  Bytes deep = Code();
  for (int level = 0; level < 5000; ++level) deep = Compressed(0, deep);
  Expect({},
         {
             {"empty", {}},
             {"a volume off the 4 KiB grid", Bytes(8, 0) + plain},
             {"a raw file", FirmwareVolume({FirmwareFile(kFlashDriverFile, FvFileType::kRaw, Code())})},
             {"a pad file", FirmwareVolume({FirmwareFile(kFlashDriverFile, FvFileType::kPad, Code())})},
             {"after a file of size 0", FirmwareVolume({Patched(OtherFile(), 20, 3, 0), DriverFile()})},
             {"after the end of the files", FirmwareVolume({Patched(OtherFile(), 23, 1, 0xFF), DriverFile()})},
             {"a file longer than its volume", FirmwareVolume({Patched(DriverFile(), 20, 3, 0x2000)}) + Bytes(0x2000)},
             {"an extended header outside the volume", Patched(plain, 52, 2, 0xFFF0)},
             {"after a section of size 0", InDriver({Patched(Filler(), 0, 3, 0), Code()})},
             {"a section longer than its file", InDriver({Patched(Code(), 0, 3, 0x100)})},
             {"after a guided section that opens", InDriver({Guided(kKnownFormat, Filler()), Code()})},
             {"LZMA that ends early", InDriver({Patched(LzmaSection(Code()), 14, 4, 1000)})},
             {"nested without end", InDriver({deep})},
         });
}

TEST_F(VolumeWalkerTest, CompressedSectionsNeedTheDecompressProtocolAndMemory) {
  const Bytes image = VolumeWithFlashDriver();
  EXPECT_THAT(Find(image), IsEmpty());
  sim::The<sim::Decompressor>();
  for (const size_t passing : {0, 1}) {
    faults.Fail("AllocatePool", Status::kOutOfResources, passing);
    EXPECT_THAT(Find(image), IsEmpty());
  }
  faults.Heal("AllocatePool");
  EXPECT_EQ(Find(image), FlashDriverCode());
}

}  // namespace
}  // namespace zorv::test
