// Reading and writing the texts of HII package lists, in the right language.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/format.h"
#include "base/result.h"
#include "base/text.h"
#include "uefi/types.h"

namespace zorv::engine {

// Stands for the engine's own package list wherever a function of this header takes a handle.
inline const efi::HiiHandle kEngineStrings = reinterpret_cast<efi::HiiHandle>(~uintptr_t{0});

inline constexpr efi::StringId kNewStringId = 0;
inline constexpr efi::StringId kInvalidStringId = 0xFFFF;

// The text in `language` (the display language when empty), else in the build's default language, else in English.
std::optional<Text> HiiGetString(efi::HiiHandle handle, efi::StringId id, std::string_view language = {});
// HiiGetString for callers to whom a missing text is an empty one.
Text HiiText(efi::HiiHandle handle, efi::StringId id);
Text EngineText(efi::StringId id);

// The text in the language that "PlatformLang" names at this moment.
Result<Text> GetStringForPlatformLang(efi::HiiHandle handle, efi::StringId id);
// The text in `language`, else the platform's language, else English, else any language that has it.
Result<Text> GetStringInLanguage(efi::HiiHandle handle, efi::StringId id, std::string_view language);
// The ';'-separated languages of a package list.
Result<std::string> GetSupportedLanguages(efi::HiiHandle handle);

// Sets a text, or adds one for kNewStringId, in the package's best match for `language`. Returns its id, or
// kInvalidStringId.
efi::StringId SetHiiString(efi::HiiHandle handle, efi::StringId id, std::string_view language, TextView text);

// Adds a text in every language of the engine's list. Returns its id, or kInvalidStringId. Ids are never given back,
// so a text that changes should keep its id (NewHiiStringAllLanguages).
efi::StringId AddHiiStringAllLanguages(efi::HiiHandle handle, TextView text);
// Sets a text, or adds one for kNewStringId, in every language of the engine's list. Returns its id, which is still
// kNewStringId when nothing could be added.
efi::StringId NewHiiStringAllLanguages(efi::HiiHandle handle, efi::StringId id, TextView text);
// Empties a text in every language of the package list, so that a typed secret does not stay in the database.
void UpdateHiiStringAllLanguages(efi::HiiHandle handle, efi::StringId id);

// Sets a text, cut to 1023 characters, in every language that the package list declares.
Status SetLiveText(efi::HiiHandle handle, efi::StringId id, TextView text);

template <typename... Args>
Status SetHiiStringPrintf(efi::HiiHandle handle, efi::StringId id, TextView format, const Args&... args) {
  return SetLiveText(handle, id, Format(format, args...));
}

}  // namespace zorv::engine
