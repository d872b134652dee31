// The engine's model of forms: pages, the controls on them and the variables behind those.
//
// Pages and controls are shared, and a control keeps its form package alive. So whoever holds a PagePtr, a ControlPtr
// or a copy of a ControlRecord can go on using it after a driver has replaced the form set; it is merely out of date.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/memory.h"
#include "base/text.h"
#include "engine/forms/opcode.h"
#include "engine/ids.h"
#include "uefi/ifr.h"

namespace zorv::engine {

// A FORMS package, from its 4-byte header on.
using FormPackage = std::shared_ptr<const Buffer>;

enum class ControlType : uint16_t {
  kNone = 0,
  kSubmenu = 1,
  kType2 = 2,
  kText = 3,
  kDate = 4,
  kTime = 5,
  kOneOf = 6,
  kSubtitle = 8,
  kInconsistent = 9,
  kCheckbox = 10,
  kNumeric = 11,
  kPassword = 13,
  kType14 = 14,
  kOrderedList = 15,
  kString = 19,
  kNoSubmit = 22,
  kAction = 27,
  kResetButton = 28,
  kRule = 29,
  kSubmenuAlt = 30,
  kCheckboxExt = 31,
};

// What someone who gave the user password sees of a control. Any class but kByCondition overrules its conditions.
enum class AccessClass : uint8_t { kByCondition = 0, kEveryone = 1, kGrayedForUser = 2, kHiddenFromUser = 3 };

struct DefaultEntry {
  efi::DefaultId id;
  std::vector<uint8_t> value;
};

struct Option {
  efi::StringId text;
  uint64_t value;
};

// What makes a control one item of a list that is only known at run time (see CopyDynamicControl).
struct DynamicItem {
  Opcode comparison;  // The comparison with the placeholder, which now compares with `index`.
  uint16_t index;
};

// A question, a statement, a check or a rule.
struct ControlRecord {
  efi::HiiHandle handle = nullptr;  // Whose strings it uses and whose driver it calls.
  ControlType type = ControlType::kNone;
  efi::QuestionId questionId = 0;  // A reset button's DefaultId, a rule's RuleId.
  efi::StringId prompt = 0;        // A subtitle's text too.
  efi::StringId help = 0;
  efi::StringId devicePathString = 0;

  PageNumber page = 0;
  uint16_t keyA = 0;  // The pair identifies the control within its page, across boots.
  uint16_t keyB = 0;
  std::optional<PageNumber> destination;
  efi::QuestionId destinationQuestion = 0;

  VariableIndex variable = kNoVariable;
  uint16_t offset = 0;  // In the variable.

  bool listed = true;  // False for an entry of the main page that leads nowhere.
  AccessClass access = AccessClass::kByCondition;
  bool resetRequired = false;
  bool readOnly = false;
  bool interactive = false;  // Changes go through the driver's callback.
  bool defaultByExpression = false;
  bool hasRefreshEvent = false;
  bool hasMapExpressions = false;
  uint8_t refreshCode = 0;

  // All of one width; empty when the question has no default.
  std::vector<uint8_t> manufacturingDefault;
  std::vector<uint8_t> standardDefault;
  std::vector<DefaultEntry> defaults;

  FormPackage package;
  Opcode question;   // Null for checks and for the entries of the main page.
  Opcode condition;  // The outermost condition or check around it; a rule's expression.

  std::optional<DynamicItem> item;
  std::optional<std::vector<Option>> options;  // When set, offered in place of the form's own.
  // The value of a question without storage, shared with its copies.
  std::shared_ptr<std::vector<uint8_t>> ownValue;

  bool isSubmenu() const { return type == ControlType::kSubmenu || type == ControlType::kSubmenuAlt; }
};
using ControlPtr = std::shared_ptr<ControlRecord>;

// A form.
struct PageRecord {
  efi::HiiHandle handle = nullptr;  // Null for the main page, and when the form set is not or no longer installed.
  uint16_t guidIndex = 0;
  efi::FormId formId = 0;
  efi::StringId title = 0;
  PageNumber number = 0;
  PageNumber parent = 0;
  bool root = false;  // The first form of a form set that the setup data does not know.
  bool modal = false;
  bool dynamic = false;  // Listed on the dynamic parent page.
  bool standardFormMap = false;
  bool replaceable = false;  // Just removed: an update of its form set may take the page's number.
  std::vector<ControlPtr> controls;

  bool present() const { return handle != nullptr; }
};
using PagePtr = std::shared_ptr<PageRecord>;

enum class StoreKind : uint8_t { kBuffer, kEfiVariable, kNameValue };

struct VariableRecord {
  Guid guid{};
  Text name;
  uint32_t attributes = 0;  // 0 stands for non-volatile with boot-service and runtime access.
  // Those of the variable in its store, once read, which may differ: it can only be written with them.
  std::optional<uint32_t> storedAttributes;
  uint32_t varStoreId = 0;
  StoreKind kind = StoreKind::kBuffer;
  bool neverWritten = false;
  bool cacheOnly = false;  // Never read from a store.
  efi::StringId nameString = 0;
  efi::HiiHandle handle = nullptr;  // Null until a form set claims it.
  uint16_t size = 0;
};

// A form set's identity.
struct GuidRecord {
  Guid guid{};
  uint16_t formSetClass = 0;
  uint16_t subclass = 0;

  bool operator==(const GuidRecord&) const = default;
};

enum class SpecialKind : uint32_t {
  kNone = 0,
  kBootOption = 1,
  kMenuAction = 2,
  kHandleList = 3,
  kLanguage = 5,
  kLegacyGroup = 7,
  kHddSecurity = 8,
  kDynamicPage = 14,
  kDriverHealth = 16,
  kDriverHealthController = 17,
  kDriverOption = 18,
};

// Makes a control special when its condition compares a question of a variable with this GUID.
struct SpecialControlRecord {
  Guid variableGuid{};
  bool hasAction = false;  // Choosing it runs the action of `kind`.
  bool callsDriverFirst = false;
  SpecialKind kind = SpecialKind::kNone;
  // Without an action, choosing it boots this firmware-volume file, else the first of these '|'-separated paths.
  std::optional<Guid> bootFile;
  Text bootPaths;
};

}  // namespace zorv::engine
