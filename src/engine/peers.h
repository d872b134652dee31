// What the engine asks of the layers above it. The driver's entry puts one of each into State(); a class that is not
// overridden stands for a system without that layer.
#pragma once

#include <optional>

#include "base/bytes.h"
#include "base/memory.h"
#include "base/result.h"
#include "engine/forms/records.h"
#include "engine/ids.h"
#include "uefi/types.h"

namespace zorv::engine {

struct PageRecord;

// A yes/no question made of the engine's own strings.
struct Confirmation {
  efi::StringId title;
  efi::StringId question;
};

// The boot, driver and legacy orders, whose edited form differs from the stored one: it holds a marker in the place of
// each disabled entry. `order` is slot::kBootOrder, kDriverOrder or kLegacyDevOrder.
class BootOrders {
 public:
  virtual ~BootOrders() = default;

  // Turns a stored value into its edited form.
  virtual void MarkDisabledEntries(VariableIndex order, MutableByteSpan value) = 0;
  // The whole edit value that results from choosing `entry` at a byte offset.
  virtual Result<Buffer> ReorderOnChange(VariableIndex order, size_t offset, uint16_t entry) = 0;
  // Stores the edit value, with the option attributes and deletions that follow from it.
  virtual Status Save(VariableIndex order) = 0;
  // Takes back the deletions that were not saved.
  virtual void RestoreDeletedOptions() = 0;

  // The default legacy order with its groups arranged like those of the stored one, or like the boot order.
  virtual Result<Buffer> OrderDefaultLegacyDevOrder(ByteSpan defaults) = 0;
  // Sorted only on success; a warning leaves `sorted` as it was.
  virtual Status SortLegacyDevOrderByBootOrder(ByteSpan defaults, Buffer& sorted) = 0;
  // The device count of the legacy group whose priorities setup shows, when there is one.
  virtual std::optional<uint16_t> CurrentLegacyDeviceCount() = 0;
  // What a question of slot::kDeleteBootOption or kDeleteDriverOption offers besides its form's own options: every
  // option of its list that can be deleted now, by number, named in the question's package list.
  virtual std::vector<Option> DeletableOptions(const ControlRecord& question) = 0;
};

// The graphical setup.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // A driver's callback asks for these.
  virtual void ConfirmResetWithoutSaving() {}
  virtual void ConfirmSaveAndExit() {}
  virtual void ConfirmExitWithoutSaving() {}
  virtual void GoToParentPage() {}

  // The page's form set is being removed; the page still has its handle.
  virtual void HideTabPage(const PageRecord&) {}
  // A form set was parsed again: some page numbers now stand for new records.
  virtual void RebindNodesToPages() {}
  // A page arrived during the run.
  virtual void BuildTabPage(PageNumber) {}
  // The page shown was removed: show the one that replaced it or, without one, the default page.
  virtual void ShowPageAgain(std::optional<PageNumber>) {}
  // A driver refreshed a question of the page shown.
  virtual void RequestRepaint() {}
};

// The text console's message box and setup application.
class TextFrontEnd {
 public:
  virtual ~TextFrontEnd() = default;

  virtual bool Confirm(const Confirmation&) { return false; }
  virtual bool HasApplication() const { return false; }
  // The engine's tables are about to go. An application that is still on the stack (`nested`) must only be stopped.
  virtual void EndApplication(bool /*nested*/) {}
};

FrontEnd& GetFrontEnd();
TextFrontEnd& GetTextFrontEnd();

}  // namespace zorv::engine
