#include "engine/questions/callbacks.h"

#include <algorithm>

#include "base/protocols.h"
#include "base/secret.h"
#include "base/singleton.h"
#include "engine/form_browser.h"
#include "engine/forms/database.h"
#include "engine/hii/strings.h"
#include "engine/questions/questions.h"
#include "engine/questions/scratch_string.h"
#include "engine/state.h"
#include "uefi/hii_config_routing.h"
#include "uefi/hii_database.h"

namespace zorv::engine {
namespace {

using enum efi::IfrOp;
using efi::BrowserAction;

struct SavedValues {
  SecretBytes oldValue;
  std::optional<Secret> newPassword;
};

SavedValues& Saved() { return Singleton<SavedValues>(); }

Result<efi::BrowserActionRequest> CallDriver(efi::HiiHandle handle, BrowserAction action, efi::QuestionId id,
                                             efi::IfrType type, efi::IfrTypeValue* value) {
  TRY(LocateHiiProtocols());
  Handle driver = nullptr;
  TRY(State().hiiDatabase->GetPackageListHandle(State().hiiDatabase, handle, &driver));
  auto* access = driver ? HandleProtocol<efi::HiiConfigAccessProtocol>(driver) : nullptr;
  if (!access || !access->Callback) return Status::kUnsupported;

  const ScopedValue inHiiCall{State().inHiiCall, true};
  const ScopedValue inCallback{State().driverCallbackActive, true};
  efi::BrowserActionRequest request = efi::BrowserActionRequest::kNone;
  TRY(access->Callback(access, action, id, type, value, &request));
  return request;
}

Status CallConfigAccessCallback(const ControlRecord& control, BrowserAction action, efi::IfrType type,
                                efi::IfrTypeValue* value) {
  const efi::BrowserActionRequest request = TRY([&] {
    const HiiCallScope scope{control.handle, control.variable};
    return CallDriver(control.handle, action, control.questionId, type, value);
  }());
  ApplyBrowserActionRequest(request);
  return Status::kSuccess;
}

efi::IfrType ArgumentType(Opcode question) {
  switch (question.code()) {
    case kOneOf:
    case kNumeric:
      return static_cast<efi::IfrType>(question.U8(field::kKindFlags) & efi::kIfrNumericSizeMask);
    case kCheckbox:
      return efi::IfrType::kBoolean;
    case kPassword:
    case kString:
      return efi::IfrType::kString;
    case kDate:
      return efi::IfrType::kDate;
    case kTime:
      return efi::IfrType::kTime;
    case kOrderedList:
      return efi::IfrType::kBuffer;
    case kRef:
      return efi::IfrType::kRef;
    default:
      return efi::IfrType::kOther;
  }
}

Secret TakeSecret(Text text) {
  Secret secret{text};
  Wipe({reinterpret_cast<uint8_t*>(text.data()), text.size() * sizeof(char16_t)});
  return secret;
}

// A variable of another size holds no passwords and would be ignored at the next start. So one that is set makes it
// whole, with no other password than this one.
Status MakePasswordVariableWhole() {
  const ByteSpan edited = EditCache()[slot::kPasswords];
  if (edited.size() == kPasswordVariableSize) return Status::kSuccess;
  Buffer whole = TRY(Buffer::Allocate(kPasswordVariableSize));
  CopyBytes(Clip(whole.span(), kStoredPasswordsSize), Clip(edited, kStoredPasswordsSize));
  EditCache().Set(slot::kPasswords, std::move(whole));
  return Status::kSuccess;
}

Status WriteTypedText(const ControlRecord& control, TextView text) {
  // A drive keeps its own password. The edit cache, which other drivers can read, holds no form of it.
  if (control.question.Is(kPassword) && control.variable == slot::kHddSecurity) return Status::kSuccess;
  if (!control.question.Is(kPassword) || !IsPasswordControl(control)) return WriteQuestionText(control, text);
  if (control.variable == slot::kPasswords) TRY(MakePasswordVariableWhole());
  return WriteQuestionValue(control, TRY(EncodePasswordCopy(text, GetQuestionStorageWidth(control))));
}

// One value on its way to the driver and back.
class Offer {
 public:
  // `isNew` tells a text that was just typed from one read back from the cache, where a password is already encoded.
  Offer(const ControlRecord& control, ByteSpan value, bool isNew)
      : control_{control},
        type_{ArgumentType(control.question)},
        isNew_{isNew},
        argument_(std::max(GetQuestionStorageWidth(control), sizeof(efi::IfrTypeValue))) {
    value = Clip(value, 0, GetQuestionStorageWidth(control));
    if (type_ == efi::IfrType::kString) {
      text_ = TakeSecret(TextFromBytes(value));
      argument()->string = scratch_.emplace(control.handle, text_.view()).id();
    } else if (control.question.Is(kAction)) {
      argument()->string = control.question.U16(field::kActionConfig);
    } else {
      CopyBytes(argument_, value);
    }
  }

  // A driver that answers kNotFound has no opinion: the value is kept, but it hears no more of it.
  Status Make(BrowserAction action) {
    State().formDiscardRequested = false;
    const Status status = CallConfigAccessCallback(control_, action, type_, argument());
    if (control_.isSubmenu() || (IsError(status) && status != Status::kNotFound)) return status;
    kept_ = !State().formDiscardRequested;
    if (kept_ && !control_.question.Is(kAction)) TRY(WriteBack());
    if (action == BrowserAction::kChanging && !IsError(status)) {
      IgnoreError(CallConfigAccessCallback(control_, BrowserAction::kChanged, type_, argument()));
    }
    return status;
  }

  bool kept() const { return kept_; }

 private:
  efi::IfrTypeValue* argument() { return reinterpret_cast<efi::IfrTypeValue*>(argument_.data()); }

  Status WriteBack() {
    if (type_ != efi::IfrType::kString) return WriteQuestionValue(control_, argument_);
    std::optional<Text> returned = HiiGetString(control_.handle, argument()->string);
    const Secret answer = returned ? TakeSecret(*std::move(returned)) : text_;
    return isNew_ || answer != text_ ? WriteTypedText(control_, answer.view()) : Status::kSuccess;
  }

  const ControlRecord control_;
  const efi::IfrType type_;
  const bool isNew_;
  SecretBytes argument_;
  Secret text_;
  std::optional<ScratchString> scratch_;
  bool kept_ = false;
};

SecretBytes CurrentValue(const ControlRecord& control) {
  SecretBytes value(GetQuestionStorageWidth(control));
  IgnoreError(ReadQuestionValue(control, value));
  return value;
}

}  // namespace

Status ChangeQuestionValue(const ControlRecord& control, ByteSpan value) {
  const bool resetRequired = control.resetRequired;
  if (control.interactive) {
    Offer offer{control, value, true};
    const Status status = offer.Make(BrowserAction::kChanging);
    if (IsError(status) && status != Status::kNotFound) return status;
    // The edit stays, but a driver that did not take it has asked for no reset.
    if (!offer.kept() || status == Status::kNotFound) return Status::kSuccess;
  } else if (control.question.Is(kPassword)) {
    TRY(WriteTypedText(control, TakeSecret(TextFromBytes(value)).view()));
  } else {
    TRY(WriteQuestionValue(control, value));
  }
  State().resetNeeded |= resetRequired;
  return Status::kSuccess;
}

Status ChangeQuestionNumber(const ControlRecord& control, uint64_t number) {
  return ChangeQuestionValue(control, BytesOf(number));
}

Status ChangeQuestionText(const ControlRecord& control, TextView text) {
  return ChangeQuestionValue(control, ElementBytes(text));
}

void SaveQuestionOldValue(const ControlRecord* control) {
  Saved().oldValue = control && control->interactive ? CurrentValue(*control) : SecretBytes{};
}

void SaveQuestionNewValue(const ControlRecord* control, TextView password) {
  Saved().newPassword.reset();
  if (control && control->interactive) Saved().newPassword.emplace(password);
}

void TellOfDrivePassword(const ControlRecord& control, TextView password) {
  if (!control.interactive) return;
  SaveQuestionNewValue(&control, password);
  SaveQuestionOldValue(&control);
  IgnoreError(QuestionValueChanged(control));
}

Status QuestionValueChanged(const ControlRecord& given, BrowserAction action) {
  const ControlRecord control = given;
  const SavedValues saved = std::exchange(Saved(), {});
  if (action == BrowserAction::kChanged || !control.question.IsQuestion()) return Status::kUnsupported;
  if (action == BrowserAction::kFormOpen) {
    efi::IfrTypeValue nothing{};
    return CallConfigAccessCallback(control, action, efi::IfrType::kUndefined, &nothing);
  }
  const bool isPassword = control.question.Is(kPassword);
  const bool typed = isPassword && saved.newPassword;
  const SecretBytes current = CurrentValue(control);
  Offer offer{control, typed ? ElementBytes(saved.newPassword->view()) : ByteSpan{current},
              isPassword ? typed : !saved.oldValue.empty()};
  // The driver is to find the old value in its variable, and the new one in its argument.
  if (!saved.oldValue.empty()) TRY(WriteQuestionValue(control, saved.oldValue));
  return offer.Make(action);
}

void SendCallbackToInteractiveControls(BrowserAction action) {
  const ScopedValue callingDrivers{State().driverCallbackActive, true};
  for (const ControlPtr& control : Database().AllControls()) {
    if (!control->interactive) continue;
    Saved() = {};
    IgnoreError(QuestionValueChanged(*control, action));
  }
}

Status CallQuestionRefCallback(const ControlRecord& given) {
  const ControlRecord control = given;
  efi::IfrTypeValue value{};
  value.string = control.prompt;
  return CallConfigAccessCallback(control, BrowserAction::kChanging, efi::IfrType::kOther, &value);
}

void CallQuestionCallback(efi::HiiHandle handle, efi::QuestionId id, uint64_t number) {
  efi::IfrTypeValue value{};
  value.u64 = number;
  const HiiCallScope scope{handle, kNoVariable};
  IgnoreError(CallDriver(handle, BrowserAction::kChanged, id, efi::IfrType::kUint64, &value));
}

Status CallQuestionStringCallback(const ControlRecord& control) {
  if (!control.question) return Status::kUnsupported;
  const efi::StringId id = control.question.Is(kAction) ? control.question.U16(field::kActionConfig) : efi::StringId{0};
  const Text configuration = id != 0 ? HiiText(control.handle, id) : Text{};
  if (configuration.empty()) return Status::kSuccess;
  const ScopedValue inHiiCall{State().inHiiCall, true};
  const char16_t* progress = nullptr;
  return State().hiiConfigRouting->RouteConfig(State().hiiConfigRouting, configuration.c_str(), &progress);
}

}  // namespace zorv::engine
