// A question with REFRESH_ID is read again whenever its driver signals that event group.
#pragma once

#include "uefi/types.h"

namespace zorv::engine {

void RegisterRefreshEvents(efi::HiiHandle handle);
void CloseRefreshEvents(efi::HiiHandle handle);
void CloseAllRefreshEvents();

}  // namespace zorv::engine
