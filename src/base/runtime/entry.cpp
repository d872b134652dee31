// What the firmware calls when it starts one of our images.
#include <span>

#include "base/firmware.h"
#include "base/image_main.h"

using Constructor = void (*)();

// Set by image.ld.
extern "C" const Constructor zorvConstructorsBegin[], zorvConstructorsEnd[];

extern "C" zorv::Status EFIAPI ImageEntry(zorv::Handle image, zorv::efi::SystemTable* system) {
  zorv::AttachFirmware(image, system);
  for (const Constructor construct : std::span{zorvConstructorsBegin, zorvConstructorsEnd}) construct();
  return zorv::ImageMain();
}
