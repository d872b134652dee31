/*
 * Encodes load options in their binary form and puts them straight into the simulated variable
 * store; orders are read back through the firmware's own parser.
 */
#include "tests/support/post/load_options.h"

#include "post/boot/boot_options.h"
#include "sim/core/variable_store.h"
#include "sim/machine.h"

namespace zorv::test {

std::vector<uint8_t> LoadOption::Encode() const {
  ByteWriter out;
  // The path's size comes before the description, so a reader can tell where the path ends and the
  // optional data starts.
  out.U32(attributes).U16(static_cast<uint16_t>(path.bytes().size())).Utf16z(description);
  return out.Bytes(path.bytes()).Bytes(optionalData).Take();
}

void PutGlobal(const Text& name, ByteSpan value) {
  sim::The<sim::VariableStore>().Put({name.c_str(), efi::kGlobalVariableGuid}, value);
}

void PutOrder(const Text& name, const std::vector<uint16_t>& order) { PutGlobal(name, ElementBytes(order)); }

std::vector<uint16_t> OrderIn(TextView name) { return post::ParseOrder(sim::The<sim::VariableStore>().ValueOf(name)); }

DevicePath BbsPath(efi::BbsDeviceType type) {
  return DevicePath{}.Append({efi::NodeKind::kBbs, ByteWriter{}.Write(type).U16(0).U8(0).bytes()});
}

}  // namespace zorv::test
