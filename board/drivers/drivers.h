// The drivers that a real board would bring along. They run on both machines, before Setup.efi is entered.
#pragma once

namespace zorv::board {

// Starts every driver of the board. One that fails is reported and does not stop the others.
void StartDrivers();

}  // namespace zorv::board
