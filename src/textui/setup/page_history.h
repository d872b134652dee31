// The way by which the user came to the page shown, so that Escape can retrace it.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/ids.h"

namespace zorv::textui {

class PageHistory {
 public:
  void RestartAt(engine::PageNumber page) { pages_ = {page}; }

  // Coming back to a page forgets everything visited since.
  void Push(engine::PageNumber page) {
    pages_.erase(std::ranges::find(pages_, page), pages_.end());
    pages_.push_back(page);
  }

  std::optional<engine::PageNumber> Previous() const {
    return pages_.size() < 2 ? std::nullopt : std::optional{pages_[pages_.size() - 2]};
  }

 private:
  std::vector<engine::PageNumber> pages_;
};

}  // namespace zorv::textui
