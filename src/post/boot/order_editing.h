// What the user's choices in setup do to the edit copies of the boot, driver and legacy orders.
#pragma once

#include "post/boot/load_option.h"

namespace zorv::post {

// The whole new edit value when `entry` is chosen for the place at a byte offset. Choosing an option that stands
// elsewhere swaps the two; choosing the disabled marker closes the gap. Front ends reach these through WriteEditValue.
Result<Buffer> ReorderBootOrderOnChange(size_t offset, uint16_t entry);
Result<Buffer> ReorderDriverOrderOnChange(size_t offset, uint16_t entry);
Result<Buffer> ReorderLegacyDevOrderOnChange(size_t offset, uint16_t entry);

// The n-th legacy option that setup shows, or null.
BootOptionRecord* FindLegacyBootOption(size_t n);
// Makes that the option whose devices the priority questions show, and gives the form their count.
void SelectLegacyBootOption(size_t n);
BootOptionRecord* CurrentLegacyGroup();

enum class Neighbour { kPrevious, kNext };

// The enabled entry beside the one at a byte offset of "LegacyDevOrder", or that entry itself when there is none.
std::optional<uint16_t> GetNeighbourLegacyOrderEntry(size_t offset, Neighbour neighbour);

// Take the option out of its list and order and say so in a box. Its variable goes at the next save. A legacy option
// cannot be deleted: kUnsupported.
Status DeleteBootOption(uint16_t number);
Status DeleteDriverOption(uint16_t number);

}  // namespace zorv::post
