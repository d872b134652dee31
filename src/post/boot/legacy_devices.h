// The name under which a device of the BBS table appears in menus.
#pragma once

#include "post/boot/bbs_table.h"
#include "post/boot/load_option.h"

namespace zorv::post {

// The legacy BIOS's description, or else one made from the device's path and type; then the size of its disk.
// `index` must lie inside the table.
LegacyDeviceEntry DescribeLegacyDevice(const BbsTable& table, uint16_t index);

}  // namespace zorv::post
