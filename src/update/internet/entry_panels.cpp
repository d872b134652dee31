#include "update/internet/entry_panels.h"

#include "gui/pages/dialogs/band.h"
#include "gui/pages/drives/tool_screen.h"
#include "strings/internet_update.h"
#include "themes/internet_update.h"

namespace zorv::update {
namespace {

using namespace gui;
using namespace themes::internet_update;

constexpr uint16_t kLongestEntry = 255;
// Higher addresses are multicast or reserved.
constexpr uint8_t kHighestFirstOctet = 223;

EntryPanel Panel(efi::StringId title, efi::StringId prompt, Nodes fields, const Action& onBack, const Action& onOk) {
  const NodePtr back = Button(kLeftButton, str::kPanelBack, onBack);
  fields.insert(fields.end(), {Label(kPanelTitle, title), Label(kPanelPrompt, prompt), back,
                               Button(kRightButton, str::kPanelOk, onOk)});
  return {BandDialog({}, {.onEscape = onBack, .onKey = SwallowHotKeys}, fields), back};
}

NodePtr OctetBox(const Style& style, uint8_t& octet, uint8_t highest) {
  const auto store = [&octet, highest](uint16_t typed) {
    octet = static_cast<uint8_t>(std::min<uint16_t>(typed, highest));
    if (octet != typed) RefreshMainPages();
  };
  return NumberBox(
      style, [] { return NumericRangeRecord{.maximum = UINT8_MAX, .step = 1}; }, [&octet] { return octet; }, store);
}

// Returns the box of the first octet.
NodePtr AddAddressRow(Nodes& fields, int row, efi::StringId label, net::Ip4Address& address, uint8_t highestFirst) {
  fields.push_back(Label(kFieldLabel | OnRow(row), label));
  NodePtr first;
  for (int column = 0; column < std::ssize(address); ++column) {
    if (column > 0) fields.push_back(Label(SeparatorBefore(column) | OnRow(row), str::kOctetSeparator));
    NodePtr box = OctetBox(Octet(column) | OnRow(row), address[column], column == 0 ? highestFirst : UINT8_MAX);
    if (column == 0) first = box;
    fields.push_back(std::move(box));
  }
  return first;
}

}  // namespace

PppoePanel::PppoePanel(const Action& onBack, std::function<void(TextView, const Secret&)> onOk) {
  const NodePtr account = TextBox(
      kLoginField | OnRow(0), kLongestEntry, [this] { return account_; }, [this](TextView text) { account_ = text; });
  const auto confirm = [this, account, onOk = std::move(onOk)] {
    account->widget()->OnKey(ControlAction::kSelect);
    onOk(account_, password_);
  };
  panel_ = Panel(str::kPppoeTitle, str::kEnterPppoeLogin,
                 {Label(kFieldLabel | OnRow(0), str::kPppoeAccount), account,
                  Label(kFieldLabel | OnRow(1), str::kPppoePassword), PasswordBox()},
                 onBack, confirm);
  panel_.first = account;
}

// It follows the box key by key, so that the password never passes through a plain text.
NodePtr PppoePanel::PasswordBox() {
  const auto onKey = [this](ControlEvent& event) {
    if (event.code == ControlEventCode::kBackspace) return password_.RemoveLast();
    if (event.character != 0) password_.Append(event.character);
  };
  return Node(ControlTypeCode::kEditBox, kLoginField | OnRow(1),
              Bind({.type = ValueTypeCode::kPassword,
                    .value = [] { return Text{}; },
                    .resource = [] { return StringRangeRecord{.maximumLength = kLongestEntry}; },
                    .onEvent = onKey}));
}

EntryPanel FixedIpPanel(FixedAddresses& addresses, const Action& onBack, const Action& onOk) {
  Nodes fields;
  const NodePtr firstOctet = AddAddressRow(fields, 0, str::kIpAddress, addresses.station, kHighestFirstOctet);
  AddAddressRow(fields, 1, str::kSubnetMask, addresses.subnetMask, UINT8_MAX);
  AddAddressRow(fields, 2, str::kDefaultGateway, addresses.gateway, kHighestFirstOctet);
  AddAddressRow(fields, 3, str::kPrimaryDnsServer, addresses.dnsServer, kHighestFirstOctet);
  EntryPanel panel = Panel(str::kFixedIpTitle, str::kEnterAddresses, std::move(fields), onBack, onOk);
  panel.first = firstOctet;
  return panel;
}

}  // namespace zorv::update
