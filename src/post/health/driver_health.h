// The driver health pages of setup: a list of the drivers that report their health, and for the one chosen a list of
// its controllers, each of which can be acted on.
#pragma once

#include <optional>

#include "base/text.h"
#include "uefi/types.h"

namespace zorv::engine {
struct ControlRecord;
}

namespace zorv::post {

// "Name     Healthy". Nothing past the last driver.
std::optional<Text> GetDriverHealthDriverText(size_t driver);

// Chooses a driver, lists its controllers and writes their number into "DrvHealthCtrlCnt".
Status RefreshDriverHealthList(size_t driver);

// Asks the driver again. Nothing past the last controller, or when the driver no longer knows it.
std::optional<Text> GetDriverHealthControllerText(size_t entry);

// Does what the controller's state calls for. When that is to configure it, the driver's form becomes the destination
// of `control`, which the front end then follows.
void ProcessDriverHealthEntry(engine::ControlRecord& control, size_t entry);

}  // namespace zorv::post
