// What the text-mode setup needs of the layers above it: boot options, drive passwords and the setup's hot keys.
#pragma once

#include <optional>
#include <vector>

#include "engine/forms/records.h"
#include "uefi/board/post_screen.h"

namespace zorv::textui {

struct HotKey {
  efi::MessageBoxHotKey key;
  // May be null: the key is taken all the same.
  void (*handler)();
};

class SetupHost {
 public:
  virtual ~SetupHost() = default;

  // The pages that the board wants as tabs, in its order. Without such a list every top-level page is one.
  virtual std::optional<std::vector<engine::PageNumber>> PromotedPages() = 0;
  // Does what choosing the control means when it is a special one. That may give it a new destination. Returns
  // whether setup is to end.
  virtual bool RunSpecialControlAction(engine::ControlRecord& control) = 0;

  // What stands for a disabled entry in the edit value of the boot or the driver order.
  virtual uint16_t DisabledMarker(engine::VariableIndex order) = 0;
  virtual std::optional<uint16_t> GetNeighbourLegacyOrderEntry(size_t offset, bool previous) = 0;

  // All for the drive whose page is shown. The question tells its user password from its master password.
  virtual bool HasHddPassword(const engine::ControlRecord& question) = 0;
  virtual Status VerifyHddPassword(const engine::ControlRecord& question, TextView password) = 0;
  virtual Status SetHddPassword(const engine::ControlRecord& question, TextView password) = 0;
  virtual void RefreshHddSecurityVariable() = 0;
};

}  // namespace zorv::textui
