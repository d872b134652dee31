#include "engine/hii/languages.h"

#include <algorithm>

#include "base/singleton.h"
#include "base/variables.h"
#include "engine/hii/strings.h"

namespace zorv::engine {
namespace {

constexpr VariableName kPlatformLang{u"PlatformLang", efi::kGlobalVariableGuid};
constexpr VariableName kPlatformLangCodes{u"PlatformLangCodes", efi::kGlobalVariableGuid};

// Every strings package names its own language under this id.

std::optional<std::string> ReadTags(const VariableName& variable) {
  const Result<Buffer> value = GetVariableAlloc(variable);
  if (!value || AsciiFromBytes(*value).empty()) return std::nullopt;
  return std::string{AsciiFromBytes(*value)};
}

std::optional<std::string_view> BestMatch(std::span<const std::string_view> entries, std::string_view candidate) {
  if (candidate.empty()) return std::nullopt;
  const std::string_view primaryTag = candidate.substr(0, candidate.find('-'));
  std::optional<std::string_view> match;
  for (const std::string_view entry : entries) {
    if (entry.starts_with(candidate)) return entry;
    if (!primaryTag.empty() && entry.starts_with(primaryTag)) match = entry;
  }
  return match;
}

}  // namespace

LanguageState& Languages() { return Singleton<LanguageState>(); }

void LoadPlatformLanguages() {
  std::optional<std::string> tags = ReadTags(kPlatformLangCodes);
  if (!tags) tags = ReadPlatformLanguage();
  std::vector<std::string_view> codes = SplitLanguages(tags ? std::string_view{*tags} : kEnglish);
  if (codes.empty()) codes.push_back(kEnglish);

  std::vector<Language>& list = Languages().list;
  const std::vector<Language> previous = std::exchange(list, {});
  for (const std::string_view code : codes) {
    const efi::StringId nameId = list.size() < previous.size() ? previous[list.size()].nameId : kNewStringId;
    list.push_back(
        {std::string{code}, HiiGetString(kEngineStrings, kLanguageNameId, code).value_or(Widen(code)), nameId});
  }
  for (Language& language : list) {
    language.nameId = NewHiiStringAllLanguages(kEngineStrings, language.nameId, language.name);
  }
}

const std::vector<Language>& EngineLanguageList() {
  if (Languages().list.empty()) LoadPlatformLanguages();
  return Languages().list;
}

std::optional<std::string> ReadPlatformLanguage() { return ReadTags(kPlatformLang); }

std::vector<std::string_view> SplitLanguages(std::string_view list) {
  std::vector<std::string_view> entries;
  while (!list.empty()) {
    const std::string_view entry = list.substr(0, list.find(';'));
    if (!entry.empty()) entries.push_back(entry);
    list.remove_prefix(std::min(entry.size() + 1, list.size()));
  }
  return entries;
}

std::optional<std::string> SelectLanguage(std::string_view supported,
                                          std::initializer_list<std::string_view> candidates) {
  const std::vector<std::string_view> entries = SplitLanguages(supported);
  for (const std::string_view candidate : candidates) {
    if (const auto match = BestMatch(entries, candidate.substr(0, candidate.find(';')))) return std::string{*match};
  }
  return std::nullopt;
}

}  // namespace zorv::engine
