// A form set written in the test, in the language of docs/forms.md, with a driver that records what it is asked:
//
//   FormDriver driver{R"(
//     store Data buffer size=2
//     form 1 "Page"
//       numeric "Level" Data[0] width=2 id=5 interactive
//   )"};
#pragma once

#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "base/device_path.h"
#include "base/text.h"
#include "uefi/hii_config_access.h"

namespace zorv::test {

// The GUID of a form set, and of its stores, that names none.
inline constexpr Guid kTestFormSetGuid = "7E57F0A5-0000-4000-8000-000000000001"_guid;

// The package list of a form set, in English. A mistake in the source ends the test with the compiler's message.
std::vector<uint8_t> CompileForms(std::string_view source);
// The first package of such a list, from its header on.
std::vector<uint8_t> FormsPackageOf(ByteSpan packageList);

class FormDriver : private efi::HiiConfigAccessProtocol {
 public:
  struct Call {
    efi::BrowserAction action;
    efi::QuestionId question;
    efi::IfrType type;
    uint64_t value;  // As wide as its type; the first 8 bytes of a buffer.
    Text text;       // What a value of type kString held during the call.
  };

  // Publishes the form set, until Remove or the end of the driver's life.
  explicit FormDriver(std::string_view source) : FormDriver(CompileForms(source)) {}
  explicit FormDriver(const std::vector<uint8_t>& packageList);
  FormDriver(const FormDriver&) = delete;
  ~FormDriver() { Remove(); }

  // Replaces forms and strings, as UpdatePackageList does.
  void Update(std::string_view source) { Update(CompileForms(source)); }
  void Update(const std::vector<uint8_t>& packageList);
  void Remove();

  efi::HiiHandle handle() const { return handle_; }
  Handle driverHandle() const { return driver_; }
  const DevicePath& path() const { return path_; }
  std::vector<efi::BrowserAction> ActionsOn(efi::QuestionId question) const;

  // The buffer stores by name, zero-filled as far as they are asked for, and the digits of each name/value entry.
  std::map<Text, std::vector<uint8_t>> buffers;
  std::map<Text, Text> nameValues;

  std::vector<Text> requests;  // Given to ExtractConfig.
  std::vector<Text> routed;    // Given to RouteConfig.
  std::vector<Call> calls;

  // Without it, a callback succeeds but leaves defaults to the browser.
  std::function<Status(const Call&, efi::IfrTypeValue&, efi::BrowserActionRequest&)> onCallback;
  // Asked first: an error is returned in place of the answer.
  std::function<Status()> onExtract, onRoute;

 private:
  static Status EFIAPI Extract(HiiConfigAccessProtocol*, const char16_t*, const char16_t**, char16_t**);
  static Status EFIAPI Route(HiiConfigAccessProtocol*, const char16_t*, const char16_t**);
  static Status EFIAPI Answer(HiiConfigAccessProtocol*, efi::BrowserAction, efi::QuestionId, efi::IfrType,
                              efi::IfrTypeValue*, efi::BrowserActionRequest*);
  std::vector<uint8_t>& BufferFor(TextView configuration);

  DevicePath path_;
  Handle driver_ = nullptr;
  efi::HiiHandle handle_ = nullptr;
};

}  // namespace zorv::test
