#include "board/drivers/setup/profiles.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/cpu.h"
#include "base/protocols.h"
#include "base/singleton.h"
#include "board/drivers/fans/fans.h"
#include "board/drivers/setup/store_limits.h"
#include "board/setup_form.h"
#include "settings/product.h"

namespace zorv::board {
namespace {

using efi::ProfileResult;

// A file is this header, the values of these stores in turn, and the CRC-32 of all before it.
constexpr const FormStore* kProfileStores[] = {&setup_form::kSetupStore, &setup_form::kTuningStore,
                                               &setup_form::kFansStore};

struct ProfileHeader {
  std::array<char, 4> signature{'Z', 'C', 'M', 'O'};
  std::array<char, 32> model{};
  uint32_t processorFamily = 0;
};
static_assert(sizeof(ProfileHeader) == 40);

// The bytes of the last save, which setup only borrows.
struct LentProfile {
  std::vector<uint8_t> bytes;
};

ProfileHeader HeaderOfThisMachine() {
  constexpr uint32_t kSignatureLeaf = 1, kFamilyBits = 0x0FF00F00;
  ProfileHeader header{.processorFamily = cpu::Cpuid(kSignatureLeaf).eax & kFamilyBits};
  CopyBytes(MutableBytesOf(header.model), ElementBytes(std::string_view{settings::kModel}));
  return header;
}

uint32_t Checksum(ByteSpan bytes) {
  uint32_t crc = 0;
  IgnoreError(Boot().CalculateCrc32(bytes.data(), bytes.size(), &crc));
  return crc;
}

Result<std::vector<ProfileValue>> EditValues() {
  auto* setup = LocateProtocol<efi::SetupServicesProtocol>();
  if (!setup) return Status::kNotFound;
  std::vector<ProfileValue> values;
  for (const FormStore* store : kProfileStores) {
    const VariableName& variable = store->variable;
    void* data = nullptr;
    size_t size = 0;
    TRY(setup->FindVariableByNameGuid(variable.name, &variable.vendor, &data, &size));
    // The fan curves are held to W-Fan's rules, which no question of the forms states.
    values.push_back({{static_cast<uint8_t*>(data), size},
                      store->questions,
                      store == &setup_form::kFansStore ? KeepsFanCurveRules : nullptr});
  }
  return values;
}

ProfileResult EFIAPI TransferProfile(efi::ProfileOperation operation, uint64_t* size, void** data) {
  const Result<std::vector<ProfileValue>> values = EditValues();
  if (!values) return ProfileResult::kFailed;
  if (operation == efi::ProfileOperation::kLoad) return ApplyProfile({static_cast<uint8_t*>(*data), *size}, *values);
  std::vector<uint8_t>& lent = Singleton<LentProfile>().bytes = MakeProfile(*values);
  *size = lent.size();
  *data = lent.data();
  return ProfileResult::kDone;
}

}  // namespace

std::vector<uint8_t> MakeProfile(std::span<const ProfileValue> values) {
  ByteWriter file;
  file.Write(HeaderOfThisMachine());
  for (const ProfileValue& value : values) file.Bytes(value.value);
  file.U32(Checksum(file.bytes()));
  return file.Take();
}

ProfileResult ApplyProfile(ByteSpan file, std::span<const ProfileValue> values) {
  if (file.size() < sizeof(ProfileHeader) + sizeof(uint32_t)) return ProfileResult::kDamaged;
  const ByteSpan checked = file.first(file.size() - sizeof(uint32_t));
  const ProfileHeader header = *ReadAt<ProfileHeader>(file), ours = HeaderOfThisMachine();
  if (header.signature != ours.signature || *ReadAt<uint32_t>(file, checked.size()) != Checksum(checked)) {
    return ProfileResult::kDamaged;
  }
  // Another size means a firmware that lays its settings out otherwise.
  if (header.model != ours.model || file.size() != MakeProfile(values).size()) return ProfileResult::kOtherPlatform;
  if (header.processorFamily != ours.processorFamily) return ProfileResult::kOtherProcessor;

  ByteSpan rest = checked.subspan(sizeof header);
  std::vector<ByteSpan> proposed;
  for (const ProfileValue& value : values) {
    proposed.push_back(rest.first(value.value.size()));
    if (!FitsQuestions(value.questions, value.value, proposed.back())) return ProfileResult::kFailed;
    if (value.keepsRules && !value.keepsRules(proposed.back())) return ProfileResult::kFailed;
    rest = rest.subspan(value.value.size());
  }
  for (size_t i = 0; i < values.size(); ++i) CopyBytes(values[i].value, proposed[i]);
  return ProfileResult::kDone;
}

Status RunProfileTool() {
  auto* setup = LocateProtocol<efi::SetupServicesProtocol>();
  return setup ? setup->RunProfileScreen(TransferProfile) : Status::kNotFound;
}

}  // namespace zorv::board
