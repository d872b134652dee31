// The members of the setup services protocol that show a page of the graphical setup.
#pragma once

#include "uefi/board/setup_services.h"

namespace zorv::driver {

// The protocol outlives a setup run; outside one, these members show nothing.
void ConnectGraphicalServices(efi::SetupServicesProtocol& services);

}  // namespace zorv::driver
