// String ids for names that are only known at run time.
#pragma once

#include "base/text.h"
#include "engine/ids.h"
#include "uefi/types.h"

namespace zorv::post {

// The id of that text in a package list, in every language. The HII database never takes an id back, so a text that
// is asked for again gets the id it had. Items of one list pass their places, because two drives may have one name
// and a menu may tell its items apart by their ids.
efi::StringId InternText(efi::HiiHandle handle, TextView text, size_t place = 0);

// The id of the name at one place of a list, which the slot of its order or question stands for. A place keeps its id
// when its name changes: the new name is set under it in every language.
efi::StringId PlaceName(efi::HiiHandle handle, engine::VariableIndex list, size_t place, TextView name);

}  // namespace zorv::post
