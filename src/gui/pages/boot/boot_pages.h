// The two pages behind the front page: one to rearrange the stored boot order, one to boot a device.
#pragma once

namespace zorv::gui {

void ShowBootPriorityPage();
void ShowBootDevicePage();

}  // namespace zorv::gui
