/*
 * Keeps a current folder and shows it as two lists, drives and entries, under a path line.
 * Choosing a drive or a folder goes through Enter, which replaces the folder, its entries and
 * their lines together; choosing a file hands its full path to the owner. The list boxes read
 * their contents through callbacks into this object, so it has to outlive the page that takes its
 * nodes.
 */
#include "gui/pages/drives/file_browser.h"

#include "base/format.h"
#include "engine/hii/strings.h"
#include "gui/pages/dialogs/confirm_popup.h"
#include "strings/common.h"
#include "strings/drives.h"
#include "themes/drives.h"

namespace zorv::gui {
namespace {

constexpr size_t kLongestPath = 349;
constexpr size_t kLongestShownPath = 80;
constexpr TextView kEllipsis = u"...";
constexpr TextView kParentFolder = u"..";

// A blank as wide as a digit, which keeps the columns straight in a proportional font.
constexpr char16_t kFigureSpace = u'\u2007';
constexpr size_t kSizeColumnWidth = 10;

Text FormatEntry(const FileEntry& entry) {
  const efi::Time& time = entry.modified;
  Text size = entry.directory ? u"<DIR>" : Format(u"%ld", static_cast<uint32_t>(entry.size));
  // The subtraction cannot wrap, because a 32-bit number has at most 10 digits and "<DIR>" has 5.
  // A size of 1234 gets six blanks in front.
  size.insert(0, kSizeColumnWidth - size.size(), kFigureSpace);
  return Format(u"%02d/%02d/%d %02d:%02d     %s        %s", time.month, time.day, time.year, time.hour, time.minute,
                size, entry.name);
}

Text ParentOf(const Text& folder) {
  // The search starts before the trailing backslash, so "fs0:\a\b\" gives "fs0:\a\". In "fs0:\"
  // nothing is found, and a root is its own parent.
  const size_t separator = folder.rfind(u'\\', folder.size() - 2);
  return separator == Text::npos ? folder : folder.substr(0, separator + 1);
}

}  // namespace

FileBrowser::FileBrowser(DriveList list, Options options)
    : list_(std::move(list)),
      options_(std::move(options)),
      offered_(options_.removableOnly ? list_.Removable() : list_.drives),
      folder_(offered_.empty() ? u"fs0:\\" : offered_.front().name) {
  using namespace themes::tool;
  // Refresh runs before the list boxes exist, which is why Enter tests fileList_. Without a drive
  // on offer, plain pictures fill the places of the lists.
  if (!offered_.empty()) {
    Refresh();
    driveList_ = ListBox(kDriveList, {.options = [this] { return DriveLines(); },
                                      .current = [this] { return drive_; },
                                      .onChoose = [this](size_t index) { OnDriveChosen(index); },
                                      .onClose = options_.onEscape});
    fileList_ = ListBox(kFileList, {.options = [this] { return lines_; },
                                    .current = [this] { return entry_; },
                                    .onChoose = [this](size_t index) { OnEntryChosen(index); },
                                    .onClose = options_.onEscape});
  }
  nodes_ = {
      Label(kPathLine, [this] { return PathLine(); }), Label(kDriveTitle, str::kDriveColumn),
      Label(kFolderTitle, str::kFolderColumn),         driveList_ ? driveList_ : PictureBox(kDriveWell),
      fileList_ ? fileList_ : PictureBox(kFileWell),
  };
}

std::optional<Text> FileBrowser::PathOf(TextView name) const {
  if (folder_.size() + name.size() > kLongestPath) return std::nullopt;
  return folder_ + Text{name};
}

std::vector<Text> FileBrowser::DriveLines() const {
  std::vector<Text> lines;
  for (const MountedDrive& drive : offered_) lines.push_back(options_.removableOnly ? drive.name : drive.label);
  return lines;
}

// A long path loses its middle: the drive and the last folders say the most.
Text FileBrowser::PathLine() const {
  Text path = folder_ + shownName_;
  // The cut starts right after the root and takes as many characters as the path has above 80. A
  // path of 100 loses 20 and gains the three dots, which makes 83.
  if (path.size() > kLongestShownPath) path.replace(path.find(u'\\') + 1, path.size() - kLongestShownPath, kEllipsis);
  return engine::EngineText(str::kFilePath) + path;
}

// A folder that cannot be listed is not entered.
bool FileBrowser::Enter(Text folder) {
  // The listing is made before a member changes, so a failure leaves the old folder, entries and
  // lines in step with each other.
  Result<DirectoryListing> listing = ListDirectory(list_, folder, options_.extensions);
  if (!listing) return false;
  // Listing the same folder again keeps the selected row, unless the list has become too short for
  // it.
  if (folder != folder_ || entry_ >= listing->size()) entry_ = 0;
  folder_ = std::move(folder);
  entries_ = std::move(*listing);
  lines_.clear();
  for (const FileEntry& entry : entries_) lines_.push_back(FormatEntry(entry));
  if (fileList_) ShowPageNode(fileList_->parent()->shared_from_this(), fileList_);
  return true;
}

void FileBrowser::OnDriveChosen(size_t index) {
  if (index >= offered_.size()) return;
  // The index is set while Enter runs and put back if the drive's root cannot be listed, so the
  // marked drive matches the folder shown.
  const size_t previous = std::exchange(drive_, index);
  if (!Enter(offered_[index].name)) drive_ = previous;
}

void FileBrowser::OnEntryChosen(size_t index) {
  if (index >= entries_.size()) return;
  entry_ = index;
  // A copy, because Enter replaces entries_.
  const FileEntry entry = entries_[index];
  // The parent is found by shortening the path, so ".." never piles up in it. Other folders get a
  // backslash at the end, which keeps the rule that folder_ ends with one and lets names be
  // appended directly.
  const std::optional<Text> path =
      entry.name == kParentFolder ? ParentOf(folder_) : PathOf(entry.directory ? entry.name + u'\\' : entry.name);
  if (!path) {
    RunMessageBox(str::kError, str::kPathTooLong);
  } else if (entry.directory) {
    Enter(*path);
  } else {
    options_.onFile(*path);
  }
}

}  // namespace zorv::gui
