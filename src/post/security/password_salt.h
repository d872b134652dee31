// The salt of the stored passwords: random, and each board's own, so that equal passwords on two boards look different
// and no table made in advance serves them. It is kept beside the passwords, where only firmware can read it.
#pragma once

#include <array>
#include <optional>

#include "base/bytes.h"

namespace zorv::post {

using PasswordSalt = std::array<uint8_t, 16>;

// None until a password is first put in its stored form, to be stored or to be checked.
std::optional<PasswordSalt> StoredPasswordSalt();
// The stored one, or a new one that is stored now. None when it cannot be kept: a salt that the next start would not
// find would lock the board.
std::optional<PasswordSalt> BoardPasswordSalt();

}  // namespace zorv::post
