#include "engine/forms/form_sets.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/firmware.h"
#include "base/singleton.h"
#include "base/variables.h"
#include "engine/forms/database.h"
#include "engine/forms/package_queue.h"
#include "engine/forms/references.h"
#include "engine/forms/static_pages.h"
#include "engine/hii/strings.h"
#include "engine/parser/form_package.h"
#include "engine/parser/page_links.h"
#include "engine/parser/parser.h"
#include "engine/peers.h"
#include "engine/post_screen_client.h"
#include "engine/questions/refresh_events.h"
#include "engine/state.h"
#include "engine/variables/defaults.h"
#include "uefi/hii_database.h"
#include "uefi/runtime_services.h"
#include "uefi/system_table.h"
#include "uefi/text_output.h"

namespace zorv::engine {
namespace {

constexpr VariableName kDynamicPageCount{u"DynamicPageCount", "B63BF800-F267-4F55-9217-E97FB3B69846"_guid};

struct Collection {
  std::vector<FormSetRecord> formSets;
  std::optional<SendFormRequest> sendForm;
  bool applyingChanges = false;
  // Other modules read it as a count of changes: every form set parsed adds one, every removal takes one away.
  uint64_t dynamicPageCount = 0;
};

Collection& Collected() { return Singleton<Collection>(); }

FormSetRecord* FindFormSet(efi::HiiHandle handle) {
  const auto found = std::ranges::find(Collected().formSets, handle, &FormSetRecord::handle);
  return found == Collected().formSets.end() ? nullptr : &*found;
}

FormSetRecord MakeRecord(efi::HiiHandle handle, FormPackage package) {
  const GuidRecord id = ReadFormSetClass(FormSetOpcode(*package));
  return {.handle = handle, .package = std::move(package), .id = id};
}

Result<Buffer> ExportPackageList(efi::HiiHandle handle) {
  TRY(LocateHiiProtocols());
  efi::HiiDatabaseProtocol* database = State().hiiDatabase;
  // Some databases refuse a null buffer even when it is only the size that is wanted.
  efi::HiiPackageListHeader probe;
  size_t size = 0;
  const Status sized = database->ExportPackageLists(database, handle, &size, &probe);
  if (sized != Status::kBufferTooSmall) return Status::kNotFound;
  Buffer list = TRY(Buffer::Allocate(size));
  TRY(database->ExportPackageLists(database, handle, &size, list.data()));
  return list;
}

Result<Buffer> CopyFirstFormPackage(ByteSpan list) {
  ByteReader in{Clip(list, 0, TRY(ReadAt<efi::HiiPackageListHeader>(list)).length)};
  TRY(in.Skip(sizeof(efi::HiiPackageListHeader)));
  for (;;) {
    const auto header = TRY(ByteReader{in}.Read<efi::HiiPackageHeader>());
    if (header.type() == efi::HiiPackageType::kEnd || header.length() < sizeof header) return Status::kNotFound;
    const ByteSpan package = TRY(in.Bytes(header.length()));
    if (header.type() == efi::HiiPackageType::kForms) return Buffer::CopyOf(package);
  }
}

Result<std::vector<efi::HiiHandle>> ListPackageLists() {
  if (Collected().sendForm) return Collected().sendForm->handles;
  efi::HiiDatabaseProtocol* database = State().hiiDatabase;
  std::vector<efi::HiiHandle> handles(1);
  size_t size = sizeof(efi::HiiHandle);
  const auto list = [&] {
    return database->ListPackageLists(database, efi::HiiPackageType::kAll, nullptr, &size, handles.data());
  };
  Status status = list();
  if (status == Status::kBufferTooSmall) {
    handles.resize(size / sizeof(efi::HiiHandle));
    status = list();
  }
  if (status == Status::kNotFound) return std::vector<efi::HiiHandle>{};
  TRY(status);
  handles.resize(size / sizeof(efi::HiiHandle));
  return handles;
}

void ReportTableLimit(TextView limit) {
  constexpr uint64_t kSecondsShown = 20;
  const Text text{limit};
  if (ShowTimedMessageBox(u" Unrecoverable Error", text, kSecondsShown) == Status::kSuccess) return;
  if (efi::SimpleTextOutputProtocol* console = System().conOut) {
    IgnoreError(console->OutputString(console, text.c_str()));
  }
}

void Parse(FormSetRecord& formSet) {
  const std::optional<SendFormRequest>& sendForm = Collected().sendForm;
  const FormSetSource source{
      .handle = formSet.handle,
      .bytes = *formSet.package,
      .package = formSet.package,
      .isStatic = IsStaticFormSet(formSet.id.guid),
      .dynamicParent = State().dynamicParentPage,
      .sendForm = sendForm ? &*sendForm : nullptr,
      .getString = [&](efi::StringId id) { return HiiText(formSet.handle, id); },
      .reportTableLimit = ReportTableLimit,
  };
  formSet.parsed = true;
  formSet.counted = !IsError(ParseFormSet(Database(), source));
}

void PublishDynamicPageCount() {
  IgnoreError(SetVariable(kDynamicPageCount, efi::kVariableBootService, BytesOf(Collected().dynamicPageCount)));
  ReloadEditVariable(slot::kDynamicPageCount);
}

std::vector<PagePtr> PagesOf(efi::HiiHandle handle) {
  std::vector<PagePtr> pages;
  std::ranges::copy_if(Database().pages, std::back_inserter(pages),
                       [handle](const PagePtr& page) { return page->handle == handle; });
  return pages;
}

void RemoveFormSetPackage(FormSetRecord& formSet, bool replaceable) {
  CloseRefreshEvents(formSet.handle);
  RemoveMainPageEntries(Database(), formSet.handle);
  for (const PagePtr& page : PagesOf(formSet.handle)) {
    GetFrontEnd().HideTabPage(*page);
    page->handle = nullptr;
    page->replaceable = replaceable;
    for (const ControlPtr& control : page->controls) control->handle = nullptr;
  }
  formSet = {.handle = formSet.handle, .package = nullptr, .id = {}};
}

void AddFormSetPackage(FormSetRecord& formSet, FormPackage package) {
  const size_t previousVariables = Database().variables.size();
  formSet = MakeRecord(formSet.handle, std::move(package));
  Parse(formSet);
  RegisterRefreshEvents(formSet.handle);
  GrowVariableCaches(formSet.handle, previousVariables);
}

void CompleteTableUpdate() {
  for (const PagePtr& page : Database().pages) page->replaceable = false;
  ResolveReferences();
  PublishDynamicPageCount();
}

// `lostForm` is the form that was on the screen, when it belonged to this form set.
void ShowChange(efi::HiiHandle handle, std::optional<efi::FormId> lostForm) {
  const std::vector<PagePtr> pages = PagesOf(handle);
  if (!pages.empty()) GetFrontEnd().RebindNodesToPages();
  std::optional<PageNumber> replacement;
  for (const PagePtr& page : pages) {
    GetFrontEnd().BuildTabPage(page->number);
    if (page->formId == lostForm) replacement = page->number;
  }
  if (lostForm) GetFrontEnd().ShowPageAgain(replacement);
}

// What the package list holds now decides, however many notifications led there.
void Apply(const PackageChange& change) {
  FormPackage package = ExportFormPackage(change.handle);
  FormSetRecord* formSet = FindFormSet(change.handle);
  if (!formSet) {
    if (!change.isNew || !package) return;
    formSet = &Collected().formSets.emplace_back();
    formSet->handle = change.handle;
  }
  const PagePtr shown = Database().GetPageRecord(State().currentPage);
  const bool losesShownPage = shown && shown->handle == change.handle;
  uint64_t& count = Collected().dynamicPageCount;

  if (formSet->package && count > 0) --count;
  RemoveFormSetPackage(*formSet, !change.isNew);
  if (package) AddFormSetPackage(*formSet, std::move(package));
  if (formSet->package && formSet->counted) ++count;
  CompleteTableUpdate();
  ShowChange(change.handle, losesShownPage ? std::optional{shown->formId} : std::nullopt);
}

}  // namespace

std::optional<SendFormRequest>& CurrentSendForm() { return Collected().sendForm; }

FormPackage ExportFormPackage(efi::HiiHandle handle) {
  // A null handle would export the whole database.
  if (!handle) return nullptr;
  const Result<Buffer> list = ExportPackageList(handle);
  if (!list) return nullptr;
  Result<Buffer> package = CopyFirstFormPackage(*list);
  if (!package || !FormSetOpcode(*package)) return nullptr;
  return std::make_shared<const Buffer>(*std::move(package));
}

Status CollectFormSets() {
  ReleaseFormSets();
  if (Database().pages.empty()) return Status::kNotReady;
  TRY(LocateHiiProtocols());
  TRY(StartQueueingPackageChanges());

  std::vector<FormSetRecord>& formSets = Collected().formSets;
  for (const efi::HiiHandle handle : TRY(ListPackageLists())) {
    if (FindFormSet(handle)) continue;
    if (FormPackage package = ExportFormPackage(handle)) formSets.push_back(MakeRecord(handle, std::move(package)));
  }
  BindStaticPages(formSets, Parse);
  for (FormSetRecord& formSet : formSets) {
    if (!formSet.parsed) Parse(formSet);
    RegisterRefreshEvents(formSet.handle);
  }
  Collected().dynamicPageCount = static_cast<uint64_t>(std::ranges::count_if(formSets, &FormSetRecord::counted));
  FitVariableCacheToTable();
  CompleteTableUpdate();
  return Status::kSuccess;
}

void ReleaseFormSets() {
  StopQueueingPackageChanges();
  CloseAllRefreshEvents();
  Collected().formSets.clear();
  ResetDatabase();
  FitVariableCacheToTable();
}

std::optional<GuidRecord> GetFormSetClass(efi::HiiHandle handle) {
  const FormSetRecord* formSet = FindFormSet(handle);
  return formSet && formSet->package ? std::optional{formSet->id} : std::nullopt;
}

void ProcessPackageNotifications() {
  if (Collected().applyingChanges) return;
  const ScopedValue applying{Collected().applyingChanges, true};
  for (const PackageChange& change : TakePackageChanges()) Apply(change);
}

}  // namespace zorv::engine
