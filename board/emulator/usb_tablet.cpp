#include "board/emulator/usb_tablet.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/event.h"
#include "base/protocols.h"
#include "base/singleton.h"
#include "uefi/board/pointer.h"
#include "uefi/usb_io.h"

namespace zorv::board {
namespace {

using efi::PointerButton, efi::PointerProtocol;

constexpr uint16_t kQemuVendor = 0x0627;
constexpr uint8_t kHumanInterfaceClass = 3;
// The same vendor's keyboard and mouse name a boot protocol instead.
constexpr uint8_t kNoBootProtocol = 0;
constexpr size_t kReportIntervalMs = 10;
constexpr uint32_t kAxisRange = 0x8000;

struct [[gnu::packed]] Report {
  uint8_t buttons;
  uint16_t x;
  uint16_t y;
  int8_t wheel;

  PointerButton button() const {
    if (buttons & 1) return PointerButton::kLeft;
    if (buttons & 2) return PointerButton::kRight;
    return buttons & 4 ? PointerButton::kMiddle : PointerButton::kNone;
  }
};

struct Sample {
  uint16_t x = kAxisRange / 2;
  uint16_t y = kAxisRange / 2;
  PointerButton button = PointerButton::kNone;
  // Only the position differs from the sample before.
  bool moveOnly = false;
};

// Reports come faster than a busy screen polls. Moves are merged, but every change of a button is kept, at its place.
class SampleQueue {
 public:
  void Add(uint16_t x, uint16_t y, PointerButton button) {
    const Sample sample{x, y, button, button == newest_};
    newest_ = button;
    const bool merges = size_ > 0 && sample.moveOnly && samples_[size_ - 1].moveOnly;
    if (!merges && size_ < samples_.size()) ++size_;
    samples_[size_ - 1] = sample;
  }

  const Sample& current() const { return current_; }
  bool empty() const { return size_ == 0; }

  void Advance() {
    const RaisedTpl noReports{efi::Tpl::kNotify};
    if (size_ == 0) return;
    current_ = samples_[0];
    std::shift_left(samples_.begin(), samples_.begin() + size_--, 1);
  }

 private:
  std::array<Sample, 32> samples_;
  size_t size_ = 0;
  Sample current_;
  PointerButton newest_ = PointerButton::kNone;
};

struct Axis {
  uint32_t origin = 0;
  uint32_t length = 0;

  int32_t ToPixels(uint16_t position) const { return static_cast<int32_t>(origin + position * length / kAxisRange); }
};

struct Tablet {
  Event usbArrivals;
  SampleQueue queue;
  Axis horizontal;
  Axis vertical;
};

Status EFIAPI OnReport(void* data, size_t size, void*, uint32_t transferErrors) {
  if (transferErrors != 0) return Status::kDeviceError;
  const Report report = TRY(ReadAt<Report>({static_cast<const uint8_t*>(data), size}));
  SampleQueue& queue = Singleton<Tablet>().queue;
  for (int notch = 0; notch < std::max<int>(report.wheel, -report.wheel); ++notch) {
    queue.Add(report.x, report.y, report.wheel > 0 ? PointerButton::kWheelUp : PointerButton::kWheelDown);
    queue.Add(report.x, report.y, report.button());
  }
  queue.Add(report.x, report.y, report.button());
  return Status::kSuccess;
}

Status ListenIfTablet(efi::UsbIoProtocol* usb) {
  efi::UsbDeviceDescriptor device{};
  efi::UsbInterfaceDescriptor interface {};
  TRY(usb->GetDeviceDescriptor(usb, &device));
  TRY(usb->GetInterfaceDescriptor(usb, &interface));
  if (device.vendorId != kQemuVendor || interface.interfaceClass != kHumanInterfaceClass ||
      interface.interfaceProtocol != kNoBootProtocol) {
    return Status::kUnsupported;
  }
  efi::UsbEndpointDescriptor endpoint{};
  TRY(usb->GetEndpointDescriptor(usb, 0, &endpoint));
  return usb->AsyncInterruptTransfer(usb, endpoint.endpointAddress, true, kReportIntervalMs, endpoint.maxPacketSize,
                                     OnReport, nullptr);
}

void OnUsbArrivals() {
  while (const Handle handle = Singleton<Tablet>().usbArrivals.NextNotifiedHandle()) {
    IgnoreError(ListenIfTablet(HandleProtocol<efi::UsbIoProtocol>(handle)));
  }
}

Status EFIAPI Poll(PointerProtocol*) {
  Singleton<Tablet>().queue.Advance();
  return Status::kSuccess;
}

Status EFIAPI SetArea(PointerProtocol*, uint32_t left, uint32_t top, uint32_t width, uint32_t height) {
  Singleton<Tablet>().horizontal = {left, width};
  Singleton<Tablet>().vertical = {top, height};
  return Status::kSuccess;
}

// Clicks made while nobody was looking must not land on the next screen.
Status EFIAPI Initialize(PointerProtocol*, uint32_t) {
  SampleQueue& queue = Singleton<Tablet>().queue;
  while (!queue.empty()) queue.Advance();
  return Status::kSuccess;
}

Status EFIAPI GetPosition(PointerProtocol*, int32_t* x, int32_t* y, int32_t* z) {
  const Tablet& tablet = Singleton<Tablet>();
  *x = tablet.horizontal.ToPixels(tablet.queue.current().x);
  *y = tablet.vertical.ToPixels(tablet.queue.current().y);
  *z = 0;
  return Status::kSuccess;
}

Status EFIAPI GetButton(PointerProtocol*, PointerButton* button) {
  *button = Singleton<Tablet>().queue.current().button;
  return Status::kSuccess;
}

efi::Boolean EFIAPI IsBusy(PointerProtocol*) { return !Singleton<Tablet>().queue.empty(); }

// The tablet reports by itself and the caller draws the cursor, which leaves the other members nothing to do.
template <typename... Arguments>
Status EFIAPI Accept(PointerProtocol*, Arguments...) {
  return Status::kSuccess;
}

}  // namespace

Status StartUsbTablet() {
  Singleton<Tablet>().usbArrivals = TRY(Event::OnProtocol(efi::UsbIoProtocol::kGuid, OnUsbArrivals));
  for (const Handle handle : LocateHandles<efi::UsbIoProtocol>()) {
    IgnoreError(ListenIfTablet(HandleProtocol<efi::UsbIoProtocol>(handle)));
  }
  static PointerProtocol protocol{
      .Poll = Poll,
      .SetArea = SetArea,
      .Start = Accept,
      .Stop = Accept,
      .GetPosition = GetPosition,
      .Initialize = Initialize,
      .GetButton = GetButton,
      .Release = Accept,
      .SetDisplayMode = Accept,
      .IsBusy = IsBusy,
      .Service = Accept,
  };
  return InstallProtocol(protocol).status();
}

}  // namespace zorv::board
