// The Random Number Generator protocol, from the host's source of randomness.
#pragma once

namespace zorv::sim {

void InstallRandomNumbers();

}  // namespace zorv::sim
