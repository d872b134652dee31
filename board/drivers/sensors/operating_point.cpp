#include "board/drivers/sensors/operating_point.h"

#include "base/byte_reader.h"
#include "board/drivers/setup/store_limits.h"
#include "board/setup_form.h"

namespace zorv::board {
namespace {

enum class VoltageMode : uint8_t { kAuto, kManual, kOffset };

// The store of the Overclocking form. A number that is 0 stands for Auto.
struct Tuning {
  uint16_t memoryMhz;
  uint8_t manualRatio;
  uint8_t ratio;
  uint8_t boost;
  VoltageMode voltageMode;
  uint16_t coreMillivolts;
  uint8_t automaticOverclocking;
  int16_t coreOffset;
  uint8_t unused;
  uint8_t powerSaving;
  uint16_t dramMillivolts;
  DramTimings timings;
  uint8_t memoryProfile;
};
static_assert(offsetof(Tuning, powerSaving) == 13 && offsetof(Tuning, timings) == 16);

constexpr OperatingPoint kRated{36, 2400, 1275, 1200, {17, 17, 17, 39}};
constexpr OperatingPoint kOverclocked{39, 2666, 1350, 1200, {19, 19, 19, 43}};
constexpr OperatingPoint kPowerSaving{32, 2133, 1125, 1200, {15, 15, 15, 36}};

struct MemoryProfile {
  uint32_t mhz;
  DramTimings timings;
};
constexpr MemoryProfile kMemoryProfiles[] = {{3200, {16, 18, 18, 38}}, {2933, {16, 17, 17, 36}}};
constexpr int32_t kMemoryProfileMillivolts = 1350;

template <typename Number, typename Setting>
void Override(Number& value, Setting setting) {
  if (setting != 0) value = setting;
}

OperatingPoint Apply(const Tuning& tuning) {
  OperatingPoint point = tuning.automaticOverclocking ? kOverclocked : tuning.powerSaving ? kPowerSaving : kRated;
  if (tuning.manualRatio) Override(point.ratio, tuning.ratio);
  if (tuning.voltageMode == VoltageMode::kManual) Override(point.coreMillivolts, tuning.coreMillivolts);
  if (tuning.voltageMode == VoltageMode::kOffset) point.coreMillivolts += tuning.coreOffset;
  if (tuning.memoryProfile != 0 && tuning.memoryProfile <= std::size(kMemoryProfiles)) {
    const MemoryProfile& profile = kMemoryProfiles[tuning.memoryProfile - 1];
    point.memoryMhz = profile.mhz;
    point.timings = profile.timings;
    point.dramMillivolts = kMemoryProfileMillivolts;
  }
  Override(point.memoryMhz, tuning.memoryMhz);
  Override(point.dramMillivolts, tuning.dramMillivolts);
  for (const auto timing :
       {&DramTimings::casLatency, &DramTimings::rasToCas, &DramTimings::rasPrecharge, &DramTimings::rasActive})
    Override(point.timings.*timing, tuning.timings.*timing);
  return point;
}

// The variable store takes any bytes, and the processor must not get a voltage or a ratio that the forms refuse.
Result<Tuning> StoredTuning() {
  const FormStore& store = setup_form::kTuningStore;
  Buffer stored = TRY(GetVariableAlloc(store.variable));
  ClampToQuestions(store.questions, stored, store.defaults);
  return ReadAt<Tuning>(stored);
}

}  // namespace

const OperatingPoint& GetOperatingPoint() {
  static const OperatingPoint point = Apply(StoredTuning().valueOr({}));
  return point;
}

}  // namespace zorv::board
