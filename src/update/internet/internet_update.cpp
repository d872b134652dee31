#include "update/internet/internet_update.h"

#include <algorithm>
#include <memory>

#include "base/protocols.h"
#include "base/singleton.h"
#include "gui/framework/nodes/per_run.h"
#include "gui/framework/screen/window_manager.h"
#include "gui/pages/dialogs/band.h"
#include "gui/pages/drives/tool_screen.h"
#include "settings/product.h"
#include "strings/internet_update.h"
#include "strings/qx_flash.h"
#include "textui/keys.h"
#include "themes/internet_update.h"
#include "uefi/net/ip4.h"
#include "update/internet/cancel_watch.h"
#include "update/internet/download_progress.h"
#include "update/internet/entry_panels.h"
#include "update/page/method_choice.h"
#include "update/page/qx_flash.h"

namespace zorv::update {
namespace {

using namespace gui;
using namespace themes::internet_update;

constexpr size_t kLongestDownloadPath = 99;

ServerLink& Link() { return Singleton<ServerLink>(); }

void ShowConnectionTypes();

// Runs `step`, which waits on the network, with a way out for the owner. Once it is taken the link is let go, the
// choice of a connection type comes back, and the result is none.
template <typename Step, typename Out = std::invoke_result_t<Step, CancelWatch&>>
std::optional<Out> WithWayOut(const NodePtr& button, Step step) {
  std::optional<Out> result;
  bool cancelled = false;
  {
    CancelWatch watch{button};
    result.emplace(step(watch));
    cancelled = watch.cancelled();
  }
  if (!cancelled) return result;
  Link().Disconnect();
  ShowConnectionTypes();
  return std::nullopt;
}

NodePtr Panel(const Nodes& content, const Action& onTick = {}) {
  return BandDialog({}, {.onEscape = ShowQxFlashPage, .onTick = onTick, .onKey = SwallowHotKeys}, content,
                    onTick ? kWatchingPanel : Style{});
}

// One panel at a time lies over the updater's page.
void ShowPanel(const NodePtr& panel, const NodePtr& focus = nullptr) {
  // A key pressed while the network kept us waiting would answer the panel unread.
  textui::DiscardWaitingKeys();
  ShowQxFlashPage();
  ShowDialog(panel, focus);
}

void ShowNote(efi::StringId title, efi::StringId text) {
  ShowPanel(
      Panel({Label(kNoteTitle, title), Label(kNoteText, text), Button(kRightButton, str::kPanelOk, ShowQxFlashPage)}));
}

void FailForWantOfFile() {
  Link().Disconnect();
  ShowNote(str::kServerFileNotFound, str::kServerConnectionFailed);
}

void DownloadAndFlash(const std::string& path) {
  const std::optional<Result<ByteSpan>> image = WithWayOut(nullptr, [&path](CancelWatch& watch) {
    const DownloadProgressBox box{[] { return Link().downloadPercent(); }, [&watch] { watch.Cancel(); }};
    return Link().Download(path);
  });
  if (!image) return;
  *image ? InstallFirmware(**image, ImageSource::kDownload) : FailForWantOfFile();
}

void OfferDownload(const std::string& name, const std::string& path) {
  const NodePtr pleaseWait = Label(kPleaseWait, str::kDownloadingPleaseWait);
  pleaseWait->SetHidden(true);
  // From the OK on, the download watches the link itself. This panel's ticks go on meanwhile, from inside the progress
  // box's timer, where letting the link go would wait for ever on events that cannot come at that level.
  const auto downloading = std::make_shared<bool>(false);
  const auto download = [pleaseWait, path, downloading] {
    *downloading = true;
    pleaseWait->SetHidden(false);
    pleaseWait->ApplyNodeUpdates();
    GetWindowManager().PaintAndFlush();
    DownloadAndFlash(path);
  };
  // The concentrator may end the link while the owner reads.
  const auto watchLink = [downloading] {
    if (*downloading || !Link().linkLost()) return;
    Link().Disconnect();
    ShowNote(str::kConnectionFailed, str::kCheckNetworkConnection);
  };
  ShowPanel(Panel(
      {
          Label(kPanelTitle, str::kNewestFileTitle),
          PictureBox(kFileIcon),
          Label(kFileCaption, str::kLatestBiosFile),
          Label(kFileName, Widen(name)),
          Label(kFileQuestion, str::kDownloadQuestion),
          pleaseWait,
          Button(kLeftButton, str::kDownloadOk, download),
          Button(kRightButton, str::kPanelCancel, ShowQxFlashPage),
      },
      watchLink));
}

void CheckIndexForUpdate(const NodePtr& cancelButton) {
  const std::optional<Result<net::UpdateIndexEntry>> fetched =
      WithWayOut(cancelButton, [](CancelWatch&) { return Link().FetchNewestRelease(); });
  if (!fetched) return;
  const Result<net::UpdateIndexEntry>& newest = *fetched;
  if (!newest) return FailForWantOfFile();
  if (newest->version <= static_cast<uint64_t>(WideStrToInt(Widen(settings::kVersion)))) {
    return ShowNote(str::kUpToDateTitle, str::kAlreadyUpToDate);
  }
  std::string path = newest->directory + '/' + newest->name;
  std::replace(path.begin(), path.end(), '\\', '/');
  // The path goes on as a terminated text, which a zero in it would cut short.
  if (path.size() > kLongestDownloadPath || path.find('\0') != std::string::npos) return FailForWantOfFile();
  OfferDownload(newest->name, path);
}

// `cancelButton` may be null, for Esc alone.
void ConnectAndCheck(const NodePtr& cancelButton, const std::function<Status()>& connect) {
  const std::optional<Status> status = WithWayOut(cancelButton, [&connect](CancelWatch&) { return connect(); });
  if (!status) return;
  IsError(*status) ? ShowNote(str::kConnectionFailed, str::kCheckNetworkConnection) : CheckIndexForUpdate(cancelButton);
}

void ConnectByPppoe(const NodePtr& back, TextView account, const Secret& password) {
  ConnectAndCheck(back, [&] { return Link().ConnectByPppoe(account, password); });
}

void ConnectByFixedAddress(const NodePtr& back) {
  if (!IsProtocolInstalled(efi::Ip4ConfigProtocol::kGuid)) return;
  ConnectAndCheck(back, [] { return Link().ConnectByFixedAddress(Singleton<FixedAddresses>()); });
}

// The choice of a connection type, and the two panels that it leads to.
class ConnectionPanels {
 public:
  ConnectionPanels() {
    const auto method = [this](int column, efi::StringId title, Action act) {
      return choice_.AddMethod(ConnectionTile(column), title, [this, act = std::move(act)] {
        choice_.Reset();
        act();
      });
    };
    types_ = Panel({
        Label(kPanelTitle, str::kNetworkConnection),
        Label(kPanelPrompt, str::kSelectConnectionType),
        dhcp_ = method(0, str::kConnectionDhcp,
                       [this] { ConnectAndCheck(cancel_, [] { return Link().ConnectByDhcp(); }); }),
        method(1, str::kConnectionPppoe, [this] { ShowPanel(pppoe_.node(), pppoe_.first()); }),
        method(2, str::kConnectionFixedIp, [this] { ShowPanel(fixedIp_.node, fixedIp_.first); }),
        Button(kLeftButton, str::kNext, [this] { choice_.Next(); }),
        cancel_ = Button(kRightButton, str::kPanelCancel, ShowQxFlashPage),
    });
  }

  void Show() {
    ShowPanel(types_);
    dhcp_->Focus();
  }

 private:
  MethodChoice choice_;
  NodePtr types_;
  NodePtr dhcp_;
  NodePtr cancel_;
  PppoePanel pppoe_{
      [this] { Show(); },
      [this](TextView account, const Secret& password) { ConnectByPppoe(pppoe_.back(), account, password); }};
  EntryPanel fixedIp_ = FixedIpPanel(
      Singleton<FixedAddresses>(), [this] { Show(); }, [this] { ConnectByFixedAddress(fixedIp_.back); });
};

void ShowConnectionTypes() {
  std::optional<ConnectionPanels>& panels = PerRun<std::optional<ConnectionPanels>>();
  if (!panels) panels.emplace();
  panels->Show();
}

}  // namespace

void StartInternetUpdate() {
  if (!EnsureNetworkStackEnabled()) return;
  if (Link().connected()) return CheckIndexForUpdate(nullptr);
  PerRun<std::optional<ConnectionPanels>>().emplace().Show();
}

bool InternetOnline() { return Link().connected(); }

}  // namespace zorv::update
