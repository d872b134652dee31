/*
 * Furnishes one board in the constructor with boot programs, legacy disks, drives, a guest's form
 * set and an online update, so that a test only has to power on. A program is tied to its boot
 * variable by a device path, and one update file serves both the stick and the server. The
 * navigation helpers then drive the running firmware by keys and mouse, and judge it by its
 * polling, its page and its texts. Even those that only ask something let the machine run on.
 */
#include "tests/support/survival/busy_board_test.h"

#include <cstdlib>

#include "base/format.h"
#include "base/protocols.h"
#include "board/drivers/setup/factory_settings.h"
#include "board/setup_form.h"
#include "engine/board_variables.h"
#include "engine/forms/database.h"
#include "engine/hii/strings.h"
#include "gui/framework/nodes/navigation.h"
#include "gui/pages/advanced/advanced_mode.h"
#include "gui/pages/qx_mode/qx_mode.h"
#include "post/boot/legacy_order.h"
#include "sim/boot/legacy_bios.h"
#include "sim/core/images.h"
#include "sim/storage/drives.h"
#include "strings/boot_pages.h"
#include "tests/support/post/load_options.h"
#include "tests/support/update/firmware_image.h"
#include "uefi/hii_form_browser.h"
#include "uefi/hii_packages.h"
#include "update/page/flashing.h"

namespace zorv::test {
namespace {

constexpr uint32_t kInactive = 0, kActive = 1, kHidden = 8;

// The first two numbers are the guest's, which keeps titles and GUIDs of the guests apart; it must
// be a single digit to fit the GUID. The other two bound the pages and the rows. Forms 1 and 2
// refer to each other, and form 99 is not defined, so a user can go round in circles or follow a
// reference to nothing.
constexpr char16_t kGuestForms[] =
    uR"(
formset "Guest %d" guid=7E57F0A5-0000-4000-8000-00000000010%d
store Data buffer size=80
store Named namevalue
form 1 "Guest Page"
  checkbox Switch "Switch" Data[0] default=1 interactive
  ref "Guest Details" form=2
  suppress if Switch == 0
    oneof Mode "Mode" Data[1] default=0 interactive reset
      choices "Slow" "Quick"
      suppress if Level > 50
        option 7 "Reckless"
    ref "Guest Rows" form=3
  gray if Mode == 1
    numeric Level "Level" Data[2] width=2 min=1 max=100 step=5 default=20 interactive
      inconsistent "Not thirteen." if this == 13
      nosubmit "Not the lowest." if this == 1
  numeric "Offset" Data[4] min=-5 max=5 signed
  numeric "Address" Named["Address"] width=8 hex
  action "Act" interactive
  resetbutton "Defaults" defaults=0
form 2 "Guest Details"
  string "Name" Data[8] min=2 max=8 interactive
  password "Secret" Data[28] min=1 max=8
  ordered "Order" Data[48] count=3
    option 1 "First"
    option 2 "Second"
    option 3 "Third"
  date "Day" Data[52]
  time "Hour" Data[56]
  numeric "Reading" Data[60] readonly interactive
    refresh 1
  ref "Guest Start" form=1
  ref "Guest Nowhere" form=99
for page in 3..%d
  form {page} "Guest Rows {page}"
    for row in 0..%d
      suppress if Switch == 0
        checkbox "Row {row}" Data[61]
)";

Bytes GuestForms(int number, int lastPage, int lastRow) {
  return CompileForms(Narrow(Format(kGuestForms, number, number, lastPage, lastRow)));
}

}  // namespace

bool IsLongRun() { return std::getenv("ZORV_LONG_RUN") != nullptr; }

// Both editions are compiled once. One has fewer pages with many rows, the other more pages with
// few rows.
Guest::Guest(int number) : editions_{GuestForms(number, 3, 20), GuestForms(number, 5, 1)} {}

// The edition switches even while the guest is away, so its next arrival publishes the other one.
void Guest::Change() {
  edition_ = 1 - edition_;
  if (driver_) driver_->Update(editions_[edition_]);
}

void Guest::Damage(std::mt19937& random) {
  // Both headers stay as they are, so the stored lengths still hold and only opcodes change. This
  // counts on the forms package being the first in the list.
  constexpr size_t kFirstOpcode = sizeof(efi::HiiPackageListHeader) + sizeof(efi::HiiPackageHeader);
  // The rest only repeats one row.
  constexpr size_t kVariedBytes = 800;
  for (Bytes& edition : editions_) {
    // The limit keeps the damage within the forms package when that is shorter than 800 bytes.
    const size_t size = std::min(kVariedBytes, FormsPackageOf(edition).size() - sizeof(efi::HiiPackageHeader));
    for (size_t count = 1 + random() % 6; count > 0; --count) {
      uint8_t& byte = edition[kFirstOpcode + random() % size];
      // Zero and 0xFF are extremes for a length or an opcode, and one more is a near miss, which
      // wraps from 255 to 0.
      const uint8_t choices[] = {0, 0xFF, static_cast<uint8_t>(byte + 1), static_cast<uint8_t>(random())};
      byte = choices[random() % std::size(choices)];
    }
  }
}

BusyBoardTest::BusyBoardTest() : updateFile_(UpdateFile()) {
  // The lambda has no return statement, so without the explicit type it would return void and not
  // fit the function type.
  AddProgram(u"Boot0001", u"Operating System", kActive, [this](Handle) -> Status { processor.Halt(); });
  AddProgram(u"Boot0002", u"Memory Test", kActive, [this](Handle) {
    display.Fill(0x123456);
    return Status::kSuccess;
  });
  AddProgram(u"Boot0003", u"Card Setup", kActive, [this](Handle) { return ShowGuestForms(); });
  AddProgram(u"Boot0004", u"Broken System", kInactive, [](Handle) { return Status::kLoadError; });
  AddProgram(u"Boot0005", u"Recovery", kActive | kHidden, [](Handle) { return Status::kSuccess; });
  AddLegacyDisks(u"Boot0006");
  PutOrder(u"BootOrder", {1, 2, 3, 4, 5, 6});
  for (const Text name : {u"Driver0001", u"Driver0002"}) {
    AddProgram(name, name, kActive, [](Handle) { return Status::kSuccess; });
  }
  PutOrder(u"DriverOrder", {1, 2});
  PutGlobal(u"Timeout", BytesOf(uint16_t{2}));

  EXPECT_OK(board::StoreFactorySettings());
  EnableFlashing();
  OfferUpdateOnline();
  sim::The<sim::Drives>().AddSataDisk(0, u"SYSTEM");
  PlugInStick();
  // Only the first guest comes by itself. The second stays away until a test calls Arrive.
  beforeDriverEntry = [this] { guests.front().Arrive(); };
}

void BusyBoardTest::AddProgram(const Text& variable, const Text& name, uint32_t attributes,
                               std::function<Status(Handle)> program) {
  // The counter gives each program a path of its own, under which both the option and the image
  // are registered. Boot0001 gets 1 and Driver0001 gets 6, as the legacy option takes no number.
  const DevicePath path = DevicePath{}.Append({efi::NodeKind::kMediaVendor, BytesOf(Guid{++programs_})});
  PutGlobal(variable, LoadOption{name, path, attributes}.Encode());
  sim::The<sim::Images>().Add(path, std::move(program));
}

// One boot option stands for all hard disks, and a separate variable holds the order among them.
// The braces evaluate from left to right, so "Old Disk" is added first.
void BusyBoardTest::AddLegacyDisks(const Text& variable) {
  constexpr auto kType = efi::BbsDeviceType::kHardDisk;
  auto& bios = sim::The<sim::LegacyBios>();
  const post::LegacyDevOrderGroup group{ToUnderlying(kType),
                                        {bios.AddDevice(kType, "Old Disk"), bios.AddDevice(kType, "Older Disk")}};
  ByteWriter order;
  group.WriteTo(order);
  variables.Put(post::kLegacyDevOrderVariable, order.bytes());
  PutGlobal(variable, LoadOption{u"Hard Drive", BbsPath(kType)}.Encode());
}

Status BusyBoardTest::ShowGuestForms() {
  const FormDriver* guest = guests.front().driver();
  // The guest may have left before this option is booted.
  if (!guest) return Status::kNotFound;
  auto* browser = LocateProtocol<efi::FormBrowser2Protocol>();
  const efi::HiiHandle handle = guest->handle();
  return browser->SendForm(browser, &handle, 1, nullptr, 0, nullptr, nullptr);
}

void BusyBoardTest::OfferUpdateOnline() {
  constexpr size_t kNetworkBoot = 441;
  constexpr uint8_t kUefiOnly = 6;
  PresetSetupByte(kNetworkBoot, kUefiOnly);
  const board::FormStore& stack = board::setup_form::kNetworkStore;
  // Starts from the defaults, so that only the first byte differs from a store that was never
  // changed.
  Bytes enabled = ToBytes(stack.defaults);
  enabled.front() = 1;
  variables.Put(stack.variable, enabled, stack.attributes);
  // The index writes the path with backslashes, but the server's key has slashes, because it must
  // equal the path in the HTTP request.
  server_.files[kIndexPath] = BytesOfText(Release(4802, "\\pub\\new.zip"));
  server_.files["/pub/new.zip"] = Zip("NEW.CAP", updateFile_);
}

void BusyBoardTest::BootIntoUpdater() { variables.Put(engine::kEnterQxUpdateVariable, Bytes{1}, efi::kVariableNvBs); }

// BootNext holds a single 16-bit number, which is encoded like an order of one. 3 is Boot0003,
// whose program calls ShowGuestForms.
void BusyBoardTest::BootIntoGuestForms() { PutOrder(u"BootNext", {3}); }

// Next to the complete update lie a truncated one under a long name, a short piece of it with
// another extension, and an empty directory.
void BusyBoardTest::PlugInStick() {
  sim::FileSystem& files = sim::The<sim::Drives>().AddUsbStick(u"STICK").files;
  files.Put(u"BOARD.CAP", updateFile_);
  files.Put(u"Old\\Half of an update with a rather long name.CAP", ByteSpan{updateFile_}.first(updateFile_.size() / 2));
  files.Put(u"Old\\NOISE.CMO", ByteSpan{updateFile_}.first(500));
  files.MakeDirectory(u"Old\\Empty");
}

bool BusyBoardTest::InGraphicalSetup() {
  // The count runs on from earlier calls, so only new polls matter: after 7 the machine must reach
  // 9 within 50 ms.
  const size_t polls = faults.calls("Poll");
  const bool listens = processor.RunUntil([&] { return faults.calls("Poll") >= polls + 2; }, 50ms);
  return listens && processor.state() == State::kRunning && gui::CurrentPageNode();
}

bool BusyBoardTest::EscapeToMainPage() {
  constexpr int kDeepestNesting = 6;
  const auto out = [this] {
    return !InGraphicalSetup() || gui::MainPageInFront() || FindShownText(engine::EngineText(str::kFrontPageTitle));
  };
  // The question may be open already, in which case it takes one more Esc to get it back.
  const std::vector<Key> attempts[] = {
      {Key::kEscape}, {Key::kEscape, Key::kEnter}, {Key::kEscape, Key::kEscape, Key::kEnter}};
  for (const std::vector<Key>& keys : attempts) {
    // The rounds press up to 6, 12 and 18 keys. Each press comes after a check, so no key is sent
    // once the way out is found.
    for (size_t press = 0; press < kDeepestNesting * keys.size(); ++press) {
      if (out()) return true;
      PressIfRunning(keys[press % keys.size()]);
    }
  }
  // After a firmware update the keyboard stays locked, and the way out is to wait for the reset that is announced.
  processor.RunFor(update::kResetDelay + std::chrono::seconds{1});
  return out();
}

void BusyBoardTest::PressIfRunning(const Key& key) {
  keyboard.Script({key});
  processor.RunUntil([this] { return keyboard.allRead(); }, 5min);
  // A key that ends setup or resets the machine is no failure, even if it was never read.
  EXPECT_TRUE(keyboard.allRead() || processor.state() != State::kRunning) << "nothing reads the keyboard";
  processor.RunFor(2ms);
}

void BusyBoardTest::VisitEveryPage() {
  OpenTab(u"Tool");
  Open(u"O.C. Profile");
  LookAndGoBack();
  Open(u"RE Direr 3 Utility");
  PressButton(u"via Storage Devices(s)");
  Press(Key::kEnter);
  LookAndGoBack();

  for (const Key& key : {Key::kF1, Key::kF3, Key::kF6, Key::kF10, Key::kF12}) {
    Press(key);
    LookAndGoBack();
  }
  for (const TextView button : {u"English", u"Last Modified", u"Hot Keys", u"Search on FAQ"}) {
    mouse.Click(button);
    LookAndGoBack();
  }
  Press(Key::kF7, Key::kF8);
  LookAndGoBack();
  Press(Key::kF7);

  // Iterates over a copy, since showing a page may change the database's own list.
  for (const engine::PagePtr& page : std::vector{engine::Database().pages}) {
    // ShowQuestion below needs a first control.
    if (!page || !page->present() || page->controls.empty()) continue;
    FromAnotherDriver([&page] { gui::GetAdvancedMode().ShowQuestion(*page->controls.front()); });
    Press(Key::kEnd);
  }
}

void BusyBoardTest::LookAndGoBack() {
  Settle(200ms);
  EXPECT_TRUE(EscapeToMainPage()) << WhatIsShown();
}

std::string BusyBoardTest::WhatIsShown() const {
  // A running mouse is taken as the sign of graphical setup; otherwise the text console has the
  // contents.
  return ToUtf8(mouse.device.running() ? ScreenText() : console.Contents());
}

}  // namespace zorv::test
