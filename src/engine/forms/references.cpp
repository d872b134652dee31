#include "engine/forms/references.h"

#include "base/byte_reader.h"
#include "base/protocols.h"
#include "engine/forms/database.h"
#include "engine/hii/strings.h"
#include "engine/state.h"
#include "uefi/device_path.h"
#include "uefi/device_path_to_text.h"
#include "uefi/hii_database.h"

namespace zorv::engine {
namespace {

constexpr size_t kLengthWithFormSet = field::kRefFormSet + sizeof(Guid);
constexpr size_t kLengthWithDevicePath = field::kRefDevicePath + sizeof(efi::StringId);

PagePtr FindPageByDevicePath(const ControlRecord& reference, efi::StringId pathString) {
  const Text path = pathString ? HiiText(reference.handle, pathString) : Text{};
  if (path.empty()) return nullptr;
  for (const PagePtr& page : Database().pages) {
    if (page->present() && DriverPathText(page->handle) == path) return page;
  }
  return nullptr;
}

// The shortest REF has no target of its own: that is its default value.
void ResolveByDefault(ControlRecord& reference) {
  reference.destination = reference.page;
  const Result<efi::HiiRef> target = ReadAt<efi::HiiRef>(reference.standardDefault);
  if (!target) return;
  const PagePtr page = target->devicePath
                           ? FindPageByDevicePath(reference, target->devicePath)
                           : Database().FindPageByFormSet(*ReadAt<Guid>(target->formSetGuid), target->formId);
  if (!page || !FindControlByQuestionId(*page, target->questionId)) return;
  reference.destination = page->number;
  reference.destinationQuestion = target->questionId;
}

bool IsAncestorOrSelf(const PageRecord& candidate, PageNumber number) {
  const std::vector<PagePtr>& pages = Database().pages;
  for (size_t steps = 0; number != 0 && number < pages.size() && steps < pages.size(); ++steps) {
    if (number == candidate.number) return true;
    number = pages[number]->parent;
  }
  return false;
}

void ResolveByFormSet(ControlRecord& reference, const PageRecord& own) {
  const SetupDatabase& database = Database();
  const efi::FormId form = reference.question.U16(field::kRefForm);
  if (const PagePtr page = database.FindPageByFormSet(reference.question.GuidAt(field::kRefFormSet), form)) {
    reference.destination = page->number;
    // A link back up must not close the chain of parents into a circle.
    if (!IsAncestorOrSelf(*page, own.number)) page->parent = own.number;
  } else if (const PagePtr sibling = database.FindPageByFormSet(database.FormSetOf(own).guid, form)) {
    reference.destination = sibling->number;
  }
}

void Resolve(ControlRecord& reference, const PageRecord& own) {
  const size_t length = reference.question.length();
  if (length <= field::kRefForm) ResolveByDefault(reference);
  if (length >= kLengthWithFormSet) ResolveByFormSet(reference, own);
  if (length >= kLengthWithDevicePath) {
    const PagePtr page = FindPageByDevicePath(reference, reference.question.U16(field::kRefDevicePath));
    reference.destination = page ? page->number : own.number;
  }
}

}  // namespace

void ResolveReferences() {
  for (const PagePtr& page : Database().pages) {
    if (!page->present()) continue;
    for (const ControlPtr& control : page->controls) {
      if (control->question.Is(efi::IfrOp::kRef)) Resolve(*control, *page);
    }
  }
}

Text DriverPathText(efi::HiiHandle handle) {
  auto* converter = LocateProtocol<efi::DevicePathToTextProtocol>();
  if (!converter || IsError(LocateHiiProtocols())) return {};
  Handle driver = nullptr;
  if (IsError(State().hiiDatabase->GetPackageListHandle(State().hiiDatabase, handle, &driver))) return {};
  const auto* path = driver ? HandleProtocol<efi::DevicePathProtocol>(driver) : nullptr;
  if (!path) return {};
  const PoolPtr<char16_t> text{converter->ConvertDevicePathToText(path, false, false)};
  return text ? Text{text.get()} : Text{};
}

}  // namespace zorv::engine
