// Gives the pages of a freshly parsed form set their numbers, and links them to each other and to the main page.
#pragma once

#include <span>

#include "base/result.h"
#include "engine/forms/database.h"

namespace zorv::engine {

// Enters the pages into the table and sets their parents and their submenus' destinations. A page takes the number of
// a replaceable one with the same form and as many controls; any other is appended.
Status PlacePages(SetupDatabase& database, std::span<const PagePtr> pages);

// The main page leads to every form set and to the board's tabs. It is the text front end's menu.
void AddMainPageEntry(SetupDatabase& database, efi::HiiHandle handle, PageNumber destination, efi::StringId prompt,
                      efi::StringId help);
void RemoveMainPageEntries(SetupDatabase& database, efi::HiiHandle handle);

}  // namespace zorv::engine
