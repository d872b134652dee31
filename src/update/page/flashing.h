// The calls to an image's flash driver, and the reset that follows a write.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/capsule_signature.h"
#include "base/duration.h"
#include "base/result.h"
#include "base/text.h"

namespace zorv::update {

struct ImageIdentity {
  std::string model;
  std::string version;
  std::string date;

  // Than this firmware, by the number that the two version parts make.
  bool IsOlder() const;
};

// Nothing without a flash driver.
std::optional<std::string> RunningModel();

// Starts the file's own flash driver and has it check the file. kLoadError when the file holds no such driver; any
// other error means that the file is not trusted or not for this board.
Result<ImageIdentity> CheckFlashImage(ByteSpan file, ImageSource source);

using ProgressReport = std::function<void(uint32_t done, uint32_t total)>;

// Whether the owner has agreed to go back to an older firmware; the flash driver writes none without it.
enum class OlderImage : bool { kRefused, kConfirmed };

// Locks the keyboard for good and writes the checked file. On failure `error` says why.
Status FlashBiosImage(ByteSpan file, const ProgressReport& report, Text& error,
                      OlderImage older = OlderImage::kRefused);

// Tells of the success and resets, after kResetDelay if nobody answers.
[[noreturn]] void ResetAfterUpdate();
inline constexpr Duration kResetDelay = std::chrono::seconds{5};
[[noreturn]] void ColdReset();

}  // namespace zorv::update
