/*
 * Plays a user whose keys, mouse events, pauses and hot-plugging all follow from a seed.
 * ForEachSeed runs one trial per seed, and UseBoard spreads a trial's events over as many boots as
 * it takes, with a Diary that carries the counts from boot to boot. Within a boot ActAtRandom
 * mixes weighted actions with occasional checks of focus, picture and way out. Actions report to
 * Note, whose counter decides when the run ends. Random draws must keep a fixed order, or a seed
 * no longer repeats its run.
 */
#include "tests/support/survival/random_user_test.h"

#include <sys/time.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "base/format.h"
#include "engine/state.h"
#include "gui/controls/containers/vertical_list_container.h"
#include "gui/framework/input/focus_group.h"
#include "gui/framework/screen/window_manager.h"
#include "gui/framework/widgets/control.h"
#include "gui/pages/board_settings.h"
#include "sim/storage/drives.h"

namespace zorv::test {
namespace {

using efi::PointerButton;

constexpr size_t kLongestBoot = 1500;
// Two roundings of a rotated picture can differ by this much.
constexpr int kChannelTolerance = 2;

// Counts across the boots.
struct Diary {
  // Load reads the fields in the order in which they are written here, so a new field has to go
  // into both.
  void Save(ByteWriter& out) const { out.U64(events).U64(deepestStack); }
  Status Load(ByteReader& in) {
    events = TRY(in.U64());
    deepestStack = TRY(in.U64());
    return Status::kSuccess;
  }

  size_t events = 0;
  size_t deepestStack = 0;
};

// The virtual clock stands still in a loop that never waits, so only the real one can tell that it has no end.
void RestartHangTimer() {
  constexpr itimerval kPatience{.it_value = {.tv_sec = 60}};
  std::signal(SIGVTALRM, [](int) { sim::Fatal("the firmware computes for ever"); });
  // This timer counts only processor time spent by the process itself, so a busy host does not set
  // it off. Setting it again discards what was left, which gives each event a fresh 60 seconds.
  setitimer(ITIMER_VIRTUAL, &kPatience, nullptr);
}

void CollectControls(gui::CView& view, std::vector<gui::Rect>& areas) {
  // A hidden or off-screen view also rules out everything inside it.
  if (!view.visible() || !view.IntersectsScreen()) return;
  if (gui::ControlOf(&view)) areas.push_back(view.bounds());
  for (gui::CView& child : view.children()) CollectControls(child, areas);
}

// The frame round the pages is always there, and would get most of the clicks.
size_t InterestOf(const ShownText& shown) {
  if (shown.text.starts_with(Guest::kTitle)) return 20;
  for (const gui::CView* view = shown.view; view; view = view->parent()) {
    if (gui::DelegateAs<gui::CVerticalListContainer>(view)) return 4;
  }
  return 1;
}

bool HasUsableFocus() {
  // The climb stops early at a hidden view and ends at a different top in a detached tree, so
  // reaching the root proves that the focused view is attached and that nothing below the root
  // hides it.
  const gui::CView* view = gui::GetFocusGroup().active();
  while (view && view->visible() && view->parent()) view = view->parent();
  return view && view == gui::GetWindowManager().root();
}

}  // namespace

// The environment variable moves the start and leaves the count alone: ZORV_SEED=17 with a sample
// of 3 runs 17, 18 and 19. The first failure ends the series, and the trace names the seed to
// repeat.
void RandomUserTest::ForEachSeed(uint32_t sample, uint32_t inLongRun, const std::function<void(uint32_t)>& trial) {
  const char* given = std::getenv("ZORV_SEED");
  const auto first = static_cast<uint32_t>(given ? std::atol(given) : 1);
  for (uint32_t seed = first; seed < first + (IsLongRun() ? inLongRun : sample) && !HasFailure(); ++seed) {
    SCOPED_TRACE("ZORV_SEED=" + std::to_string(seed));
    InOneBoot([&] {
      trial(seed);
      // Ends without handing anything over to the next seed.
      std::fflush(nullptr);
      // _exit does not flush stdio buffers, hence the flush before it. The exit code reports the
      // trial's result.
      _exit(HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
    });
  }
}

size_t RandomUserTest::UseBoard(uint32_t seed, size_t eventCount) {
  Diary& diary = sim::The<Diary>();
  std::mt19937 bootSeeds{seed};
  // Seeds that are multiples of 4 get small screens and multiples of 3 start in Qx mode, so seed
  // 12 has both.
  if (seed % 4 == 0) display.SetModes({{800, 600}, {1024, 600}});
  PresetSetupByte(ToUnderlying(gui::SetupByte::kStartInQxMode), seed % 3 == 0);
  // Each boot notes at least its power-on, so the loop advances even if the machine stops at once.
  // The condition also keeps the subtraction below from wrapping.
  while (diary.events < eventCount && !HasFailure()) {
    const uint32_t bootSeed = bootSeeds();
    InOneBoot([&] {
      UseOneBoot(bootSeed, std::min(eventCount - diary.events, kLongestBoot));
      diary = {diary.events + events_, std::max(diary.deepestStack, processor.DeepestStackUse())};
    });
    variables.ForgetWrites();
  }
  return diary.deepestStack;
}

void RandomUserTest::UseOneBoot(uint32_t seed, size_t eventCount) {
  // Seeding anew makes the choices of a boot independent of how many draws earlier boots took.
  random.seed(seed);
  const bool wantsSetup = !OneIn(8);
  if (!wantsSetup) BootIntoGuestForms();
  if (OneIn(8)) BootIntoUpdater();
  Note("power on");
  PowerOn();
  // Goes on after two seconds in any case, since a boot may never reach the point where it waits
  // for keys.
  processor.RunUntil([] { return engine::State().postStatus == engine::PostStatus::kWaitingForKeys; }, 2s);
  if (wantsSetup) Send(OneIn(6) ? Key::kF8 : Key::kDelete);
  ActAtRandom(eventCount);
}

void RandomUserTest::ActAtRandom(size_t eventCount) {
  // One action can note several events, so the count may end slightly above this.
  const size_t last = events_ + eventCount;
  while (events_ < last && processor.state() == State::kRunning && !HasFailure()) {
    DoAnything();
    if (OneIn(5)) CheckKeyboardFocus();
    if (OneIn(25)) CheckPicture();
    if (OneIn(50)) CheckWayOut();
  }
  if (HasFailure()) {
    std::printf("The screen shows:\n%s\n", WhatIsShown().c_str());
    Screenshot("random_user");
  }
}

void RandomUserTest::DoAnything() {
  // The shares must add up to 100, or some draws would do nothing. A draw of 60 drops to 10 and
  // then to 2, which is below 4 and types a word.
  static constexpr std::pair<size_t, void (RandomUserTest::*)()> kPercentages[] = {
      {50, &RandomUserTest::PressAnyKey}, {8, &RandomUserTest::Browse}, {4, &RandomUserTest::TypeAWord},
      {4, &RandomUserTest::MoveMouse},    {20, &RandomUserTest::Click}, {4, &RandomUserTest::Drag},
      {3, &RandomUserTest::TurnWheel},    {4, &RandomUserTest::Wait},   {2, &RandomUserTest::ChangeGuests},
      {1, &RandomUserTest::ChangeSticks},
  };
  size_t draw = Below(100);
  for (const auto& [percentage, action] : kPercentages) {
    if (draw < percentage) return (this->*action)();
    draw -= percentage;
  }
}

void RandomUserTest::PressAnyKey() {
  // Repeated entries act as weights: Enter has 3 chances in 12 and Down has 4.
  static constexpr Key kCommon[] = {Key::kEnter, Key::kEnter, Key::kEnter, Key::kDown,  Key::kDown, Key::kDown,
                                    Key::kDown,  Key::kUp,    Key::kRight, Key::kRight, Key::kLeft, Key::kTab};
  static constexpr Key kRare[] = {
      Key::kEscape, Key::kEscape, Key::kEscape, Key::kHome, Key::kEnd, Key::kPageUp, Key::kPageDown, Key::kBackspace,
      Key::kDelete, u'+',         u'+',         u'-',       u'-',      u' ',         u'1',           u'\u4E2D'};
  static constexpr uint32_t kModifiers[] = {efi::kLeftShift, efi::kLeftControl, efi::kLeftAlt};
  constexpr size_t kFunctionKeys = 12;

  Key key = OneIn(4) ? AnyOf(kRare) : AnyOf(kCommon);
  // The scan codes of F1 to F12 are consecutive, so adding 0 to 11 reaches each of them.
  if (OneIn(20)) key = efi::ScanCode{static_cast<uint16_t>(ToUnderlying(efi::ScanCode::kF1) + Below(kFunctionKeys))};
  Send(OneIn(30) ? key.With(AnyOf(kModifiers)) : key);
}

// Single keys would seldom lead far down a page.
void RandomUserTest::Browse() {
  if (OneIn(2)) {
    const Key sideways = OneIn(2) ? Key::kLeft : Key::kRight;
    for (size_t count = Below(5); count > 0; --count) Send(sideways);
  }
  const bool fromTheEnd = OneIn(2);
  Send(fromTheEnd ? Key::kEnd : Key::kHome);
  for (size_t count = Below(8); count > 0; --count) Send(fromTheEnd ? Key::kUp : Key::kDown);
  Send(Key::kEnter);
}

// Few words, so that a password is often typed again.
void RandomUserTest::TypeAWord() {
  // Besides plausible values there are a negative number, a fraction, printf directives and more
  // digits than 64 bits can hold.
  static constexpr TextView kWords[] = {u"abc", u"abc", u"abc",  u"1",    u"13",
                                        u"-3",  u"40",  u"1.25", u"%s%n", u"99999999999999999999999"};
  for (const char16_t character : AnyOf(kWords)) Send(character);
  if (!OneIn(4)) Send(Key::kEnter);
}

Spot RandomUserTest::AnySpot() {
  std::vector<gui::Rect> areas;
  // With a root view, a third of the spots lie on controls, 7 in 12 on texts and 1 in 12 anywhere.
  if (gui::CView* root = gui::GetWindowManager().root(); root && OneIn(3)) {
    CollectControls(*root, areas);
  } else if (!OneIn(8)) {
    for (const ShownText& shown : ShownTexts()) {
      areas.insert(areas.end(), InterestOf(shown), shown.area);
    }
  }
  const gui::Rect screen{0, 0, static_cast<int>(display.mode().width), static_cast<int>(display.mode().height)};
  gui::Rect area = areas.empty() ? screen : AnyOf(areas).Intersection(screen);
  // A view can lie wholly off the screen, which leaves an empty area to draw from.
  if (area.empty()) area = screen;
  return {area.left + static_cast<int>(Below(area.width())), area.top + static_cast<int>(Below(area.height()))};
}

// Keeps the button as it was, so a drag that was left open continues.
void RandomUserTest::MoveMouse() { Send(AnySpot(), mouse.device.latest().button); }

void RandomUserTest::Click() {
  const Spot spot = AnySpot();
  const PointerButton other = OneIn(3) ? PointerButton::kMiddle : PointerButton::kRight;
  if (OneIn(2)) Send(spot, PointerButton::kNone);
  do {
    Send(spot, OneIn(15) ? other : PointerButton::kLeft);
    // The loop may click the same spot again at once, which can act as a double click.
    Send(spot, PointerButton::kNone);
  } while (OneIn(5));
}

// Now and then the button stays down for whatever comes next.
void RandomUserTest::Drag() {
  constexpr int kLongestMove = 80;
  // Gives -80 to 79.
  const auto move = [this] { return static_cast<int>(Below(2 * kLongestMove)) - kLongestMove; };
  Spot spot = AnySpot();
  Send(spot, PointerButton::kLeft);
  do {
    // Drawn in a statement of its own because C++ leaves the order of evaluating arguments open,
    // and compilers could otherwise swap the two draws.
    const int dx = move();
    spot = OneIn(4) ? AnySpot() : spot.Offset(dx, move());
    Send(spot, PointerButton::kLeft);
  } while (!OneIn(3));
  if (!OneIn(4)) Send(spot, PointerButton::kNone);
}

void RandomUserTest::TurnWheel() {
  // The wheel turns where the pointer already is.
  const Spot spot{mouse.device.latest().x, mouse.device.latest().y};
  Send(spot, OneIn(3) ? PointerButton::kWheelUp : PointerButton::kWheelDown);
  Send(spot, PointerButton::kNone);
}

void RandomUserTest::Wait() {
  const auto time = std::chrono::milliseconds{Below(OneIn(5) ? 1500 : 200)};
  Note("wait " + std::to_string(time.count()));
  processor.RunFor(time);
}

// An event of that driver does it, in the middle of whatever setup is waiting in.
void RandomUserTest::ChangeGuests() {
  Guest& guest = AnyOf(guests);
  const bool leaves = OneIn(3);
  Note(!guest.driver() ? "a form set comes" : leaves ? "a form set goes" : "a form set changes");
  // The event runs later, so `leaves` is captured by value and the driver is looked up again.
  Start([&guest, leaves] {
    if (!guest.driver()) return guest.Arrive();
    leaves ? guest.Leave() : guest.Change();
  });
}

void RandomUserTest::ChangeSticks() {
  auto& drives = sim::The<sim::Drives>();
  // The stick is the last drive, because the constructor adds it after the disk and a new stick is
  // added behind the old ones.
  sim::Drive& stick = drives[drives.size() - 1];
  if (!stick.files.present) {
    Note("a stick comes");
    PlugInStick();
  } else if (OneIn(3)) {
    Note("the stick goes");
    stick.Unplug();
  } else if (OneIn(5)) {
    Note("the stick is full");
    stick.files.Fill(Below(1000));
  }
}

void RandomUserTest::Send(const Key& key) {
  if (processor.state() != State::kRunning) return;
  Note(Narrow(Format(u"key %X '%c' %X", ToUnderlying(key.data.key.scanCode),
                     key.data.key.character < u' ' ? u'A' + key.data.key.character - 1 : key.data.key.character,
                     key.data.shiftState & ~efi::kShiftStateValid)));
  PressIfRunning(key);
  if (OneIn(8)) processor.RunFor(40ms);
}

// Nothing has to read the mouse: the text screens do not.
void RandomUserTest::Send(Spot spot, PointerButton button) {
  // An event is dropped while an earlier one is unread, so the queue does not grow on screens
  // without a mouse.
  if (!mouse.device.allRead() || processor.state() != State::kRunning) return;
  Note(Narrow(Format(u"mouse %d,%d %d", spot.x, spot.y, ToUnderlying(button))));
  mouse.device.Queue({spot.x, spot.y, button});
  processor.RunFor(OneIn(8) ? 40ms : 2ms);
}

void RandomUserTest::Note(const std::string& event) {
  static const bool tracing = std::getenv("ZORV_TRACE");
  // Events are numbered from here, also in the trace, and each restarts the hang timer.
  ++events_;
  RestartHangTimer();
  display.TakeDrawnAreas();
  if (tracing) std::fprintf(stderr, "%zu at \"%s\": %s\n", events_, ToUtf8(FocusedText()).c_str(), event.c_str());
}

// A click may take the focus away, but then a key has to bring it back.
void RandomUserTest::CheckKeyboardFocus() {
  const auto lost = [this] { return InGraphicalSetup() && !HasUsableFocus(); };
  // Focus is tested before each key and once more after the last, so either key may restore it.
  for (const Key& key : {Key::kDown, Key::kTab}) {
    if (!lost()) return;
    Send(key);
    Settle();
  }
  EXPECT_FALSE(lost()) << "the keyboard has no focus";
}

void RandomUserTest::CheckPicture() {
  if (checksPictures && InGraphicalSetup()) EXPECT_TRUE(ScreenEqualsFullRedraw(kChannelTolerance));
}

void RandomUserTest::CheckWayOut() {
  // The boot menu has no main page under it.
  if (engine::State().postStatus != engine::PostStatus::kGraphicalSetup) return;
  Note("Esc, until a main page shows");
  // These keys bypass Send, so they all count as the one event noted above.
  EXPECT_TRUE(EscapeToMainPage());
}

}  // namespace zorv::test
