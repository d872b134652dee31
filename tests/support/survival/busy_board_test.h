// The reference board with much on it: things to boot, legacy disks, a stick, an update server, and form sets of other
// drivers that can come and go.
#pragma once

#include <array>
#include <memory>
#include <random>

#include "tests/support/form_driver.h"
#include "tests/support/gui/setup_test.h"
#include "tests/support/net/update_server.h"

namespace zorv::test {

// Whether tools/survive runs the test, which then tries all the cases of which ./test tries a sample.
bool IsLongRun();

// Another driver's form set, which has every kind of question. All its titles start with kTitle.
class Guest {
 public:
  static constexpr TextView kTitle = u"Guest";

  explicit Guest(int number);

  void Arrive() { driver_ = std::make_unique<FormDriver>(editions_[edition_]); }
  void Leave() { driver_.reset(); }
  // Replaces its forms by others, with more or fewer pages.
  void Change();
  // Changes a few bytes of the opcodes that it will publish from now on.
  void Damage(std::mt19937& random);

  // Null while it is away.
  FormDriver* driver() { return driver_.get(); }

 private:
  std::array<Bytes, 2> editions_;
  size_t edition_ = 0;
  std::unique_ptr<FormDriver> driver_;
};

class BusyBoardTest : public SetupTest {
 protected:
  // The operating system, which is the first boot option, halts the machine. The others return.
  BusyBoardTest();

  // The next boot starts a program that shows the first guest's forms through SendForm.
  void BootIntoGuestForms();
  void BootIntoUpdater();
  void PlugInStick();
  // Fails when the firmware goes on running but never reads the key.
  void PressIfRunning(const Key& key);
  // Whether the graphical setup shows a page and listens.
  bool InGraphicalSetup();
  // Presses Esc, and answers a question that Esc only takes back, until a main page is in front or setup has
  // ended. Says whether that happened.
  bool EscapeToMainPage();
  // From Advanced Mode and back to it.
  void VisitEveryPage();
  // The texts on the screen, for a failure's message.
  std::string WhatIsShown() const;

  std::array<Guest, 2> guests{Guest{1}, Guest{2}};

 private:
  void AddProgram(const Text& variable, const Text& name, uint32_t attributes, std::function<Status(Handle)> program);
  void AddLegacyDisks(const Text& variable);
  void OfferUpdateOnline();
  Status ShowGuestForms();
  void LookAndGoBack();

  uint32_t programs_ = 0;
  Bytes updateFile_;
  UpdateServer server_{sim::The<sim::Network>().AddAdapter()};
};

}  // namespace zorv::test
