// The board's own handling of the date, time and numeric controls.
#pragma once

namespace zorv::textui {

// A function of the setup start hook. From then on, in every such control, dates and numbers are neither drawn nor
// typed, though plus and minus still step a date, and the mouse selects anywhere on a date's or a time's row.
void InstallDateTimeEditHooks();

}  // namespace zorv::textui
