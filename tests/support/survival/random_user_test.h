// A user who does anything at all, from POST on, while other drivers and sticks come and go. The seed decides it all.
#pragma once

#include <random>

#include "tests/support/survival/busy_board_test.h"

namespace zorv::test {

class RandomUserTest : public BusyBoardTest {
 protected:
  // Gives `trial` a process of its own and the same stored variables for each seed. They count up from ZORV_SEED.
  void ForEachSeed(uint32_t sample, uint32_t inLongRun, const std::function<void(uint32_t seed)>& trial);
  // As many boots as the events take; each ends with a reset, a running operating system or a pulled plug.
  // Returns the deepest use of the stack.
  size_t UseBoard(uint32_t seed, size_t eventCount);
  // One boot of at most so many events, in this process.
  void UseOneBoot(uint32_t seed, size_t eventCount);
  // Goes on from where the test has got to.
  void ActAtRandom(size_t eventCount);

  std::mt19937 random;
  // Off where drawing is made to fail.
  bool checksPictures = true;

 private:
  size_t Below(size_t limit) { return random() % limit; }
  bool OneIn(size_t times) { return Below(times) == 0; }
  template <typename List>
  auto& AnyOf(List& list) {
    return list[Below(std::size(list))];
  }
  Spot AnySpot();

  void DoAnything();
  void PressAnyKey();
  void Browse();
  void TypeAWord();
  void MoveMouse();
  void Click();
  void Drag();
  void TurnWheel();
  void Wait();
  void ChangeGuests();
  void ChangeSticks();

  void Send(const Key& key);
  void Send(Spot spot, efi::PointerButton button);
  void Note(const std::string& event);

  void CheckKeyboardFocus();
  void CheckPicture();
  void CheckWayOut();

  size_t events_ = 0;
};

}  // namespace zorv::test
