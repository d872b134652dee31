#include "post/console.h"

#include "base/firmware.h"
#include "uefi/text_input.h"
#include "uefi/text_output.h"

namespace zorv::post {

TextModeSize QueryTextMode() {
  efi::SimpleTextOutputProtocol* console = System().conOut;
  size_t columns = 0;
  size_t rows = 0;
  if (!console || IsError(console->QueryMode(console, console->mode->mode, &columns, &rows))) return {};
  return {static_cast<int>(columns), static_cast<int>(rows)};
}

void ResetConsoleInput() {
  if (efi::SimpleTextInputProtocol* input = System().conIn) IgnoreError(input->Reset(input, false));
}

}  // namespace zorv::post
