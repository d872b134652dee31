// The panels on which the user enters what a PPPoE link or a fixed address needs.
#pragma once

#include "gui/pages/page_builder.h"
#include "update/internet/server_link.h"

namespace zorv::update {

class PppoePanel {
 public:
  PppoePanel(const gui::Action& onBack, std::function<void(TextView account, const Secret& password)> onOk);
  PppoePanel(const PppoePanel&) = delete;

  const gui::NodePtr& node() const { return page_; }

 private:
  gui::NodePtr PasswordBox();

  Text account_;
  Secret password_;
  gui::NodePtr page_;
};

// Edits `addresses`, which must outlive it.
gui::NodePtr FixedIpPanel(FixedAddresses& addresses, const gui::Action& onBack, const gui::Action& onOk);

}  // namespace zorv::update
