#include "textui/sign_on.h"

#include "base/format.h"
#include "engine/hii/languages.h"
#include "engine/hii/strings.h"
#include "strings/text_screen.h"

namespace zorv::textui {
namespace {

// The lines print their numbers in hexadecimal, so these are written as they are to be read.
constexpr unsigned kMajorVersion = 0x2;
constexpr unsigned kMinorVersion = 0x17;
constexpr unsigned kBuildNumber = 0x1246;
constexpr unsigned kBuildYear = 0x2019;

template <typename Fill>
void FillInEveryLanguage(efi::StringId id, Fill fill) {
  for (const engine::Language& language : engine::EngineLanguageList()) {
    const std::optional<Text> pattern = engine::HiiGetString(engine::kEngineStrings, id, language.code);
    if (!pattern) return;
    engine::SetHiiString(engine::kEngineStrings, id, language.code, fill(*pattern));
  }
}

}  // namespace

void FormatVersionLine(VersionFormatter boardVersion) {
  FillInEveryLanguage(str::kVersionLine, [&](TextView pattern) {
    return boardVersion(pattern).valueOr(Format(pattern, kMajorVersion, kMinorVersion, kBuildNumber, kBuildYear));
  });
}

void FormatSignOnStrings(VersionFormatter boardVersion) {
  FormatVersionLine(boardVersion);
  FillInEveryLanguage(str::kTitleLine, [](TextView pattern) { return Format(pattern, kBuildYear); });
}

}  // namespace zorv::textui
