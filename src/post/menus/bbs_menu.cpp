// The plainest boot menu: a box on the text screen that needs no popup.
#include "base/firmware.h"
#include "engine/hooks.h"
#include "post/menus/boot_now.h"
#include "textui/drawing.h"
#include "textui/keys.h"
#include "textui/post_text.h"
#include "textui/screen.h"
#include "textui/text_metrics.h"

namespace zorv::post {
namespace {

using namespace textui;

constexpr CellRect kTitleBox{17, 7, 35, 3};
constexpr CellPosition kTitle{30, 8};
constexpr CellPosition kFirstEntry{20, 10};
constexpr int kArrowColumn = 50;
constexpr int kMaxRows = 8;
constexpr int kMaxNameWidth = 28;

class BbsMenu {
 public:
  explicit BbsMenu(const std::vector<Text>& names) : names_{names}, count_{static_cast<int>(names.size())} {}

  std::optional<uint16_t> Run() {
    DiscardWaitingKeys();
    Draw();
    for (;;) {
      const Result<efi::KeyRecord> key = ReadKeyWithTimeout();
      if (!key) continue;
      if (key->scanCode == efi::ScanCode::kEscape) return std::nullopt;
      if (key->character == efi::kCharEnter) return static_cast<uint16_t>(selected_);
      if (key->scanCode == efi::ScanCode::kUp) Move(-1);
      if (key->scanCode == efi::ScanCode::kDown) Move(+1);
    }
  }

 private:
  void Move(int step) {
    if (selected_ + step < 0 || selected_ + step >= count_) return;
    selected_ += step;
    top_ = std::clamp(top_, selected_ - rows() + 1, selected_);
    moreAbove_ = step > 0 ? selected_ >= kMaxRows : selected_ > 0;
    moreBelow_ = step > 0 ? selected_ < count_ - 1 : selected_ < count_ - kMaxRows;
    Draw();
  }

  void Draw() const {
    const CellRect list{kTitleBox.column, kTitleBox.lastRow(), kTitleBox.width, rows() + 2};
    DrawBox(kTitleBox, kWhite);
    DrawString(kTitle.column, kTitle.row, u"BBS MENU", kWhite);
    DrawBox(list, kWhite);
    Put(list.column, list.row, glyph::kLeftJoin);
    Put(list.lastColumn(), list.row, glyph::kRightJoin);
    for (int row = 0; row < rows(); ++row) {
      const int entry = top_ + row;
      DrawString(kFirstEntry.column, kFirstEntry.row + row, Ellipsize(names_[entry], kMaxNameWidth),
                 entry == selected_ ? kWhite : kLightGray);
    }
    if (count_ > kMaxRows && moreAbove_) Put(kArrowColumn, kFirstEntry.row, glyph::kUp);
    if (count_ > kMaxRows && moreBelow_) Put(kArrowColumn, list.lastRow() - 1, glyph::kDown);
    MarkRowsDirty(kTitleBox.row, list.lastRow());
    FlushScreen();
  }

  static void Put(int column, int row, char16_t character) { PutCharCell(character, CellIndex(column, row)); }

  int rows() const { return std::min(count_, kMaxRows); }

  const std::vector<Text>& names_;
  const int count_;
  int selected_ = 0;
  int top_ = 0;
  bool moreAbove_ = false;
  bool moreBelow_ = true;
};

}  // namespace

void ShowBbsMenu() {
  if (!System().conOut) return;
  IgnoreError(SelectTextMode());
  ClearGraphicsScreen();
  ClearScreen();
  PostText().cursor = {0, ScreenRows() - 1};
  BootNowList().chosen = BbsMenu{BootNowList().names}.Run();
  if (!BootNowList().chosen) engine::Hooks().proceedToBoot();
}

}  // namespace zorv::post
