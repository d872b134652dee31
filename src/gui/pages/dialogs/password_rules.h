// What the password dialog may do with what was typed into it.
#pragma once

#include "base/result.h"
#include "base/secret.h"
#include "engine/forms/records.h"

namespace zorv::gui {

struct PasswordEntry {
  Secret current, wanted, repeated;
};

enum class PasswordResult { kStored, kClearRequested, kInvalid, kWrongCurrent };

bool IsPasswordSet(const engine::ControlRecord& question);

// Stores the new password when all is in order.
PasswordResult ValidatePasswordDialog(const engine::ControlRecord& question, PasswordEntry entry);

// An empty password clears it.
Status StorePassword(const engine::ControlRecord& question, TextView password);

}  // namespace zorv::gui
