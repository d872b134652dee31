// IFR, the byte code of HII forms: opcodes, value types and flags. Every opcode starts with its code and a byte that
// holds its length and whether it opens a scope, which a later kEnd closes. Fields are unaligned and little-endian.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

using QuestionId = uint16_t;
using FormId = uint16_t;
using VarStoreId = uint16_t;
using DefaultId = uint16_t;
inline constexpr DefaultId kStandardDefaultId = 0;

inline constexpr size_t kIfrHeaderSize = 2;
inline constexpr uint8_t kIfrLengthMask = 0x7F;
inline constexpr uint8_t kIfrScopeBit = 0x80;

enum class IfrOp : uint8_t {
  kForm = 0x01,
  kSubtitle = 0x02,
  kText = 0x03,
  kImage = 0x04,
  kOneOf = 0x05,
  kCheckbox = 0x06,
  kNumeric = 0x07,
  kPassword = 0x08,
  kOneOfOption = 0x09,
  kSuppressIf = 0x0A,
  kLocked = 0x0B,
  kAction = 0x0C,
  kResetButton = 0x0D,
  kFormSet = 0x0E,
  kRef = 0x0F,
  kNoSubmitIf = 0x10,
  kInconsistentIf = 0x11,
  kEqIdVal = 0x12,
  kEqIdId = 0x13,
  kEqIdValList = 0x14,
  kAnd = 0x15,
  kOr = 0x16,
  kNot = 0x17,
  kRule = 0x18,
  kGrayOutIf = 0x19,
  kDate = 0x1A,
  kTime = 0x1B,
  kString = 0x1C,
  kRefresh = 0x1D,
  kDisableIf = 0x1E,
  kAnimation = 0x1F,
  kToLower = 0x20,
  kToUpper = 0x21,
  kMap = 0x22,
  kOrderedList = 0x23,
  kVarStore = 0x24,
  kVarStoreNameValue = 0x25,
  kVarStoreEfi = 0x26,
  kVarStoreDevice = 0x27,
  kVersion = 0x28,
  kEnd = 0x29,
  kMatch = 0x2A,
  kGet = 0x2B,
  kSet = 0x2C,
  kRead = 0x2D,
  kWrite = 0x2E,
  kEqual = 0x2F,
  kNotEqual = 0x30,
  kGreaterThan = 0x31,
  kGreaterEqual = 0x32,
  kLessThan = 0x33,
  kLessEqual = 0x34,
  kBitwiseAnd = 0x35,
  kBitwiseOr = 0x36,
  kBitwiseNot = 0x37,
  kShiftLeft = 0x38,
  kShiftRight = 0x39,
  kAdd = 0x3A,
  kSubtract = 0x3B,
  kMultiply = 0x3C,
  kDivide = 0x3D,
  kModulo = 0x3E,
  kRuleRef = 0x3F,
  kQuestionRef1 = 0x40,
  kQuestionRef2 = 0x41,
  kUint8 = 0x42,
  kUint16 = 0x43,
  kUint32 = 0x44,
  kUint64 = 0x45,
  kTrue = 0x46,
  kFalse = 0x47,
  kToUint = 0x48,
  kToString = 0x49,
  kToBoolean = 0x4A,
  kMid = 0x4B,
  kFind = 0x4C,
  kToken = 0x4D,
  kStringRef1 = 0x4E,
  kStringRef2 = 0x4F,
  kConditional = 0x50,
  kQuestionRef3 = 0x51,
  kZero = 0x52,
  kOne = 0x53,
  kOnes = 0x54,
  kUndefined = 0x55,
  kLength = 0x56,
  kDup = 0x57,
  kThis = 0x58,
  kSpan = 0x59,
  kValue = 0x5A,
  kDefault = 0x5B,
  kDefaultStore = 0x5C,
  kFormMap = 0x5D,
  kCatenate = 0x5E,
  kGuid = 0x5F,
  kSecurity = 0x60,
  kModalTag = 0x61,
  kRefreshId = 0x62,
  kWarningIf = 0x63,
};

enum class IfrType : uint8_t {
  kUint8 = 0,
  kUint16 = 1,
  kUint32 = 2,
  kUint64 = 3,
  kBoolean = 4,
  kTime = 5,
  kDate = 6,
  kString = 7,
  kOther = 8,
  kUndefined = 9,
  kAction = 10,
  kBuffer = 11,
  kRef = 12,
};

struct HiiTime {
  uint8_t hour;
  uint8_t minute;
  uint8_t second;
};

struct HiiDate {
  uint16_t year;
  uint8_t month;
  uint8_t day;
};

struct [[gnu::packed]] HiiRef {
  QuestionId questionId;
  FormId formId;
  uint8_t formSetGuid[16];
  StringId devicePath;
};
static_assert(sizeof(HiiRef) == 22);

// The argument of a driver's callback. A value of type kBuffer starts here too and may be longer.
union [[gnu::packed]] IfrTypeValue {
  HiiRef ref;
  uint8_t u8;
  uint16_t u16;
  uint32_t u32;
  uint64_t u64;
  uint8_t boolean;
  HiiTime time;
  HiiDate date;
  StringId string;
};
static_assert(sizeof(IfrTypeValue) == 22);

// The flags byte of the question header.
inline constexpr uint8_t kIfrQuestionReadOnly = 0x01;
inline constexpr uint8_t kIfrQuestionCallback = 0x04;
inline constexpr uint8_t kIfrQuestionResetRequired = 0x10;

// The flags of kOneOf and kNumeric. The value is 1 << (flags & kIfrNumericSizeMask) bytes wide.
inline constexpr uint8_t kIfrNumericSizeMask = 0x03;
inline constexpr uint8_t kIfrDisplayMask = 0x30;
inline constexpr uint8_t kIfrDisplaySigned = 0x00;
inline constexpr uint8_t kIfrDisplayUnsigned = 0x10;
inline constexpr uint8_t kIfrDisplayHex = 0x20;

inline constexpr uint8_t kIfrCheckboxDefault = 0x01;
inline constexpr uint8_t kIfrCheckboxManufacturingDefault = 0x02;

inline constexpr uint8_t kIfrOptionDefault = 0x10;
inline constexpr uint8_t kIfrOptionManufacturingDefault = 0x20;

// Where a kDate or kTime question keeps its value.
inline constexpr uint8_t kIfrStorageMask = 0x30;
inline constexpr uint8_t kIfrStorageVariable = 0x00;
inline constexpr uint8_t kIfrStorageClock = 0x10;
inline constexpr uint8_t kIfrStorageWakeup = 0x20;

// The first class GUID of a form set says which browser it is meant for.
inline constexpr Guid kPlatformSetupFormSetGuid = "93039971-8545-4B04-B45E-32EB8326040E"_guid;
inline constexpr Guid kDriverHealthFormSetGuid = "F22FC20C-8CF4-45EB-8E06-AD4E50B95DD3"_guid;
inline constexpr Guid kUserCredentialFormSetGuid = "337F4407-5AEE-4B83-B2A7-4EADCA3088CD"_guid;

// The method of a kFormMap that makes it an ordinary form.
inline constexpr Guid kStandardFormGuid = "3BD2F4EC-E524-46E4-A9D8-510117425562"_guid;

// A kGuid opcode with this GUID carries a form set's class or subclass: the byte after the GUID says which, and the
// 16-bit value follows it. Other GUIDs give that byte other meanings.
inline constexpr Guid kIfrClassExtensionGuid = "0F0B1735-87A0-4193-B266-538C38AF48CE"_guid;
inline constexpr uint8_t kIfrExtendClass = 3;
inline constexpr uint8_t kIfrExtendSubclass = 4;

}  // namespace zorv::efi
