// The byte layout of the setup data blob. A table is a 32-bit count followed by that many 32-bit offsets, which count
// from the table's start; those of the page table count from the blob's.
#pragma once

#include <array>
#include <cstddef>

#include "engine/forms/records.h"

namespace zorv::engine::blob {

struct Header {
  std::array<uint8_t, 20> unused;
  Guid formSetGuid;
  uint32_t reserved;
  uint32_t screenStrings;
  uint32_t pageTable;
  uint32_t controlArea;
  uint32_t variableTable;
  uint32_t expectedLengths;  // They run up to the special-control table.
  uint32_t specialControlTable;
  uint32_t guidTable;
};
static_assert(offsetof(Header, screenStrings) == 0x28 && sizeof(Header) == 0x44);

struct ScreenStrings {
  std::array<uint8_t, 8> unused;
  efi::StringId title;
  efi::StringId version;
  efi::StringId thirdLine;
};

struct ExpectedLength {
  uint32_t length;
  uint32_t unused;
};

// Followed by the 32-bit offsets of its controls in the control area.
struct Page {
  static constexpr uint32_t kRoot = 0x01;
  static constexpr uint32_t kModal = 0x10;
  static constexpr uint32_t kDynamic = 0x20;
  static constexpr uint32_t kStandardFormMap = 0x40;

  uint64_t handle;
  uint16_t guidIndex;
  efi::FormId formId;
  uint16_t reserved;
  efi::StringId title;
  PageNumber number;
  PageNumber parent;
  uint32_t flags;
  uint32_t reserved2;
  uint32_t controlCount;
};
static_assert(sizeof(Page) == 32);

// Followed by the manufacturing default, the standard default and `defaultCount` pairs of a DefaultId and a value.
struct Control {
  static constexpr uint32_t kListed = 0x01;
  static constexpr uint32_t kAccessShift = 1;
  static constexpr uint32_t kAccessMask = 0x03;
  static constexpr uint32_t kResetRequired = 0x08;
  static constexpr uint32_t kReadOnly = 0x10;
  static constexpr uint32_t kInteractive = 0x20;
  static constexpr uint32_t kDefaultByExpression = 0x40;
  static constexpr uint32_t kRefreshShift = 8;
  static constexpr uint32_t kRefreshEvent = 0x10000;
  static constexpr uint32_t kMapExpressions = 0x20000;
  static constexpr uint16_t kTypeMask = 0x0FFF;
  static constexpr PageNumber kNoDestination = 0xFFFF;

  uint64_t handle;
  VariableIndex variable;  // 0 without storage.
  efi::QuestionId questionId;
  efi::StringId devicePathString;
  uint8_t defaultCount;
  uint8_t padding;
  efi::QuestionId destinationQuestion;
  uint16_t type;
  PageNumber page;
  PageNumber destination;
  uint16_t padding2;
  uint32_t flags;
  efi::StringId help;
  uint16_t keyB;
  uint16_t keyA;
  uint16_t reserved;
  uint64_t question;  // From the start of the form package.
  int64_t condition;  // From the question or, without one, from the start of the package.
  uint16_t width;
  uint16_t widthCopy;
  efi::StringId prompt;
  uint16_t padding3;
};
static_assert(offsetof(Control, keyB) == 34 && offsetof(Control, question) == 40 && sizeof(Control) == 64);

// A variable of the engine may have a longer name; the setup data keeps the first 40 characters.
using Name = std::array<char16_t, 40>;

struct Variable {
  static constexpr uint32_t kNeverWritten = 0x02;
  static constexpr uint32_t kCacheOnly = 0x04;
  static constexpr uint32_t kEfiVariable = 0x1000;
  static constexpr uint32_t kNameValue = 0x2000;

  Guid guid;
  Name name;
  uint32_t attributes;
  uint32_t varStoreId;
  uint32_t flags;
  efi::StringId nameString;
  uint16_t padding;
  uint64_t handle;
  uint16_t size;
  std::array<uint8_t, 6> padding2;
};
static_assert(sizeof(Variable) == 128);

// With either boot flag it is followed by the file's GUID and the terminated list of paths.
struct SpecialControl {
  static constexpr uint8_t kAction = 0x01;
  static constexpr uint8_t kBootsFile = 0x02;
  static constexpr uint8_t kBootsPaths = 0x04;
  static constexpr uint8_t kCallsDriverFirst = 0x08;

  Guid variableGuid;
  Name unused;
  uint8_t flags;
  std::array<uint8_t, 3> padding;
  SpecialKind kind;
};
static_assert(offsetof(SpecialControl, flags) == 96 && offsetof(SpecialControl, kind) == 100);

static_assert(sizeof(GuidRecord) == 20);

// The controls of the main page point into a package that only exists on paper: a form set, then one REF for each
// top-level page.
constexpr uint32_t MainPageRefOffset(size_t place) {
  constexpr size_t kFirstRef = 27;
  constexpr size_t kRefSize = 15;
  return static_cast<uint32_t>(kFirstRef + kRefSize * place);
}

// Keeps the first 40 characters. The build checks that every variable of the board's setup data fits whole.
inline Name ToName(TextView text) {
  Name name{};
  text.copy(name.data(), name.size());
  return name;
}

}  // namespace zorv::engine::blob
