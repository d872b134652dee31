// The panels on which the user enters what a PPPoE link or a fixed address needs.
#pragma once

#include "gui/pages/page_builder.h"
#include "update/internet/server_link.h"

namespace zorv::update {

struct EntryPanel {
  gui::NodePtr node;
  // Which also calls off the waits that its OK leads to.
  gui::NodePtr back;
  // Where the panel starts each time.
  gui::NodePtr first;
};

class PppoePanel {
 public:
  PppoePanel(const gui::Action& onBack, std::function<void(TextView account, const Secret& password)> onOk);
  PppoePanel(const PppoePanel&) = delete;

  const gui::NodePtr& node() const { return panel_.node; }
  const gui::NodePtr& back() const { return panel_.back; }
  // Where the panel starts each time: the account box.
  const gui::NodePtr& first() const { return panel_.first; }

 private:
  gui::NodePtr PasswordBox();

  Text account_;
  Secret password_;
  EntryPanel panel_;
};

// Edits `addresses`, which must outlive it.
EntryPanel FixedIpPanel(FixedAddresses& addresses, const gui::Action& onBack, const gui::Action& onOk);

}  // namespace zorv::update
