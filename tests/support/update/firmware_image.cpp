/*
 * Builds a firmware image from the inside out: a section goes into a file, a file into a volume,
 * and volumes behind a label into a flash image. Each step takes finished bytes, so it can store
 * their length or checksum in its own header, and the signature goes in last of all. Keys,
 * compression and update files come from command-line tools that Filter runs. EnableFlashing
 * closes the circle: its loader knows the driver by the very bytes that VolumeWithFlashDriver
 * packed.
 */
#include "tests/support/update/firmware_image.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/byte_writer.h"
#include "base/protocols.h"
#include "board/drivers/flash/flash_driver.h"
#include "board/drivers/flash/image_label.h"
#include "sim/core/images.h"
#include "sim/machine.h"
#include "sim/update/decompressor.h"
#include "sim/update/flash_chip.h"
#include "tests/support/update/signing_key.h"

namespace zorv::test {
namespace {

using efi::FvFileType, efi::SectionType;

constexpr size_t kBlock = 0x1000;
constexpr uint8_t kErased = 0xFF;

// Pads before the new bytes, not after them, so `to` may end off its boundary. With an alignment
// of 8, a file added after 102 bytes starts at 104. Empty `bytes` pad the end alone.
void Append(Bytes& to, const Bytes& bytes, size_t alignment, uint8_t filler) {
  to.resize(AlignUp(to.size(), alignment), filler);
  to.insert(to.end(), bytes.begin(), bytes.end());
}

// Runs a shell command from standard input to standard output.
Bytes Filter(const std::string& command, const Bytes& input) {
  // A file rather than a second pipe holds the input, so a command that writes before it has read
  // everything cannot block against this process.
  const std::unique_ptr<FILE, int (*)(FILE*)> file{std::tmpfile(), std::fclose};
  ASSERT(std::fwrite(input.data(), 1, input.size(), file.get()) == input.size() && std::fflush(file.get()) == 0);
  FILE* pipe = popen(("exec </dev/fd/" + std::to_string(fileno(file.get())) + "; " + command).c_str(), "r");
  Bytes output;
  uint8_t chunk[kBlock];
  while (const size_t count = std::fread(chunk, 1, sizeof chunk, pipe))
    output.insert(output.end(), chunk, chunk + count);
  ASSERT(pclose(pipe) == 0);
  return output;
}

// Read once, as a fuzz target signs each input that it is given.
const SigningKey& KeyOf(Signer signer) {
  const auto load = [](const std::string& command) {
    const Result<SigningKey> key = SigningKey::FromDer(Filter(command, {}));
    ASSERT(key.ok());
    return *key;
  };
  if (signer == Signer::kBuildKey) {
    static const SigningKey build = load("openssl pkey -in '" SIGNING_KEY "' -outform DER");
    return build;
  }
  static const SigningKey stranger = load("openssl genrsa 2048 2>/dev/null | openssl pkey -outform DER");
  return stranger;
}

}  // namespace

Bytes FlashDriverCode() { return ToBytes(BytesOf("MZ: the flash driver")); }

Bytes Section(SectionType type, const Bytes& body) {
  // The low three bytes hold the size with its own four-byte header, the top byte the type: a body
  // of 20 bytes gives a size of 0x18. A body near 16 MiB would run into the type.
  return ByteWriter{}.U32((4 + body.size()) | ToUnderlying(type) << 24).Bytes(body).Take();
}

Bytes LzmaSection(const Bytes& sections) {
  Bytes stream = Filter("xz --format=lzma", sections);
  // xz marks the uncompressed size in the stream's header as unknown; the true one goes over it,
  // at offset 5.
  StoreNumber(MutableByteSpan{stream}.subspan(5, 8), sections.size());
  return Section(SectionType::kCompression, ByteWriter{}.U32(sections.size()).U8(2).Bytes(stream).Take());
}

Bytes JoinSections(const std::vector<Bytes>& sections) {
  Bytes joined;
  for (const Bytes& section : sections) Append(joined, section, 4, 0);
  return joined;
}

Bytes FirmwareFile(const Guid& name, FvFileType type, const Bytes& sections) {
  constexpr uint32_t kValid = 0xF8;
  // The header is 16 + 2 + 1 + 1 + 4 = 24 bytes, which the size includes; 100 bytes of sections
  // make the last word 0xF800007C.
  return ByteWriter{}
      .Write(name)
      .U16(0)
      .Write(type)
      .U8(0)
      .U32((24 + sections.size()) | kValid << 24)
      .Bytes(sections)
      .Take();
}

Bytes FirmwareVolume(const std::vector<Bytes>& files) {
  Bytes volume = ByteWriter{}.Zeros(40).Ascii("_FVH").U32(0).U16(72).Zeros(22).Take();
  for (const Bytes& file : files) Append(volume, file, 8, kErased);
  Append(volume, {}, kBlock, kErased);
  // The length counts the padding, so it can be filled in only now; one small file makes 0x1000.
  StoreNumber(MutableByteSpan{volume}.subspan(32, 8), volume.size());
  return volume;
}

Bytes VolumeWithFlashDriver() {
  const Bytes driver =
      FirmwareFile(kFlashDriverFile, FvFileType::kDriver, LzmaSection(Section(SectionType::kPe32, FlashDriverCode())));
  return FirmwareVolume({FirmwareFile(Guid{1}, FvFileType::kFirmwareVolumeImage,
                                      Section(SectionType::kFirmwareVolumeImage, FirmwareVolume({driver})))});
}

Bytes FlashImage(const ImageDescription& description) {
  Bytes volumes = description.volumes;
  for (size_t i = 0; i < description.filling; ++i) volumes.push_back(static_cast<uint8_t>(i / 251));

  board::ImageLabel label{.imageSize = static_cast<uint32_t>(kBlock + volumes.size()),
                          .volumesCrc32 = static_cast<uint32_t>(crc32(0, volumes.data(), volumes.size()))};
  std::string_view{"ZORV ROM"}.copy(label.magic, sizeof label.magic);
  description.model.copy(label.model, sizeof label.model);
  description.version.copy(label.versionMajor, 2);
  // "4802" is split into "48" and "02"; a version of fewer than two characters would throw here.
  description.version.copy(label.versionMinor, 2, 2);
  description.date.copy(label.date, sizeof label.date);

  Bytes image = ToBytes(BytesOf(label));
  Append(image, volumes, kBlock, kErased);
  SignFlashImage(image, description.signer);
  return image;
}

void SignFlashImage(MutableByteSpan image, Signer signer) {
  constexpr size_t kEnd = board::kImageSignatureOffset + board::kImageSignatureSize;
  if (signer == Signer::kNobody || image.size() <= kBlock) return;
  // The two pieces leave out the signature's own field, so what it held before has no effect on
  // the result.
  const Bytes signature = KeyOf(signer).Sign({image.first(board::kImageSignatureOffset), image.subspan(kEnd)});
  ASSERT(signature.size() == board::kImageSignatureSize);
  std::ranges::copy(signature, image.begin() + board::kImageSignatureOffset);
}

// `signer` is that of the update file and has nothing to do with the signature inside `image`, so
// a test can combine a good one with a bad one.
Bytes UpdateFile(const Bytes& image, Signer signer) {
  const std::string tool = "'" CAPSULE_TOOL "' /dev/stdin /dev/stdout";
  switch (signer) {
    case Signer::kBuildKey:
      return Filter(tool + " --key '" SIGNING_KEY "'", image);
    case Signer::kStranger:
      return Filter("key=$(mktemp); trap 'rm $key' EXIT; openssl genrsa -out $key 2048; " + tool + " --key $key",
                    image);
    case Signer::kNobody:
      return Filter(tool, image);
  }
}

void EnableFlashing() {
  sim::The<sim::FlashChip>();
  sim::The<sim::Decompressor>();
  sim::The<sim::Images>().AddLoader([](const DevicePath&, ByteSpan source) -> Result<sim::Images::Entry> {
    if (!SameBytes(source, FlashDriverCode())) return Status::kNotFound;
    return [](Handle image) {
      HandleProtocol<efi::LoadedImageProtocol>(image)->codeType = efi::MemoryType::kBootServicesCode;
      return board::StartFlashDriver();
    };
  });
}

}  // namespace zorv::test
