// Flash.efi: the flash driver as an update finds it inside a firmware image.
#include "base/image_main.h"
#include "board/drivers/flash/flash_driver.h"

namespace zorv {

Status ImageMain() { return board::StartFlashDriver(); }

}  // namespace zorv
