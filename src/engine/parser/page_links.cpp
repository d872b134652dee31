#include "engine/parser/page_links.h"

#include <algorithm>

namespace zorv::engine {
namespace {

constexpr size_t kMaxPages = 0xFFFF;
constexpr size_t kNoParent = SIZE_MAX;

// A wider gap follows this many entries of the main page.
constexpr ptrdiff_t kMainPageEntriesBeforeGap = 7;

// Finds a form's place among the pages of its form set.
class FormIndex {
 public:
  explicit FormIndex(std::span<const PagePtr> pages) {
    for (size_t place = 0; place < pages.size(); ++place) entries_.emplace_back(pages[place]->formId, place);
    std::ranges::sort(entries_);
  }

  std::optional<size_t> Find(efi::FormId id) const {
    const auto found = std::ranges::lower_bound(entries_, Entry{id, 0});
    return found != entries_.end() && found->first == id ? std::optional{found->second} : std::nullopt;
  }

 private:
  using Entry = std::pair<efi::FormId, size_t>;
  std::vector<Entry> entries_;
};

void Number(SetupDatabase& database, const PagePtr& page, std::vector<PagePtr>& replaceable) {
  const auto old = std::ranges::find_if(replaceable, [&](const PagePtr& candidate) {
    return candidate->formId == page->formId && candidate->controls.size() == page->controls.size() &&
           database.FormSetOf(*candidate).guid == database.FormSetOf(*page).guid;
  });
  if (old == replaceable.end()) {
    page->number = static_cast<PageNumber>(database.pages.size());
    database.pages.push_back(page);
  } else {
    page->number = (*old)->number;
    database.pages[page->number] = page;
    replaceable.erase(old);
  }
  for (const ControlPtr& control : page->controls) control->page = page->number;
}

// Sets the destinations and returns each page's parent: the last other page that leads to it.
std::vector<size_t> FollowSubmenus(std::span<const PagePtr> pages) {
  const FormIndex forms{pages};
  std::vector<size_t> parents(pages.size(), kNoParent);
  for (size_t place = 0; place < pages.size(); ++place) {
    for (const ControlPtr& control : pages[place]->controls) {
      if (!control->isSubmenu()) continue;
      const std::optional<size_t> target = forms.Find(control->question.U16(field::kRefForm));
      control->destination = target ? pages[*target]->number : PageNumber{0};
      if (target && *target != 0 && *target != place) parents[*target] = place;
    }
  }
  return parents;
}

// Going back must end somewhere: a page whose ancestors run in a circle is hung under the first page.
void BreakLoops(std::vector<size_t>& parents) {
  std::vector<bool> reachesTop(parents.size());
  std::vector<size_t> visitedFrom(parents.size(), kNoParent);
  const auto isOpen = [&](size_t page) { return page != kNoParent && !reachesTop[page]; };
  for (size_t place = 0; place < parents.size(); ++place) {
    size_t ancestor = place;
    for (; isOpen(ancestor) && visitedFrom[ancestor] != place; ancestor = parents[ancestor]) {
      visitedFrom[ancestor] = place;
    }
    if (isOpen(ancestor)) parents[place] = 0;
    for (ancestor = place; isOpen(ancestor); ancestor = parents[ancestor]) reachesTop[ancestor] = true;
  }
}

}  // namespace

Status PlacePages(SetupDatabase& database, std::span<const PagePtr> pages) {
  if (database.pages.size() + pages.size() > kMaxPages) return Status::kOutOfResources;
  std::vector<PagePtr> replaceable;
  std::ranges::copy_if(database.pages, std::back_inserter(replaceable), &PageRecord::replaceable);
  for (const PagePtr& page : pages) Number(database, page, replaceable);

  std::vector<size_t> parents = FollowSubmenus(pages);
  BreakLoops(parents);
  for (size_t place = 0; place < pages.size(); ++place) {
    if (parents[place] != kNoParent) pages[place]->parent = pages[parents[place]]->number;
  }
  return Status::kSuccess;
}

void AddMainPageEntry(SetupDatabase& database, efi::HiiHandle handle, PageNumber destination, efi::StringId prompt,
                      efi::StringId help) {
  std::vector<ControlPtr>& controls = database.pages.front()->controls;
  const auto add = [&]() -> ControlRecord& {
    controls.push_back(std::make_shared<ControlRecord>());
    controls.back()->handle = handle;
    return *controls.back();
  };
  if (std::ranges::count_if(controls, &ControlRecord::isSubmenu) == kMainPageEntriesBeforeGap) add();
  add();
  ControlRecord& entry = add();
  entry.type = ControlType::kSubmenu;
  entry.destination = destination;
  entry.prompt = prompt;
  entry.help = help;
}

void RemoveMainPageEntries(SetupDatabase& database, efi::HiiHandle handle) {
  std::erase_if(database.pages.front()->controls,
                [handle](const ControlPtr& control) { return control->handle == handle; });
}

}  // namespace zorv::engine
