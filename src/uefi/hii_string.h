// The HII String protocol: the texts of a package list, by id and language. Languages are ASCII tags ("en-US").
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct FontInfo;

struct HiiStringProtocol {
  static constexpr Guid kGuid = "0FD96974-23AA-4CDC-B9CB-98D17750322A"_guid;

  Status(EFIAPI* NewString)(HiiStringProtocol* self, HiiHandle handle, StringId* id, const char* language,
                            const char16_t* languageName, const char16_t* text, const FontInfo* font);
  // `size` counts bytes, the terminator included.
  Status(EFIAPI* GetString)(HiiStringProtocol* self, const char* language, HiiHandle handle, StringId id,
                            char16_t* text, size_t* size, FontInfo** font);
  Status(EFIAPI* SetString)(HiiStringProtocol* self, HiiHandle handle, StringId id, const char* language,
                            const char16_t* text, const FontInfo* font);
  // Gives the tags separated by ';'.
  Status(EFIAPI* GetLanguages)(HiiStringProtocol* self, HiiHandle handle, char* languages, size_t* size);
  void* GetSecondaryLanguages;
};
static_assert(sizeof(HiiStringProtocol) == 40);

}  // namespace zorv::efi
