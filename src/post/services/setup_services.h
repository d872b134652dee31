// Our instance of the setup services protocol.
#pragma once

#include "base/variables.h"
#include "uefi/board/setup_services.h"

namespace zorv::post {

// The two graphical members show nothing until the driver's entry has put in those of the graphical setup.
efi::SetupServicesProtocol& SetupServices();

// Tells other modules at every setup run that the services are ready.
Status InstallSetupServicesProtocol();

// The edit value itself, good until that variable is next written. Empty when the engine has none of that name.
MutableByteSpan FindEditVariable(const VariableName& variable);

}  // namespace zorv::post
