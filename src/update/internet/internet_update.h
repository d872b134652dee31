// The firmware update from the internet: the choice of a connection, the check for a newer release, and its download.
#pragma once

#include "update/internet/network_stack.h"

namespace zorv::update {

// Opens its first panel over the updater's page, or goes straight to the check when a connection is still open.
void StartInternetUpdate();

bool InternetOnline();

}  // namespace zorv::update
