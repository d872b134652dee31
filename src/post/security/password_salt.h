// The salt of the stored passwords: random, and new for each stored password, so that equal passwords look different
// and no table made in advance serves them.
#pragma once

#include <array>
#include <optional>

#include "base/bytes.h"

namespace zorv::post {

using PasswordSalt = std::array<uint8_t, 16>;

PasswordSalt NewPasswordSalt();
// The board's salt of passwords stored before each one carried its own. None on a board that never had one.
std::optional<PasswordSalt> StoredPasswordSalt();

}  // namespace zorv::post
