// A list of drives beside the list of a folder, under a line with the folder's path.
#pragma once

#include "gui/pages/drives/drive_list.h"
#include "gui/pages/page_builder.h"

namespace zorv::gui {

class FileBrowser {
 public:
  struct Options {
    std::vector<TextView> extensions;
    // Offers only USB drives, and by their bare names.
    bool removableOnly = false;
    std::function<void(const Text& path)> onFile;
    Action onEscape;
  };

  // Starts at the root of the first drive on offer. Without one there are no lists.
  FileBrowser(DriveList list, Options options);
  FileBrowser(const FileBrowser&) = delete;

  // For the page to take as its own children, so that Tab goes from one list to the other.
  const Nodes& nodes() const { return nodes_; }
  const NodePtr& driveList() const { return driveList_; }
  const NodePtr& fileList() const { return fileList_; }

  const DriveList& drives() const { return list_; }
  // Ends with a backslash.
  const Text& folder() const { return folder_; }
  // Nothing when the path would be too long.
  std::optional<Text> PathOf(TextView name) const;

  // Lists the folder again.
  void Refresh() { Enter(folder_); }
  // A name for the path line to show after the folder; an empty one for none.
  void ShowName(Text name) { shownName_ = std::move(name); }

 private:
  std::vector<Text> DriveLines() const;
  Text PathLine() const;
  bool Enter(Text folder);
  void OnDriveChosen(size_t index);
  void OnEntryChosen(size_t index);

  DriveList list_;
  Options options_;
  std::vector<MountedDrive> offered_;
  size_t drive_ = 0;
  Text folder_;
  Text shownName_;
  DirectoryListing entries_;
  std::vector<Text> lines_;
  size_t entry_ = 0;
  NodePtr driveList_;
  NodePtr fileList_;
  Nodes nodes_;
};

}  // namespace zorv::gui
