#include "engine/hii/strings.h"

#include "engine/hii/languages.h"
#include "engine/state.h"
#include "settings/product.h"
#include "uefi/hii_string.h"

namespace zorv::engine {
namespace {

constexpr size_t kMaxLiveTextLength = 1023;
// Most texts and language lists fit, so that one call is enough.
constexpr size_t kFirstBufferLength = 128;

efi::HiiHandle Resolve(efi::HiiHandle handle) { return handle == kEngineStrings ? State().hiiHandle : handle; }

Result<efi::HiiStringProtocol*> Service() {
  if (!State().hiiString) IgnoreError(LocateHiiProtocols());
  if (!State().hiiString) return Status::kNotFound;
  return State().hiiString;
}

// Calls `read(buffer, &bytes)`, and once more when it asks for a larger buffer.
template <typename String, typename Read>
Result<String> ReadTerminated(Read read) {
  using Char = typename String::value_type;
  String text(kFirstBufferLength, Char{});
  size_t size = text.size() * sizeof(Char);
  Status status = read(text.data(), &size);
  if (status == Status::kBufferTooSmall) {
    text.assign(size / sizeof(Char) + 1, Char{});
    status = read(text.data(), &size);
  }
  TRY(status);
  text.resize(String::traits_type::length(text.c_str()));
  return text;
}

Result<Text> ReadString(efi::HiiHandle handle, efi::StringId id, const std::string& language) {
  efi::HiiStringProtocol* service = TRY(Service());
  return ReadTerminated<Text>([&](char16_t* buffer, size_t* size) {
    return service->GetString(service, language.c_str(), Resolve(handle), id, buffer, size, nullptr);
  });
}

// Sets a text, or adds one for kNewStringId.
Result<efi::StringId> WriteString(efi::HiiHandle handle, efi::StringId id, const std::string& language, TextView text) {
  efi::HiiStringProtocol* service = TRY(Service());
  Text terminated{text};
  const Status status =
      id == kNewStringId
          ? service->NewString(service, Resolve(handle), &id, language.c_str(), nullptr, terminated.c_str(), nullptr)
          : service->SetString(service, Resolve(handle), id, language.c_str(), terminated.c_str(), nullptr);
  // A typed password passes through here on its way to a driver.
  Wipe({reinterpret_cast<uint8_t*>(terminated.data()), ElementBytes(terminated).size()});
  TRY(status);
  return id;
}

void RefreshPlatformLanguage() { Languages().platform = ReadPlatformLanguage().value_or(std::string{kEnglish}); }

std::string_view DisplayLanguage() {
  std::string& display = Languages().display;
  if (display.empty()) display = ReadPlatformLanguage().value_or("");
  return display.empty() ? std::string_view{settings::kDefaultLanguage} : display;
}

// The package list's best match for each language of the engine's list. A language that it lacks is left out.
std::vector<std::string> EngineLanguagesOf(efi::HiiHandle handle) {
  const std::string supported = GetSupportedLanguages(handle).valueOr("");
  std::vector<std::string> languages;
  for (const Language& language : EngineLanguageList()) {
    if (auto match = SelectLanguage(supported, {language.code})) languages.push_back(*std::move(match));
  }
  return languages;
}

}  // namespace

std::optional<Text> HiiGetString(efi::HiiHandle handle, efi::StringId id, std::string_view language) {
  if (id == kNewStringId || id == kInvalidStringId) return std::nullopt;
  for (const std::string_view candidate :
       {language.empty() ? DisplayLanguage() : language, std::string_view{settings::kDefaultLanguage}, kEnglish}) {
    if (Result<Text> text = GetStringInLanguage(handle, id, candidate)) return *std::move(text);
  }
  return std::nullopt;
}

Text HiiText(efi::HiiHandle handle, efi::StringId id) { return HiiGetString(handle, id).value_or(u""); }

Text EngineText(efi::StringId id) { return HiiText(kEngineStrings, id); }

Result<Text> GetStringForPlatformLang(efi::HiiHandle handle, efi::StringId id) {
  RefreshPlatformLanguage();
  return GetStringInLanguage(handle, id, {});
}

Result<Text> GetStringInLanguage(efi::HiiHandle handle, efi::StringId id, std::string_view language) {
  if (Languages().platform.empty()) RefreshPlatformLanguage();
  const std::string supported = GetSupportedLanguages(handle).valueOr("");
  const auto best = SelectLanguage(supported, {language, Languages().platform, kEnglish, supported});
  if (!best) return Status::kNotFound;

  Result<Text> text = ReadString(handle, id, *best);
  if (text.status() != Status::kInvalidLanguage) return text;
  for (const std::string_view other : SplitLanguages(supported)) {
    text = ReadString(handle, id, std::string{other});
    if (text.status() != Status::kInvalidLanguage) break;
  }
  return text;
}

Result<std::string> GetSupportedLanguages(efi::HiiHandle handle) {
  efi::HiiStringProtocol* service = TRY(Service());
  return ReadTerminated<std::string>(
      [&](char* buffer, size_t* size) { return service->GetLanguages(service, Resolve(handle), buffer, size); });
}

efi::StringId SetHiiString(efi::HiiHandle handle, efi::StringId id, std::string_view language, TextView text) {
  const auto best = SelectLanguage(GetSupportedLanguages(handle).valueOr(""), {language});
  return best ? WriteString(handle, id, *best, text).valueOr(kInvalidStringId) : kInvalidStringId;
}

efi::StringId AddHiiStringAllLanguages(efi::HiiHandle handle, TextView text) {
  const std::vector<std::string> languages = EngineLanguagesOf(handle);
  if (languages.empty()) return kInvalidStringId;
  const Result<efi::StringId> first = WriteString(handle, kNewStringId, languages.front(), text);
  if (!first) return kInvalidStringId;

  // Some firmware numbers each language by itself and cannot set an id that a language does not have yet. A new id of
  // that language may be one that all of them have.
  efi::StringId id = *first;
  for (const std::string& language : std::span{languages}.subspan(1)) {
    if (WriteString(handle, id, language, text)) continue;
    const Result<efi::StringId> other = WriteString(handle, kNewStringId, language, text);
    if (!other) return *first;
    id = NewHiiStringAllLanguages(handle, *other, text);
  }
  return id;
}

efi::StringId NewHiiStringAllLanguages(efi::HiiHandle handle, efi::StringId id, TextView text) {
  for (const std::string& language : EngineLanguagesOf(handle))
    id = WriteString(handle, id, language, text).valueOr(id);
  return id;
}

void UpdateHiiStringAllLanguages(efi::HiiHandle handle, efi::StringId id) { IgnoreError(SetLiveText(handle, id, u"")); }

Status SetLiveText(efi::HiiHandle handle, efi::StringId id, TextView text) {
  if (id == kNewStringId) return Status::kInvalidParameter;
  const std::string supported = TRY(GetSupportedLanguages(handle));
  Status result = Status::kSuccess;
  for (const std::string_view language : SplitLanguages(supported)) {
    const Status status = WriteString(handle, id, std::string{language}, text.substr(0, kMaxLiveTextLength)).status();
    if (!IsError(result)) result = status;
  }
  return result;
}

}  // namespace zorv::engine
