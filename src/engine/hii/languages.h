// The languages the platform offers, the one that texts are shown in, and the matching of language tags.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "uefi/types.h"

namespace zorv::engine {

inline constexpr std::string_view kEnglish = "en-US";
// The string that holds, in each language of a package, that language's own name.
inline constexpr efi::StringId kLanguageNameId = 1;

struct Language {
  std::string code;
  Text name;             // In the language itself.
  efi::StringId nameId;  // The same name, as a string of the engine's package in every language.
};

struct LanguageState {
  // In "PlatformLangCodes" order.
  std::vector<Language> list;
  // What HiiGetString uses when no language is named. Read from "PlatformLang" while empty; setup overwrites it when
  // the user picks another language.
  std::string display;
  // "PlatformLang" as last read.
  std::string platform;
};

LanguageState& Languages();

// Builds Languages().list from "PlatformLangCodes", else from "PlatformLang", else as English alone.
void LoadPlatformLanguages();
// Languages().list, loaded when it is still empty.
const std::vector<Language>& EngineLanguageList();

// The tag in "PlatformLang" now; nothing when it cannot be read.
std::optional<std::string> ReadPlatformLanguage();

// The entries of a ';'-separated list, as views into it.
std::vector<std::string_view> SplitLanguages(std::string_view list);

// The entry of the ';'-separated list that matches the first candidate that has a match. A language matches on its
// primary tag ("en-US" takes "en-GB"), but an entry that begins with the whole candidate is preferred.
std::optional<std::string> SelectLanguage(std::string_view supported,
                                          std::initializer_list<std::string_view> candidates);

}  // namespace zorv::engine
