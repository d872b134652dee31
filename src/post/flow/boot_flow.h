// The rules that "BootFlow" selects: what happens before the POST wait, and after every boot option has failed.
#pragma once

#include "post/post_state.h"
#include "uefi/types.h"

namespace zorv::post {

struct BootFlowRule {
  using Action = Status (*)(const BootFlowRule& rule);

  // A form, and the class of its form set.
  struct Page {
    uint16_t formSetClass = 0;  // 0: no page.
    uint16_t subclass = 0;
    uint16_t formId = 0;
  };

  BootFlow flow;
  // Opened in setup: before the wait with `opensPage`, and in any case after the boot options have failed.
  Page page{};
  bool opensPage = false;
  // Shown before the wait, for that many seconds or, with 0, for good.
  efi::StringId message = 0;
  uint16_t messageSeconds = 0;
  bool allowsBoot = true;
  bool retries = false;
  bool triesDefaultFiles = false;
  bool skipsWait = false;
  // Run before the wait.
  Action action = nullptr;
};

enum class BeforeWait { kWait, kSkipWait, kStayInSetup };
enum class AfterFailure { kEnterSetup, kRetry };

// Null for a value without a rule.
BootFlowRule* FindBootFlowRule(BootFlow flow);

BeforeWait ApplyBootFlowBeforeWait();
AfterFailure ApplyBootFlowAfterBootFailure();

// What a hot key and a key of the board's own ask for.
void RequestHotKeyBoot(uint16_t bootOption);
void RequestOemKeyAction(BootFlowRule::Action action);

// Lets the operating system ask for setup at the next boot, and takes up such a request.
Status HandleOsIndicationsBootToUi();

}  // namespace zorv::post
