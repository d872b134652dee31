// The flags and handles that the whole driver shares.
#pragma once

#include <optional>
#include <vector>

#include "base/result.h"
#include "base/scoped_value.h"
#include "engine/ids.h"
#include "uefi/types.h"

namespace zorv::efi {
struct GraphicsOutputProtocol;
struct HiiConfigRoutingProtocol;
struct HiiDatabaseProtocol;
struct HiiFontProtocol;
struct HiiStringProtocol;
}  // namespace zorv::efi

namespace zorv::engine {

class BootOrders;
class FrontEnd;
class TextFrontEnd;
struct HookTable;

enum class PostStatus : uint64_t {
  kStarted = 0,
  kTextScreen = 1,
  kQuietLogo = 2,
  kWaitingForKeys = 3,
  kEnteringSetup = 4,
  kGraphicalSetup = 5,
  kBootMenu = 6,
  kBooting = 7,
};

enum class AccessLevel : uint32_t { kUnknown = 0, kUser = 1, kAdministrator = 2 };

// Whom the engine is calling, so that BrowserCallback knows the variable of a driver that names none.
struct HiiCallContext {
  efi::HiiHandle handle;
  VariableIndex variable;
};

struct EngineState {
  // Set by LocateHiiProtocols.
  efi::HiiFontProtocol* hiiFont = nullptr;
  efi::HiiDatabaseProtocol* hiiDatabase = nullptr;
  efi::HiiStringProtocol* hiiString = nullptr;
  efi::HiiConfigRoutingProtocol* hiiConfigRouting = nullptr;

  efi::HiiHandle hiiHandle = nullptr;  // The driver's own strings.
  Handle protocolHandle = nullptr;     // Carries the POST screen, form browser and BGRT protocols.
  efi::GraphicsOutputProtocol* graphicsOutput = nullptr;

  // The higher layers (engine/peers.h), set by the driver's entry.
  const HookTable* hooks = nullptr;
  BootOrders* bootOrders = nullptr;
  FrontEnd* frontEnd = nullptr;
  TextFrontEnd* textFrontEnd = nullptr;

  PostStatus postStatus = PostStatus::kStarted;
  AccessLevel accessLevel = AccessLevel::kUnknown;
  uint64_t mainProcedureDepth = 0;
  bool postScreenReady = false;
  bool enterSetupRequested = false;
  bool graphicalSetupActive = false;

  std::optional<PageNumber> startPage;  // Where the boot flow wants setup to open.
  PageNumber currentPage = 0;           // The page that the front end shows.
  PageNumber dynamicParentPage = 0;     // The page that lists other drivers' form sets, once the front end chose it.

  bool changesMade = false;    // A variable that the user can see was edited.
  bool exitRequested = false;  // Settings were saved in this run.
  bool resetNeeded = false;    // Leaving setup resets the system.
  bool formDiscardRequested = false;

  uint64_t inputModifierFlags = 0;  // While an edit box commits: bit 0 by "+", bit 1 by "-".

  bool inHiiCall = false;
  bool driverCallbackActive = false;
  std::vector<HiiCallContext> hiiCallContext;  // The innermost call is last.
};

EngineState& State();

// Cheap and repeatable: call it before any use of the four HII pointers. A failed look-up gives its own status.
Status LocateHiiProtocols();

// Spans a call into a form set's driver on behalf of one of its variables.
class HiiCallScope {
 public:
  HiiCallScope(efi::HiiHandle handle, VariableIndex variable);
  ~HiiCallScope();

 private:
  ScopedValue<bool> inHiiCall_{State().inHiiCall, true};
  bool pushed_;
};

}  // namespace zorv::engine
