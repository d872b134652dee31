// What the screens of the profile tool and of the firmware update have in common.
#pragma once

#include "gui/pages/page_builder.h"

namespace zorv::gui {

// Of a firmware, ready to show. Empty lines stay empty.
struct FirmwareLines {
  Text model;
  Text version;
  Text date;
};

// `model` is the board's name.
FirmwareLines DescribeRunningFirmware(std::string_view model);

// A strip with an icon, a title and the three lines.
NodePtr FirmwareCard(const Style& place, const Style& icon, TextSource title, std::function<FirmwareLines()> lines);
NodePtr HelpCard(const Style& place, TextSource text);

// A whole screen whose header has the title and an Exit button, which does what Escape does. Of the hot keys only the
// screen capture works on it. `content` comes first in the order of the focus.
NodePtr ToolScreen(TextSource title, PageEvents events, const Nodes& content);

// For PageEvents::onKey: keeps every hot key but Escape and the screen capture from acting.
bool SwallowHotKeys(const efi::KeyRecord& key);

}  // namespace zorv::gui
