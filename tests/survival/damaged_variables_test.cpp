// An operating system can put anything into a variable, also into one that should not exist.
#include <set>

#include "base/firmware.h"
#include "base/format.h"
#include "post/security/passwords.h"
#include "tests/support/post/load_options.h"
#include "tests/support/survival/random_user_test.h"

namespace zorv::test {
namespace {

// Damages variables just before they are first read, so it needs no list of them.
class Vandal {
 public:
  void Start(uint32_t seed) {
    // The seed sets how many variables suffer: with seeds 0, 4 and 8 each one that is read, with 1
    // and 2 about one in three, with 3 about one in eight.
    constexpr size_t kRarities[] = {1, 3, 3, 8};
    random_.seed(seed);
    rarity_ = kRarities[seed % std::size(kRarities)];
    getVariable_ = std::exchange(sim::Machine::Get().systemTable()->runtimeServices->GetVariable, GetVariable);
  }

 private:
  static constexpr size_t kMostVariables = 300;

  static Status EFIAPI GetVariable(const char16_t* name, const Guid* vendor, uint32_t* attributes, size_t* size,
                                   void* data) {
    Vandal& self = sim::The<Vandal>();
    // A name gets its one chance of damage at its first reading, and before the real call, so that
    // call already returns the damaged value. Later calls add no damage, so a caller that asks for
    // the size and then for the data sees one and the same value.
    if (self.seen_.insert(name).second && self.Below(self.rarity_) == 0) self.Damage({name, *vendor});
    return self.getVariable_(name, vendor, attributes, size, data);
  }

  void Damage(const VariableName& name) {
    auto& store = sim::The<sim::VariableStore>();
    const sim::VariableStore::Variable* old = store.Find(name.name);
    // Whoever looks for a free number has to find one.
    if (!old && store.all().size() > kMostVariables) return;
    // A variable that does not exist starts as 1 to 128 zero bytes.
    const Bytes value = Damaged(old ? old->value : Bytes(1 << Below(8)));
    if (std::getenv("ZORV_TRACE")) std::fprintf(stderr, "%s gets %zu bytes\n", Narrow(name.name).c_str(), value.size());
    store.Put(name, value, old ? old->attributes : efi::kVariableNvBsRt);
  }

  // `value` must not be empty, as two of the cases take a remainder by its size. Two of the six
  // draws, 4 and 5, end in the last case, which overwrites a few bytes: for 40 bytes, 40 / 16 + 1
  // = 3, perhaps the same one twice.
  Bytes Damaged(Bytes value) {
    const auto noise = [this] { return static_cast<uint8_t>(random_()); };
    switch (Below(6)) {
      case 0:
        value.resize(1 + Below(value.size()));
        break;
      case 1:
        std::generate_n(std::back_inserter(value), 1 + Below(2 << Below(12)), noise);
        break;
      case 2:
        std::ranges::generate(value, noise);
        break;
      case 3:
        std::ranges::fill(value, Below(2) ? 0xFF : 0);
        break;
      default:
        for (size_t count = 0; count <= value.size() / 16; ++count) value[Below(value.size())] = noise();
    }
    return value;
  }

  size_t Below(size_t limit) { return random_() % limit; }

  std::mt19937 random_;
  size_t rarity_ = 1;
  std::set<Text> seen_;
  decltype(efi::RuntimeServices::GetVariable) getVariable_ = nullptr;
};

class DamagedVariablesTest : public RandomUserTest {};

TEST_F(DamagedVariablesTest, NeitherPostNorSetupCrashesOrHangs) {
  // A copy, since the hook itself is replaced below; calling `beforeDriverEntry` from its own
  // replacement would never end.
  const std::function<void()> startGuest = beforeDriverEntry;
  ForEachSeed(/*sample=*/4, /*inLongRun=*/20, [&](uint32_t seed) {
    beforeDriverEntry = [&] {
      startGuest();
      sim::The<Vandal>().Start(seed);
    };
    UseOneBoot(seed, 150);
  });
}

TEST_F(DamagedVariablesTest, NoiseInThePasswordsLocksTheMachine) {
  variables.Put(post::kPasswordVariable, Bytes(sizeof(post::PasswordVariable), 0xA5));
  PowerOn();
  EXPECT_EQ(processor.RunToEnd(), State::kRunning);
  EXPECT_THAT(console.Contents(), HasText(u"Enter Password"));
}

TEST_F(DamagedVariablesTest, ATimeoutOfAllOnesWaitsForAKey) {
  // In the UEFI standard 0xFFFF means waiting without limit, not 65535 seconds, so the machine
  // must still be running when Delete is pressed.
  PutGlobal(u"Timeout", Bytes{0xFF, 0xFF});
  PowerOn();
  EXPECT_EQ(processor.RunToEnd(), State::kRunning);
  Press(Key::kDelete);
  WaitForSetup();
}

}  // namespace
}  // namespace zorv::test
