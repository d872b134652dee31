/*
 * Runs arbitrary bytes through the engine as a form package, an expression, setup data or saved
 * user defaults. The targets that need a running engine go through StartEngine first, which
 * installs fresh setup data and frees the variable cache, so that an input does not work on what
 * the one before it left there.
 */
#include "base/byte_writer.h"
#include "engine/forms/references.h"
#include "engine/forms/setup_data.h"
#include "engine/parser/form_package.h"
#include "engine/parser/parser.h"
#include "engine/questions/conditions.h"
#include "engine/questions/expression.h"
#include "engine/questions/questions.h"
#include "engine/questions/special_controls.h"
#include "engine/variables/defaults.h"
#include "engine/variables/save.h"
#include "sim/machine.h"
#include "tests/fuzz/harness.h"

namespace zorv::test {
namespace {

using namespace engine;

// The engine with a few variables of its own and no page but the main one.
void StartEngine() {
  sim::Machine::Get();
  const VariableRecord variable{.name = u"Variable", .cacheOnly = true, .size = 4};
  // Copies of one record fill the slots up to and including kPasswords, so those indexes are valid
  // without a real variable table.
  InstallSetupData({.pages = {{}}, .variables = {slot::kPasswords + 1, variable}, .guids = {{}}});
  FreeVariableCache();
}

Status Parse(ByteSpan package) {
  StartEngine();
  TRY(ParseFormSet(Database(), {.handle = reinterpret_cast<efi::HiiHandle>(0xF022), .bytes = package}));
  return LoadVariableCache();
}

}  // namespace

FUZZ_TARGET(ifr) {
  // What the collection reads of every form set before it parses any.
  ReadFormSetClass(FormSetOpcode(input));
  if (IsError(Parse(input))) return;
  ResolveReferences();
  IgnoreError(LoadDefaultCaches());
  LoadDefaults(Defaults().standard);
  for (const ControlPtr& control : Database().AllControls()) {
    EvaluateControlCondition(*control);
    GetQuestionOptions(*control);
    GetConditionCompareValue(*control);
    IgnoreError(EvaluateDefaultExpression(*control, efi::kStandardDefaultId));
    if (control->type == ControlType::kResetButton) IgnoreError(ResetPageToDefaultStore(*control));
  }
  for (const PagePtr& page : Database().pages) {
    IgnoreError(DiscardPage(page->number));
    // The way up the parents must reach page 0 in fewer steps than there are pages. With 3 pages,
    // a third step means a loop.
    size_t depth = 0;
    for (PageNumber up = page->parent; up != 0; up = Database().pages.at(up)->parent) {
      ASSERT(++depth < Database().pages.size());
    }
  }
}

// The input is the body of a question's READ, run by both evaluators.
FUZZ_TARGET(expression) {
  StartEngine();
  // 0x82 is an opcode length of 2 with the scope bit 0x80 set, so the input lies inside the READ,
  // and Next steps from the RULE to that READ.
  constexpr uint8_t kOpening[] = {ToUnderlying(efi::IfrOp::kRule), 0x82, ToUnderlying(efi::IfrOp::kRead), 0x82};
  const std::vector<uint8_t> bytes = ByteWriter{}.Bytes(kOpening).Bytes(input).Take();
  const ControlRecord control{.question = Opcode{bytes}};
  IgnoreError(EvaluateExpression(control, control.question.Next()));
  RunMapExpressions(control);
}

FUZZ_TARGET(setup_data) {
  if (const Result<SetupData> data = ParseSetupData(input)) ASSERT(ParseSetupData(WriteSetupData(*data)).ok());
}

FUZZ_TARGET(user_defaults) {
  StartEngine();
  IgnoreError(LoadVariableCache());
  // The input takes the place of the stored record, and the cache has to be loaded before it can
  // go in.
  IgnoreError(EditCache().Assign(slot::kUserDefaults, input));
  LoadUserDefaults();
}

}  // namespace zorv::test
