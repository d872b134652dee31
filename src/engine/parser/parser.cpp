#include "engine/parser/parser.h"

#include "engine/forms/form_sets.h"
#include "engine/parser/control_parser.h"
#include "engine/parser/form_package.h"
#include "engine/parser/page_links.h"
#include "engine/parser/var_store_map.h"

namespace zorv::engine {
namespace {

using enum efi::IfrOp;

constexpr size_t kMaxControlsPerPage = 0xFFFD;

constexpr size_t kFirstFormMapMethod = 4;
constexpr size_t kFormMapMethodSize = sizeof(efi::StringId) + sizeof(Guid);

void ReadFormMapMethods(Opcode formMap, PageRecord& page) {
  for (size_t at = kFirstFormMapMethod; at + kFormMapMethodSize <= formMap.length(); at += kFormMapMethodSize) {
    if (formMap.GuidAt(at + sizeof(efi::StringId)) != efi::kStandardFormGuid) continue;
    page.title = formMap.U16(at);
    page.standardFormMap = true;
    return;
  }
}

class FormSetParser {
 public:
  FormSetParser(SetupDatabase& database, const FormSetSource& source, Opcode formSet)
      : database_{database}, source_{source}, formSet_{formSet}, stores_{database, source} {}

  Status Parse() {
    stores_.AddSetupPlaceholder(id_.guid);
    const Status walked = Walk();
    TRY(PlacePages(database_, pages_));
    AddMainPageEntry(database_, source_.handle, pages_.empty() ? PageNumber{0} : pages_.front()->number,
                     formSet_.U16(field::kFormSetTitle), formSet_.U16(field::kFormSetHelp));
    if (!source_.isStatic) {
      for (const PagePtr& page : pages_) {
        if (page->parent == 0) MakeRoot(*page);
      }
    }
    TRY(walked);
    const bool unlisted = id_.guid == efi::kDriverHealthFormSetGuid && !source_.isStatic && !source_.sendForm;
    return unlisted ? Status::kAborted : Status::kSuccess;
  }

 private:
  Status Walk() {
    scopes_.push_back(formSet_);
    for (Opcode op = formSet_.Next(); op && !scopes_.empty();) {
      if (op.Is(kEnd)) {
        CloseScope();
      } else if (form_ && ControlTypeOf(op)) {
        AddControl(op);
        // Only a subtitle has statements inside it.
        if (!op.Is(kSubtitle) || op.Next().Is(kEnd)) {
          SkipControlScope(op);
          op = op.AfterScope();
          continue;
        }
      } else {
        TRY(ReadStructure(op));
      }
      if (op.opensScope() && !op.Is(kEnd)) scopes_.push_back(op);
      op = op.Next();
    }
    return Status::kSuccess;
  }

  Status ReadStructure(Opcode op) {
    if (op.IsCondition() && op.opensScope() && !condition_) condition_ = op;
    if (op.Is(kVarStore, kVarStoreEfi, kVarStoreNameValue)) return stores_.AddVarStore(op);
    if (form_) return Status::kSuccess;
    if (op.Is(kForm, kFormMap)) return StartPage(op);
    if (IsClassExtension(op, efi::kIfrExtendClass)) id_.formSetClass = op.U16(field::kExtendedValue);
    if (IsClassExtension(op, efi::kIfrExtendSubclass)) id_.subclass = op.U16(field::kExtendedValue);
    return Status::kSuccess;
  }

  void CloseScope() {
    const Opcode closed = scopes_.back();
    scopes_.pop_back();
    if (closed == condition_) condition_ = {};
    if (closed != form_) return;
    form_ = {};
    if (page().controls.size() > kMaxControlsPerPage) {
      source_.reportTableLimit(u"Reached VSK Maximum supported Controls");
    }
  }

  Status StartPage(Opcode form) {
    if (form.Is(kFormMap) && form.length() < kFirstFormMapMethod + kFormMapMethodSize) return Status::kInvalidParameter;
    form_ = form;
    formLocked_ = false;
    nestingCount_ = 0;
    pages_.push_back(std::make_shared<PageRecord>());
    page().handle = source_.handle;
    page().guidIndex = database_.FindOrAddGuidRecord(id_);
    page().formId = form.U16(field::kOperand);
    page().title = form.U16(field::kFormTitle);
    if (form.Is(kFormMap)) ReadFormMapMethods(form, page());
    return Status::kSuccess;
  }

  void AddControl(Opcode op) {
    formLocked_ |= op.Is(kLocked);
    page().modal |= op.Is(kModalTag);
    Append(op, condition_);
    if (op.IsQuestion()) AddNestedChecks(op);
  }

  // The checks of a question follow it on the page, free of the conditions around the question.
  void AddNestedChecks(Opcode question) {
    if (!question.opensScope()) return;
    for (Opcode child = question.Next(); child && !child.Is(kEnd); child = child.AfterScope()) {
      if (child.IsCheck()) Append(child, {});
      if (!child.IsCondition()) continue;
      for (const Opcode inner : child.Scope()) {
        if (inner.IsCheck()) Append(inner, child);
      }
    }
  }

  void Append(Opcode op, Opcode condition) {
    auto control = std::make_shared<ControlRecord>(ParseControl(op, condition));
    control->handle = source_.handle;
    control->package = source_.package;
    control->keyA = nestingCount_;
    control->keyB = static_cast<uint16_t>(page().controls.size());
    control->readOnly |= formLocked_;
    control->hasMapExpressions = page().standardFormMap && HasMapExpressions(op);
    BindVariable(*control, stores_.ResolveQuestionVariable(*control), database_);
    page().controls.push_back(std::move(control));
  }

  void SkipControlScope(Opcode op) {
    for ([[maybe_unused]] const Opcode inner : op.Scope()) ++nestingCount_;
    if (op.opensScope()) ++nestingCount_;
  }

  void MakeRoot(PageRecord& page) const {
    const bool reachedOtherwise =
        id_.guid == efi::kDriverHealthFormSetGuid || id_.guid == efi::kUserCredentialFormSetGuid;
    page.title = formSet_.U16(field::kFormSetTitle);
    if (const SendFormRequest* request = source_.sendForm) {
      page.root = request->formSetGuid ? *request->formSetGuid == id_.guid : reachedOtherwise;
      return;
    }
    page.root = true;
    if (reachedOtherwise) return;
    page.dynamic = true;
    page.parent = source_.dynamicParent;
  }

  PageRecord& page() { return *pages_.back(); }

  SetupDatabase& database_;
  const FormSetSource& source_;
  const Opcode formSet_;
  GuidRecord id_{.guid = formSet_.GuidAt(field::kOperand)};
  VarStoreMap stores_;
  std::vector<PagePtr> pages_;

  std::vector<Opcode> scopes_;
  Opcode condition_;  // The outermost one that is open, inside the form or around it.
  Opcode form_;
  bool formLocked_ = false;
  uint16_t nestingCount_ = 0;
};

}  // namespace

Status ParseFormSet(SetupDatabase& database, const FormSetSource& source) {
  const Opcode formSet = FormSetOpcode(source.bytes);
  if (!formSet) return Status::kUnsupported;
  const Guid formSetClass = formSet.GuidAt(field::kFormSetClassGuid);
  if (formSetClass != efi::kPlatformSetupFormSetGuid && formSetClass != efi::kDriverHealthFormSetGuid) {
    return Status::kAborted;
  }
  TRY(ValidateFormSet(formSet));
  return FormSetParser{database, source, formSet}.Parse();
}

}  // namespace zorv::engine
