#include "post/flow/boot_flow.h"

#include "base/event.h"
#include "base/protocols.h"
#include "base/singleton.h"
#include "engine/forms/database.h"
#include "engine/post_screen_client.h"
#include "gfx/decoders.h"
#include "post/console.h"
#include "post/launch/launch.h"
#include "post/screen/graphics.h"
#include "post/security/passwords.h"
#include "textui/popups/dialogs.h"
#include "uefi/board/board_logo.h"
#include "uefi/text_output.h"

namespace zorv::post {
namespace {

using engine::State;

// The TPM's physical-presence driver overrules "BootFlow" with this.
constexpr VariableName kTpmBootFlowVariable{u"TPMBootFlow", "B6460A49-0AC1-484F-AE58-F16EB239DB3D"_guid};
constexpr VariableName kOsIndicationsVariable{u"OsIndications", efi::kGlobalVariableGuid};
constexpr VariableName kOsIndicationsSupportedVariable{u"OsIndicationsSupported", efi::kGlobalVariableGuid};
constexpr uint64_t kBootToFirmwareUi = 0x1;

constexpr Guid kBeforeShellEvent = "06449BC5-4494-4F8C-8773-1D2464C0E7EC"_guid;
constexpr Guid kBuiltInShellFile = "C57AD6B7-0515-40A8-9D21-551652854E37"_guid;

constexpr BootFlowRule::Page kMainPage{.formSetClass = 1, .formId = 0x2714};

Status BootSavedOption(const BootFlowRule&);
Status DrawBootFlowLogo(const BootFlowRule&);
Status RequestBootMenu(const BootFlowRule&);
Status SetBootFlowSilent(const BootFlowRule&);

struct BootFlowTable {
  using enum BootFlow;

  std::vector<BootFlowRule> rules{
      {.flow = kNormal},
      {.flow = kFlashUpdate, .page = kMainPage, .opensPage = true},
      {.flow = kFlashUpdate2, .page = kMainPage, .opensPage = true},
      {.flow = kNoBootDevice, .page{0xF00C, 0, 1}, .opensPage = true, .allowsBoot = false, .triesDefaultFiles = true},
      {.flow = kPage2, .page{0x40, 0, 1}, .opensPage = true, .triesDefaultFiles = true},
      {.flow = kPage9, .page{0x79, 0, 1}, .opensPage = true, .triesDefaultFiles = true},
      {.flow = kBootToSetup, .page = kMainPage, .opensPage = true, .triesDefaultFiles = true},
      {.flow = kOemLogo, .action = DrawBootFlowLogo},
      {.flow = kHotKeyBoot, .action = BootSavedOption},
      {.flow = kBootMenu, .action = RequestBootMenu},
      {.flow = kOemKey},
      {.flow = kStop, .retries = true, .skipsWait = true},
      {.flow = kSilent, .triesDefaultFiles = true, .skipsWait = true, .action = SetBootFlowSilent},
  };
  std::optional<uint16_t> hotKeyOption;
};

Status BootSavedOption(const BootFlowRule&) {
  const std::optional<uint16_t> option = Singleton<BootFlowTable>().hotKeyOption;
  return option ? BootOption(*option) : Status::kNotFound;
}

Status DrawBootFlowLogo(const BootFlowRule&) {
  constexpr size_t kFileSizeOffset = 2;
  auto* board = LocateProtocol<efi::BoardLogoProtocol>();
  if (!board) return Status::kNotFound;
  size_t x = 0, y = 0;
  const uint8_t* image = nullptr;
  if (!IsError(board->GetLogo(board, &x, &y, &image)) && image && image[0] == 'B' && image[1] == 'M') {
    const ByteSpan file{image, LoadNumber({image + kFileSizeOffset, sizeof(uint32_t)})};
    BltImage(gfx::DecodeBmp(file).valueOr({}), {.x = static_cast<int64_t>(x), .y = static_cast<int64_t>(y)});
  }
  return board->Release(board);
}

// The menu leads to setup and to any device, so it is not for someone who knows only the user password.
Status RequestBootMenu(const BootFlowRule&) {
  const InstalledPasswords passwords = GetPasswordsInstalled();
  if (!passwords.user || (passwords.administrator && State().accessLevel != engine::AccessLevel::kUser)) {
    State().postStatus = engine::PostStatus::kBootMenu;
    State().enterSetupRequested = true;
  }
  return Status::kSuccess;
}

Status SetBootFlowSilent(const BootFlowRule&) {
  Post().bootRequest = BootFlow::kSilent;
  return Status::kSuccess;
}

const BootFlowRule* CurrentRule() {
  const BootFlow tpmFlow = GetVariableAs<BootFlow>(kTpmBootFlowVariable).valueOr(BootFlow::kNormal);
  return FindBootFlowRule(tpmFlow != BootFlow::kNormal ? tpmFlow : ReadBootFlow());
}

void ShowMessage(const BootFlowRule& rule) {
  efi::SimpleTextOutputProtocol* console = System().conOut;
  if (!console) return;
  SetScreenMode(efi::ScreenMode::kText);
  IgnoreError(console->Reset(console, false));
  const TextModeSize mode = QueryTextMode();
  textui::SetScreenSize(mode.columns, mode.rows);
  textui::ClearScreen();
  IgnoreError(textui::OpenTimedMessageBox(engine::EngineMessage(0, rule.message), rule.messageSeconds));
}

void GoToBootFlowPage(const BootFlowRule::Page& wanted) {
  for (const engine::PagePtr& page : engine::Database().pages) {
    const engine::GuidRecord& formSet = engine::Database().FormSetOf(*page);
    if (formSet.formSetClass != wanted.formSetClass || formSet.subclass != wanted.subclass) continue;
    if (page->formId != wanted.formId) continue;
    State().enterSetupRequested = true;
    State().startPage = page->number;
    return;
  }
}

}  // namespace

BootFlowRule* FindBootFlowRule(BootFlow flow) {
  for (BootFlowRule& rule : Singleton<BootFlowTable>().rules) {
    if (rule.flow == flow) return &rule;
  }
  return nullptr;
}

BeforeWait ApplyBootFlowBeforeWait() {
  const BootFlowRule* rule = CurrentRule();
  if (!rule) return BeforeWait::kWait;
  const Status status = rule->action ? rule->action(*rule) : Status::kSuccess;
  if (rule->message != 0) ShowMessage(*rule);
  if (rule->opensPage && rule->page.formSetClass != 0) GoToBootFlowPage(rule->page);

  if (rule->skipsWait) {
    State().enterSetupRequested = false;
    return BeforeWait::kSkipWait;
  }
  if (!rule->allowsBoot || status == Status::kUnsupported) return BeforeWait::kStayInSetup;
  return status == Status::kNotStarted ? BeforeWait::kSkipWait : BeforeWait::kWait;
}

AfterFailure ApplyBootFlowAfterBootFailure() {
  const BootFlowRule* rule = CurrentRule();
  if (!rule) return AfterFailure::kEnterSetup;
  if (rule->page.formSetClass != 0) {
    GoToBootFlowPage(rule->page);
    return AfterFailure::kRetry;
  }
  if (rule->triesDefaultFiles) {
    IgnoreError(BootFileOnFileSystems(kDefaultBootFile));
    EfiLibNamedEventSignal(kBeforeShellEvent);
    IgnoreError(BootFirmwareVolumeFile(kBuiltInShellFile));
  }
  return rule->retries ? AfterFailure::kRetry : AfterFailure::kEnterSetup;
}

void RequestHotKeyBoot(uint16_t bootOption) {
  Singleton<BootFlowTable>().hotKeyOption = bootOption;
  Post().bootRequest = BootFlow::kHotKeyBoot;
}

void RequestOemKeyAction(BootFlowRule::Action action) {
  FindBootFlowRule(BootFlow::kOemKey)->action = action;
  Post().bootRequest = BootFlow::kOemKey;
}

Status HandleOsIndicationsBootToUi() {
  // Some platforms announce the feature themselves and then protect the variable.
  const uint64_t supported = GetVariableAs<uint64_t>(kOsIndicationsSupportedVariable).valueOr(0);
  if (!(supported & kBootToFirmwareUi)) {
    TRY(SetVariable(kOsIndicationsSupportedVariable, efi::kVariableBsRt, BytesOf(supported | kBootToFirmwareUi)));
  }

  uint64_t indications = 0;
  uint32_t attributes = 0;
  const Result<size_t> size = GetVariable(kOsIndicationsVariable, MutableBytesOf(indications), &attributes);
  if (!size) return SetVariable(kOsIndicationsVariable, efi::kVariableNvBsRt, BytesOf(uint64_t{0}));
  if (!(indications & kBootToFirmwareUi)) return Status::kSuccess;
  WriteBootFlow(BootFlow::kBootToSetup);
  indications &= ~kBootToFirmwareUi;
  return SetVariable(kOsIndicationsVariable, attributes, BytesOf(indications).first(*size));
}

}  // namespace zorv::post
