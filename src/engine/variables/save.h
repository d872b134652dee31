// Keeping or undoing the user's edits.
#pragma once

#include "base/result.h"
#include "engine/ids.h"
#include "uefi/types.h"

namespace zorv::engine {

struct Confirmation;

// Named events for other firmware modules.
inline constexpr Guid kSaveBeginsEvent = "F7AE935C-E0CF-42C6-A634-E92D73AEB107"_guid;
inline constexpr Guid kSaveEndedEvent = "D84BEFF0-159A-4B60-9AB9-AC5C474BD3B1"_guid;
inline constexpr Guid kOrderChangedEvent = "1B6BC809-C986-4937-934F-1EA58622FE50"_guid;
inline constexpr Guid kDiscardedEvent = "AD138458-C1BF-4D2A-A806-6DFDA004024F"_guid;
inline constexpr Guid kDefaultsLoadedEvent = "855FBEB3-0535-4A69-9B6C-2A90E5739707"_guid;

// Edits the store from which the board learns that its next start follows a change of settings.
void WriteResetFlag(bool settingsChanged);

// Writes every variable to its store. False when the user declined, a form forbids it or a write failed; in the last
// two cases the user has been shown why.
bool SaveChanges(const Confirmation* confirmation = nullptr);
// Tells the user that a write failed.
void ReportFailedSave();
// Asks on the text console, saves, and marks setup for leaving with a reset.
bool SaveAndReset();

// Goes back to the stored values. `confirm` asks on the text console first; kAborted when the user declines.
Status DiscardChanges(bool confirm = false);
// Asks on the text console, then discards.
bool DiscardAndExit();

// The same for the questions of one page and of the pages it leads to. Both go on after a failure and return the first.
Status SavePage(PageNumber number);
Status DiscardPage(PageNumber number);

}  // namespace zorv::engine
