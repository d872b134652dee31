#include "update/image/capsule.h"

#include "base/byte_reader.h"
#include "base/capsule_signature.h"
#include "base/firmware.h"
#include "base/variables.h"
#include "uefi/hob.h"

namespace zorv::update {
namespace {

using efi::FirmwareCapsuleHeader;

constexpr VariableName kWrapperGuidVariable{u"FwUpdCapGuid", "8E99C26B-2C18-44CE-9F89-1D934857CEA2"_guid};
constexpr Guid kDefaultWrapperGuid = "E950731D-F50A-5AA9-8B90-271501B95E10"_guid;

Result<ByteSpan> Unwrap(ByteSpan data, const Guid& wrapper) {
  ByteReader in{data};
  if (TRY(in.Read<Guid>()) == wrapper) data = Clip(data, TRY(in.U32()));
  const auto header = TRY(ReadAt<FirmwareCapsuleHeader>(data));
  if (header.guid != FirmwareCapsuleHeader::kGuid || header.totalSize < sizeof header) return Status::kNotFound;
  return ByteReader{data}.Bytes(header.totalSize);
}

}  // namespace

ByteSpan SkipCapsuleHeader(ByteSpan file) {
  const auto header = ReadCapsuleHeader(file);
  return header ? Clip(file, header->imageOffset) : file;
}

std::optional<ByteSpan> FindUpdateCapsule() {
  const Guid wrapper = GetVariableAs<Guid>(kWrapperGuidVariable).valueOr(kDefaultWrapperGuid);
  for (const efi::CapsuleHob* hob = NextCapsuleHob(FirstHob()); hob; hob = NextCapsuleHob(&hob->header)) {
    const Result<ByteSpan> capsule = Unwrap({reinterpret_cast<const uint8_t*>(hob->base), hob->length}, wrapper);
    if (capsule) return *capsule;
  }
  return {};
}

}  // namespace zorv::update
