// The base of a board driver with a form set: publishes the forms, and keeps their buffer stores in UEFI variables.
#pragma once

#include <span>

#include "base/device_path.h"
#include "board/forms/store.h"
#include "uefi/hii_config_access.h"

namespace zorv::board {

class FormSetDriver : private efi::HiiConfigAccessProtocol {
 public:
  explicit FormSetDriver(std::span<const FormStore> bufferStores);
  FormSetDriver(const FormSetDriver&) = delete;
  virtual ~FormSetDriver() = default;

  // The driver must then live for the rest of the boot.
  Status Publish(const Guid& formSet, ByteSpan packageList);

 protected:
  // Called for interactive questions. Defaults are left to the browser.
  virtual Status OnCallback(efi::BrowserAction action, efi::QuestionId question, const efi::IfrTypeValue& value) = 0;

  // In every language.
  void SetText(efi::StringId id, const Text& text) const;

 private:
  Result<FormStore> FindStore(const char16_t* configuration, const char16_t** progress) const;
  Status Extract(const char16_t* request, const char16_t** progress, char16_t** results) const;
  Status Route(const char16_t* configuration, const char16_t** progress) const;

  std::span<const FormStore> bufferStores_;
  DevicePath path_;
  efi::HiiHandle handle_ = nullptr;
};

}  // namespace zorv::board
