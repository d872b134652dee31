// Every property a style can hold. A control reads the ones it knows and ignores the rest. A colour of 0 and an empty
// image mean "not set". Lengths marked kHorizontal or kVertical are scaled on reading; the others by their control.
#pragma once

#include "gui/framework/widgets/style.h"

namespace zorv::gui {

// How a page container moves the focus when a child hands it an arrow key or Tab.
enum class PageNavigationMode : uint8_t {
  kWrap = 0,           // All arrows wrap around.
  kPassAtEnds = 1,     // All arrows move; past either end the enclosing control takes over.
  kTabCycles = 2,      // Left and Right as kPassAtEnds, Up and Down are dropped, Tab wraps.
  kRowPassDown = 3,    // Left and Right wrap, Down is passed on, Up is dropped.
  kRowPassUp = 4,      // Left and Right wrap, Up is passed on, Down is dropped.
  kRowPassBoth = 5,    // Left and Right wrap, Up and Down are passed on.
  kRowStopAtEnds = 6,  // Left and Right stop at the ends, Up and Down are dropped.
  kTransparent = 7,    // Every command is passed on.
  kAllCycle = 8,       // All arrows and Tab wrap around.
};

enum class RowMode : uint8_t {
  kPlain = 0,        // Left, Right and Tab go to the enclosing control.
  kCycle = 1,        // Left, Right and Tab cycle through the row.
  kCycleArrows = 2,  // Left and Right cycle; Tab goes to the enclosing control.
  kRightToLeft = 3,  // As kCycleArrows, with the children placed from the bottom-right corner.
};

enum class IconPlacement : uint8_t { kNone, kLeft, kRight, kAbove };
enum class SwitchTexts : uint8_t { kNone, kOnOff, kPwmDc };

namespace style {

// Geometry
inline constexpr Property<int> X{301, Scaling::kHorizontal};
inline constexpr Property<int> Y{302, Scaling::kVertical};
inline constexpr Property<int> Width{303, Scaling::kHorizontal};
inline constexpr Property<int> Height{304, Scaling::kVertical};
inline constexpr Property<int> PaddingX{322, Scaling::kHorizontal};  // Shifts the content view.
inline constexpr Property<int> PaddingY{323, Scaling::kVertical};
inline constexpr Property<bool> AutoHeight{330};
inline constexpr Property<bool> AutoWidth{331};
inline constexpr Property<bool> AutoSize{332};

constexpr Style At(int x, int y) { return X(x) | Y(y); }
constexpr Style Size(int width, int height) { return Width(width) | Height(height); }
constexpr Style Bounds(int x, int y, int width, int height) { return At(x, y) | Size(width, height); }

// Colours and images, by look: normal, focused, grayed, hovered, hovered and focused
inline constexpr LookProperty<Color> TextColor{305, 314, 315, 316, 317};
inline constexpr LookProperty<Color> Background{306, 336, 339, 337, 338};
inline constexpr LookProperty<Color> BorderColor{1000, 1001, 1002, 1003, 1004};
inline constexpr LookProperty<Color> FillColor{1005, 1006, 1007, 1008, 1009};
inline constexpr LookProperty<ImageRef> Picture{372, 373, 374, 375, 376};
inline constexpr LookProperty<ImageRef> Icon{382, 383, 386, 384, 385};
inline constexpr Property<Color> MarkedTextColor{1024};
inline constexpr Property<uint8_t> Alpha{329};

// The layers of the frame
inline constexpr Property<bool> DrawFill{393};
inline constexpr Property<bool> DrawBorder{394};
inline constexpr Property<bool> DrawShadow{395};
inline constexpr Property<int> CornerRadius{611};

// Text
inline constexpr Property<const Guid*> Font{309};
inline constexpr Property<int> TextSize{310, Scaling::kVertical};
inline constexpr Property<Align> TextAlign{312};
inline constexpr Property<Align> TextVerticalAlign{328};
inline constexpr Property<int> TextX{333, Scaling::kHorizontal};
inline constexpr Property<int> TextRightInset{334, Scaling::kHorizontal};
inline constexpr Property<int> MinimumHeight{402, Scaling::kVertical};

// Focus
inline constexpr Property<bool> Focusable{335};
inline constexpr Property<bool> TracksFocusMark{366};
inline constexpr Property<bool> KeysToNextMember{409};

// Layouts
inline constexpr Property<Axis> Orientation{340};
inline constexpr Property<int> CrossExtra{341};
inline constexpr Property<int> LeftMargin{342};
inline constexpr Property<int> TopMargin{343};
inline constexpr Property<int> HorizontalGap{344};
inline constexpr Property<int> VerticalGap{345};
inline constexpr Property<int> StartOffset{346};
inline constexpr Property<int> Spacing{347};

// Pages, rows and horizontal lists
inline constexpr Property<PageNavigationMode> Navigation{353};
inline constexpr Property<uint8_t> RefreshTicks{354};  // In tenths of a second.
inline constexpr Property<bool> ClipChildren{405};
inline constexpr Property<RowMode> RowLayout{407};
inline constexpr Property<bool> ActivateOnMove{388};
inline constexpr Property<bool> NoWrap{400};
// A page reports kFocusMoved with the item of each control inside it that takes the keyboard focus; the root of a
// page built by page_builder.h passes the news to that item (GuiItemHeader::OnFocused).
inline constexpr Property<bool> ReportFocus{411};

// Tree nodes; the icons are ids in the package of the normal Picture
inline constexpr Property<bool> Expandable{348};
inline constexpr Property<uint16_t> ExpandedIcon{599};
inline constexpr Property<uint16_t> CollapsedIcon{600};
inline constexpr Property<uint16_t> HoverIcon{602};
inline constexpr Property<uint16_t> HotHoverIcon{603};

// Buttons and text-icon items
inline constexpr Property<bool> FitToText{349};
inline constexpr Property<int> SidePadding{410, Scaling::kHorizontal};  // As wide as the text, plus this on each side.
inline constexpr Property<int> IconSize{350, Scaling::kHorizontal};
inline constexpr Property<int> TextWidth{351, Scaling::kHorizontal};
inline constexpr Property<IconPlacement> IconAt{352};
inline constexpr Property<bool> ActivateOnFocus{392};
inline constexpr Property<Color> PlainTextBackground{396};
inline constexpr Property<Color> MarkedTextBackground{397};
inline constexpr Property<bool> ReportWhenNotFocusable{399};
inline constexpr Property<bool> ReportHover{401};
inline constexpr Property<bool> TextAutoHeight{406};
inline constexpr Property<uint16_t> MarkerIcon{604};
inline constexpr Property<uint16_t> ZoneMarkerIcon{605};

// List boxes and drop-downs
inline constexpr Property<bool> FitRows{390};
inline constexpr Property<bool> FlipUp{391};
inline constexpr Property<bool> ReportClose{408};
inline constexpr Property<int> ArrowHeight{512, Scaling::kVertical};
inline constexpr Property<int> ArrowWidth{513, Scaling::kHorizontal};
inline constexpr LookProperty<Color> ListTextColor{1010, 1012, 1025, 1014, 1026};
inline constexpr LookProperty<Color> ListBackground{1011, 1013, 1027, 1015, 1028};
inline constexpr LookProperty<Color> RowTextColor{1016, 1018, 1029, 1020, 1022};
inline constexpr LookProperty<Color> RowBackground{1017, 1019, 1030, 1021, 1023};

// Edit boxes and check boxes
inline constexpr Property<bool> AutoCommit{355};
inline constexpr Property<bool> ReportPassword{610};  // Enter reports the whole password, not only its keys.
inline constexpr Property<SwitchTexts> SwitchText{398};
inline constexpr Property<bool> OnAtRight{650};  // For images that put the thumb on the right while the value is on.
inline constexpr LookProperty<ImageRef> OnImage{549, 557, 551, 555, 553};
inline constexpr LookProperty<ImageRef> OffImage{550, 558, 552, 556, 554};

// Date and time fields
inline constexpr Property<int> FieldWidth{527, Scaling::kHorizontal};
inline constexpr Property<int> FieldHeight{528, Scaling::kVertical};
inline constexpr LookProperty<ImageRef> UpImage{582, 585, 583, 584, 606};
inline constexpr LookProperty<ImageRef> DownImage{586, 589, 587, 588, 607};
inline constexpr LookProperty<ImageRef> SetButtonImage{590, 593, 591, 592, 608};
inline constexpr LookProperty<ImageRef> CancelButtonImage{594, 597, 595, 596, 609};

// Labeled pictures; the label position is in the picture's own pixels, unscaled
inline constexpr Property<int> LabelX{403};
inline constexpr Property<int> LabelY{404};

// Dial gauges and line graphs
inline constexpr Property<ImageRef> DialFace{514};
inline constexpr Property<ImageRef> FirstNeedle{515};
inline constexpr Property<ImageRef> SecondNeedle{516};
inline constexpr Property<int> StartAngle{517};
inline constexpr Property<int> EndAngle{518};
inline constexpr Property<int> GraphMarginX{364, Scaling::kHorizontal};
inline constexpr Property<int> GraphMarginY{365, Scaling::kHorizontal};
inline constexpr Property<Color> CurveColor{389};

}  // namespace style
}  // namespace zorv::gui
