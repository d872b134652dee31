// Makes the setup data blob from the package list of the board's main form set: setup_data PACKAGE_LIST OUTPUT.

#include <cstdio>
#include <fstream>

#include "base/byte_reader.h"
#include "base/text.h"
#include "board/forms/variable_table.h"
#include "engine/forms/setup_data_format.h"
#include "sim/hii/firmware_volume.h"
#include "uefi/hii_packages.h"

namespace zorv {
namespace {

// The extension in which the form compiler passes a question's access class; the class is its one byte of data.
constexpr Guid kAccessClassGuid = "5E0C7A1D-93B4-4F62-8D17-C2A94B60E3F8"_guid;

void ReadAccessClass(engine::StaticControl& control, ByteSpan package) {
  if (control.questionOffset == 0) return;
  for (const engine::Opcode nested : engine::Opcode{package.subspan(control.questionOffset)}.Scope()) {
    if (nested.Is(efi::IfrOp::kGuid) && nested.GuidAt(engine::field::kOperand) == kAccessClassGuid) {
      control.record.access = engine::AccessClass{nested.U8(engine::field::kExtendedCode)};
    }
  }
}

// The setup data keeps a name only as long as its field, and a shorter one would name another variable.
Status CheckNamesFit(const char* path, const engine::SetupData& data) {
  constexpr size_t kKept = std::tuple_size_v<engine::blob::Name>;
  Status status = Status::kSuccess;
  for (const engine::VariableRecord& variable : data.variables) {
    if (variable.name.size() <= kKept) continue;
    std::fprintf(stderr, "%s: error: the name of variable \"%s\" is longer than the %zu characters of the setup data\n",
                 path, Narrow(variable.name).c_str(), kKept);
    status = Status::kBadBufferSize;
  }
  return status;
}

Result<std::vector<uint8_t>> MakeBlob(const char* path, ByteSpan packageList) {
  const ByteSpan packages = Clip(packageList, sizeof(efi::HiiPackageListHeader));
  const ByteSpan forms = Clip(packages, 0, TRY(ReadAt<efi::HiiPackageHeader>(packages)).length());
  engine::SetupData data = TRY(engine::BuildSetupData(board::SetupDataSeed(), {&forms, 1}));
  TRY(CheckNamesFit(path, data));
  for (engine::StaticPage& page : std::span{data.pages}.subspan(1)) {
    for (engine::StaticControl& control : page.controls) ReadAccessClass(control, forms);
  }
  return engine::WriteSetupData(data);
}

}  // namespace
}  // namespace zorv

int main(int count, char** arguments) {
  if (count != 3) {
    std::fprintf(stderr, "usage: %s PACKAGE_LIST OUTPUT\n", arguments[0]);
    return 2;
  }
  const auto blob = zorv::MakeBlob(arguments[1], zorv::sim::ReadBuiltFile(arguments[1]));
  if (!blob) {
    std::fprintf(stderr, "%s: error: the engine cannot build this form set into the setup data\n", arguments[1]);
    return 1;
  }
  std::ofstream output{arguments[2], std::ios::binary};
  output.write(reinterpret_cast<const char*>(blob->data()), static_cast<std::streamsize>(blob->size()));
  return output.flush() ? 0 : 1;
}
