// The forms of the board's main form set that the graphical setup knows by their ids, and the tree they form.
#pragma once

#include "engine/forms/records.h"

namespace zorv::gui {

// Its children are the tabs.
inline constexpr efi::FormId kMenuRootForm = 10001;
inline constexpr efi::FormId kMyFavoriteTabForm = 10003;
inline constexpr efi::FormId kStartTabForm = 10004;
inline constexpr efi::FormId kHiddenForm = 10005;
inline constexpr efi::FormId kOverclockingForm = 10009;
inline constexpr efi::FormId kMonitorForm = 10013;
inline constexpr efi::FormId kInformationForm = 10082;
inline constexpr efi::FormId kDramTimingForm = 10403;

// Null unless the main form set has that form.
engine::PagePtr FindEnginePage(efi::FormId form);

efi::FormId FormOf(const engine::ControlRecord& control);

// Whether the page may be shown at all.
bool IsShowablePage(const engine::PageRecord& page);
bool IsTabPage(const engine::PageRecord& page);

// Null for a page at the top.
engine::PagePtr ParentPage(const engine::PageRecord& page);

// The page's ancestors from the top down, and then the page itself.
std::vector<engine::PagePtr> PagesDownTo(const engine::PagePtr& page);

}  // namespace zorv::gui
