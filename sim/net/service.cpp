/*
 * Keeps the lifetimes of children, tokens and lent packets straight. A NetworkService makes a
 * child, installs its interface and owns it until DestroyChild. The child lists the tokens posted
 * to it, and a token leaves that list exactly when it is completed or aborted.
 */
#include "sim/net/service.h"

#include "base/event.h"
#include "base/protocols.h"
#include "sim/core/events.h"

namespace zorv::sim {

void NetworkChild::Later(std::function<void()> action, Duration delay) {
  // The weak pointer expires together with the child, so an action may capture a bare `this` and
  // is skipped once the child is gone.
  The<Events>().After(delay, [action = std::move(action), alive = std::weak_ptr{alive_}] {
    if (!alive.expired()) action();
  });
}

void NetworkChild::Hold(efi::CompletionToken& token) {
  if (Holds(&token)) Fatal("posting a token that is posted already");
  held_.push_back(&token);
}

bool NetworkChild::Holds(const efi::CompletionToken* token) const {
  return std::count(held_.begin(), held_.end(), token) > 0;
}

void NetworkChild::Complete(efi::CompletionToken* token, Status status) {
  // A token that is not held may already be freed, so it is not touched. Removing it before the
  // signal lets the notified code post the same token again.
  if (std::erase(held_, token) == 0) return;
  token->status = status;
  IgnoreError(The<Events>().SignalEvent(token->event));
}

Status NetworkChild::Abort(efi::CompletionToken* token) {
  if (!Holds(token)) return Status::kNotFound;
  Complete(token, Status::kAborted);
  return Status::kSuccess;
}

void NetworkChild::AbortAll() {
  while (!held_.empty()) Complete(held_.front(), Status::kAborted);
}

NetworkService::NetworkService(const Guid& protocol, Factory factory)
    : protocol_(protocol),
      factory_(std::move(factory)),
      binding_{{METHOD(NetworkService, CreateChild), METHOD(NetworkService, DestroyChild)}, this} {}

Status NetworkService::CreateChild(Handle* child) {
  std::unique_ptr<NetworkChild> made = factory_();
  *child = TRY(InstallProtocol(protocol_, made->interface(), *child));
  // Reached only if the install succeeded; otherwise `made` frees the child on return.
  children_[*child] = std::move(made);
  return Status::kSuccess;
}

Status NetworkService::DestroyChild(Handle child) {
  if (!children_.contains(child)) Fatal("destroying a child that this service did not make");
  // If the firmware refuses the removal, TRY returns here and the child lives on.
  TRY(Boot().UninstallProtocolInterface(child, &protocol_, children_[child]->interface()));
  // extract takes the entry out of the map before the child is destroyed, so code woken by its
  // aborted tokens no longer finds it there.
  children_.extract(child);
  return Status::kSuccess;
}

efi::EventHandle Lend(std::shared_ptr<void> packet) {
  // The callback holds the event as well as the packet, and this cycle keeps both alive after the
  // function returns.
  const auto event = std::make_shared<Event>();
  *event = *Event::Create([event, packet] { event->Close(); }, efi::Tpl::kNotify);
  return event->handle();
}

bool RouteTable::Reaches(const efi::Ip4Address& station, const efi::Ip4Address& mask,
                         const efi::Ip4Address& remote) const {
  const auto covers = [&](const efi::Ip4Route& route) {
    return ((LoadNumber(route.subnet) ^ LoadNumber(remote)) & LoadNumber(route.mask)) == 0;
  };
  // With a mask of all ones, the firmware's stack takes every host for a neighbour.
  return LoadNumber(mask) == UINT32_MAX || covers({station, mask}) || std::any_of(routes.begin(), routes.end(), covers);
}

}  // namespace zorv::sim
