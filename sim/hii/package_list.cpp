/*
 * Turns package lists from bytes into PackageList and StringPackage and back. PackageList::Parse
 * walks the packages up to the end marker, keeps most as raw bytes and passes string packages to
 * StringPackage::Parse, which decodes them into texts by id. The Export methods write the same
 * layout, putting zero where a length belongs and patching it once the size is known.
 */
#include <algorithm>
#include <cstring>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "sim/hii/database.h"

namespace zorv::sim {
namespace {

using efi::HiiPackageType, efi::HiiStringBlock;

constexpr size_t kStringsOffsetField = 8;
constexpr size_t kLanguageWindowSize = 32;
// Follows from the layout that Export writes: three 32-bit fields, the window of 32 bytes and a
// 16-bit id, so 12 + 32 + 2 = 46.
constexpr size_t kLanguageField = 46;
constexpr efi::StringId kLanguageNameId = 1;

efi::HiiPackageHeader Header(HiiPackageType type, size_t length) {
  return {static_cast<uint32_t>(length | size_t{ToUnderlying(type)} << 24)};
}

// Every test parses some hundred thousand characters, which ByteReader::Utf16z would take one by one.
Result<Text> ReadText(ByteReader& in, ByteSpan package) {
  const uint8_t* const start = package.data() + in.offset();
  const size_t limit = in.remaining();
  size_t size = 0;
  while (size + 1 < limit && (start[size] | start[size + 1]) != 0) size += sizeof(char16_t);
  // Without a terminator the scan stops at the end of the package, and this skip then goes past it
  // and fails.
  TRY(in.Skip(size + sizeof(char16_t)));
  Text text(size / sizeof(char16_t), u'\0');
  // Copied as bytes because the one-byte block types leave texts at odd addresses.
  std::memcpy(text.data(), start, size);
  return text;
}

}  // namespace

Result<StringPackage> StringPackage::Parse(ByteSpan package) {
  StringPackage parsed{std::string{AsciiFromBytes(Clip(package, kLanguageField))}};
  ByteReader in{package};
  TRY(in.Seek(TRY(ReadAt<uint32_t>(package, kStringsOffsetField))));
  // Ids are not stored but counted from 1: a text takes the current id, and a skip block adds its
  // count. A text, a skip of 3 and a text give the ids 1 and 5.
  for (efi::StringId id = 1;;) {
    switch (TRY(in.Read<HiiStringBlock>())) {
      case HiiStringBlock::kEnd:
        return parsed;
      case HiiStringBlock::kUcs2:
        // Ids only rise here, so the end is the right hint and the insertion needs no search.
        parsed.texts.emplace_hint(parsed.texts.end(), id++, TRY(ReadText(in, package)));
        break;
      case HiiStringBlock::kSkip2:
        id += TRY(in.U16());
        break;
      default:
        // The length of an unknown block is unknown too, so there is no way to step over it.
        return Status::kUnsupported;
    }
  }
}

std::vector<uint8_t> StringPackage::Export() const {
  const auto headerSize = static_cast<uint32_t>(kLanguageField + language.size() + 1);
  ByteWriter out;
  // The header size appears twice because the strings begin right after the header. For "en-US"
  // both are 46 + 5 + 1 = 52.
  out.U32(0).U32(headerSize).U32(headerSize).Zeros(kLanguageWindowSize).U16(kLanguageNameId).Ascii(language).U8(0);
  size_t next = 1;
  for (const auto& [id, text] : texts) {
    // Keeps gaps in the ids: after text 1, `next` is 2, so text 5 is preceded by a skip of 3.
    if (id > next) out.Write(HiiStringBlock::kSkip2).U16(static_cast<uint16_t>(id - next));
    out.Write(HiiStringBlock::kUcs2).Utf16z(text);
    next = id + 1;
  }
  out.Write(HiiStringBlock::kEnd);
  out.Patch(0, Header(HiiPackageType::kStrings, out.size()));
  return out.Take();
}

Result<PackageList> PackageList::Parse(const efi::HiiPackageListHeader& header) {
  // The extent is the header's own claim, so that many bytes must really follow its address.
  const ByteSpan bytes{reinterpret_cast<const uint8_t*>(&header), header.length};
  PackageList list{header.guid};
  for (size_t offset = sizeof header;;) {
    const auto package = TRY(ReadAt<efi::HiiPackageHeader>(bytes, offset));
    if (package.type() == HiiPackageType::kEnd) return list;
    const ByteSpan contents = Clip(bytes, offset, package.length());
    // A length below the header's would keep the loop from advancing, and one past the end of the
    // list would leave the package cut.
    if (package.length() < sizeof package || contents.size() < package.length()) return Status::kInvalidParameter;
    if (package.type() == HiiPackageType::kStrings) {
      list.strings.push_back(TRY(StringPackage::Parse(contents)));
    } else {
      list.packages.emplace_back(contents.begin(), contents.end());
    }
    offset += contents.size();
  }
}

std::vector<uint8_t> PackageList::Export() const {
  ByteWriter out;
  out.Write(guid).U32(0);
  for (const std::vector<uint8_t>& package : packages) out.Bytes(package);
  // Strings come after all other packages, whatever their place in the parsed list.
  for (const StringPackage& package : strings) out.Bytes(package.Export());
  out.Write(Header(HiiPackageType::kEnd, sizeof(efi::HiiPackageHeader)));
  out.Patch(sizeof guid, static_cast<uint32_t>(out.size()));
  return out.Take();
}

bool PackageList::Has(HiiPackageType type) const {
  if (type == HiiPackageType::kAll) return true;
  // Strings are kept apart from `packages`, so the search below would miss them.
  if (type == HiiPackageType::kStrings) return !strings.empty();
  return std::any_of(packages.begin(), packages.end(),
                     [&](ByteSpan package) { return ReadAt<efi::HiiPackageHeader>(package)->type() == type; });
}

// The maps are sorted by id, so the last key is the highest. Zero means no strings, which makes 1
// the first id that NewString gives.
efi::StringId PackageList::HighestStringId() const {
  efi::StringId highest = 0;
  for (const StringPackage& package : strings) {
    if (!package.texts.empty()) highest = std::max(highest, package.texts.rbegin()->first);
  }
  return highest;
}

}  // namespace zorv::sim
