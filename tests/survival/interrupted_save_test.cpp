// A save that changes many variables, with each of its writes failing, and with the power cut after each.
#include <map>

#include "base/format.h"
#include "tests/support/post/load_options.h"
#include "tests/support/survival/busy_board_test.h"

namespace zorv::test {
namespace {

using Contents = std::map<std::string, Bytes>;

// What the flash chip held at moments of an earlier boot.
struct Snapshots {
  void Save(ByteWriter& out) const {
    for (const Bytes& image : images) out.U64(image.size()).Bytes(image);
  }
  // Replaces what was there. There is no count: each image carries its length, and reading goes on
  // to the end of the input, so nothing else may follow.
  Status Load(ByteReader& in) {
    for (images.clear(); !in.atEnd();) images.push_back(ToBytes(TRY(in.Bytes(TRY(in.U64())))));
    return Status::kSuccess;
  }

  std::vector<Bytes> images;
};

class InterruptedSaveTest : public BusyBoardTest {
 protected:
  // Ends in the dialog that Enter confirms.
  void EditMuchAndAskToSave() {
    EnterSetup();
    OpenTab(u"Boot");
    Choose(u"Fast Boot", u"Enabled");
    Choose(u"Boot Option #2", u"Disabled");
    Choose(u"Boot Option #2", u"Broken System");
    Choose(u"Driver Option #1", u"Driver0002");
    Choose(u"Delete Boot Option", u"Card Setup");
    Press(Key::kEnter);
    Open(u"Hard Drive BBS Priorities");
    Choose(u"Boot Option #1", u"Older Disk");
    Press(Key::kEscape);
    Open(u"Boot Configuration");
    Choose(u"Boot Logo Display", u"Disabled");
    Enter(u"POST Delay Time", u"3");
    Press(Key::kF10);
    // From here on writes() lists the writes of the save alone, which the first test goes through
    // one by one.
    variables.ForgetWrites();
  }

  Bytes FlashImage() const {
    ByteWriter image;
    variables.Save(image);
    return image.Take();
  }

  void Flash(const Bytes& image) {
    ByteReader in{image};
    ASSERT_OK(variables.Load(in));
  }

  // Without the log and the count of saves, which are no settings.
  Contents Settings() const {
    Contents contents;
    for (const sim::VariableStore::Variable& variable : variables.all()) {
      // Volatile variables do not outlive a loss of power, so they are left out.
      if (variable.attributes & efi::kVariableNonVolatile) contents[Narrow(variable.name)] = variable.value;
    }
    contents.erase("BiosEventLog");
    contents.erase("SetUpdateCountVar");
    return contents;
  }

  // Takes the maps by value, as looking up a missing name adds it with empty bytes. An absent
  // variable therefore compares as empty: one that the save deletes may hold its old bytes or be
  // gone. Given the same map twice, it accepts the new values alone.
  void ExpectOldOrNewValues(Contents before, Contents after) const {
    Contents now = Settings(), all = now;
    all.insert(before.begin(), before.end());
    for (const auto& [name, value] : all) EXPECT_THAT(now[name], testing::AnyOf(before[name], after[name])) << name;
  }

  // Checks both directions: the listed numbers are still in the order, and each number in the
  // order still has its variable, as 4 has Boot0004.
  void ExpectNoBootOptionLost() const {
    const std::vector<uint16_t> order = OrderIn(u"BootOrder");
    EXPECT_THAT(order, testing::IsSupersetOf({1, 2, 4, 5, 6}));
    for (const uint16_t number : order) EXPECT_TRUE(variables.Find(Format(u"Boot%04X", number))) << number;
  }
};

TEST_F(InterruptedSaveTest, ASettingThatWasNotStoredIsReportedAndTheNextSaveStoresIt) {
  EditMuchAndAskToSave();
  const Bytes unsaved = FlashImage();
  // An undisturbed save comes first, to learn which writes there are and what they leave behind.
  InOneBoot([this] { Press(Key::kEnter); });
  const std::vector<Text> writes = variables.writes();
  const Contents saved = Settings();
  ASSERT_THAT(writes, Contains(u"LegacyDevOrder"));

  for (size_t failing = 0; failing < writes.size(); ++failing) {
    SCOPED_TRACE("failing " + Narrow(writes[failing]));
    Flash(unsaved);
    InOneBoot([&] {
      faults.Fail("SetVariable", Status::kDeviceError, failing, 1);
      Press(Key::kEnter);
      ExpectNoBootOptionLost();
      // A machine that is no longer running has to have stored everything all the same, as the
      // comparison below applies to it too.
      if (processor.state() == State::kRunning) {
        ASSERT_THAT(ScreenText(), HasText(u"could not be saved"));
        Press(Key::kEnter);
        // The favourites and the order of the tiles do not hold up the reset.
        if (writes[failing] == u"MyFav" || writes[failing] == u"FPLayoutOrder") {
          EXPECT_EQ(processor.state(), State::kReset);
          // No second save has run, so the comparison is left out.
          return;
        }
        SaveAndReset();
      }
      ExpectOldOrNewValues(saved, saved);
    });
  }
}

TEST_F(InterruptedSaveTest, AfterALossOfPowerTheMachineBootsWithOldOrNewValues) {
  std::vector<Bytes>& images = sim::The<Snapshots>().images;
  InOneBoot([&] {
    EditMuchAndAskToSave();
    // Runs before a write, so it records what the writes so far have left. `last` starts empty,
    // which makes the first image the state before the save; writes that change no setting add
    // none. The state after the last write is added once the save is over.
    const auto snapshot = [&, last = Contents{}](TextView) mutable {
      if (std::exchange(last, Settings()) != Settings()) images.push_back(FlashImage());
      return Status::kSuccess;
    };
    variables.beforeWrite = snapshot;
    Press(Key::kEnter);
    images.push_back(FlashImage());
  });
  const Contents after = Settings();
  ASSERT_THAT(images, SizeIs(testing::Gt(8)));
  Flash(images.front());
  const Contents before = Settings();

  // Walks a copy, so that nothing done during the boots can change the list under the loop.
  for (const Bytes& image : std::vector{images}) {
    Flash(image);
    ExpectOldOrNewValues(before, after);
    ExpectNoBootOptionLost();
    InOneBoot([this] {
      EnterSetup();
      OpenTab(u"Boot");
      OpenTab(u"Exit");
      Open(u"Discard Changes & Exit");
      Press(Key::kEnter);
      EXPECT_EQ(processor.RunToEnd(), State::kHalted) << "the operating system did not start";
      // Checked once more, as the boot itself may have rewritten the order.
      ExpectNoBootOptionLost();
    });
  }
}

}  // namespace
}  // namespace zorv::test
