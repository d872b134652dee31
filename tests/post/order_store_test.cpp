#include "base/format.h"
#include "engine/variables/cache.h"
#include "engine/variables/defaults.h"
#include "engine/variables/save.h"
#include "post/boot/boot_options.h"
#include "post/boot/legacy_order.h"
#include "post/boot/order_editing.h"
#include "sim/boot/legacy_bios.h"
#include "tests/support/engine_test.h"
#include "tests/support/post/load_options.h"

namespace zorv::test {
namespace {

using namespace engine;
using post::Order;

constexpr uint16_t kDisabled = 0xFFFF;
constexpr uint32_t kActive = post::BootOptionRecord::kActive;
constexpr uint32_t kHidden = post::BootOptionRecord::kHidden;

class OrderStoreTest : public EngineTest {
 protected:
  void PutOption(uint16_t number, uint32_t attributes, const DevicePath& path = {}) {
    PutGlobal(Format(u"Boot%04X", number), LoadOption{u"Option", path, attributes}.Encode());
  }

  void OpenWithOrder(const Order& order) {
    PutOrder(u"BootOrder", order);
    LoadDriver();
    ASSERT_OK(post::BuildBootOptionList());
    Open("formset \"Boot\"" + StoreLine("Order", slot::kBootOrder, 2) +
         "form 1 \"Page\"\n  numeric \"First\" Order[0] width=2\n");
  }

  static Order Stored() { return OrderIn(u"BootOrder"); }
  static Order Edited() { return post::BootOptions().EditedOrder(); }
  uint32_t AttributesOf(TextView option) { return *ReadAt<uint32_t>(variables.ValueOf(option)); }
};

TEST_F(OrderStoreTest, DisabledOptionsAreMarkersInSetupAndNumbersInTheVariable) {
  PutOption(1, kActive);
  PutOption(2, kActive);
  PutOption(3, 0);
  PutOption(4, kHidden);
  OpenWithOrder({1, 2, 3, 4});
  EXPECT_THAT(Edited(), ElementsAre(1, 2, kDisabled, 4));
  ASSERT_TRUE(SaveChanges());
  EXPECT_EQ(TimesSignalled(kOrderChangedEvent), 0);

  Edit(u"First", 3);
  // Gone meanwhile, so that the save's own attributes show.
  variables.Remove(post::kBootOrderVariable);
  const size_t installedBefore = handles.installed().size();
  ASSERT_TRUE(SaveChanges());
  EXPECT_THAT(Stored(), ElementsAre(3, 2, 1, 4));
  EXPECT_EQ(variables.Find(u"BootOrder")->attributes, efi::kVariableNvBsRt);
  EXPECT_EQ(AttributesOf(u"Boot0001"), 0);
  EXPECT_EQ(AttributesOf(u"Boot0003"), kActive);
  EXPECT_EQ(AttributesOf(u"Boot0004"), kHidden);
  const std::span signalled = std::span{handles.installed()}.subspan(installedBefore);
  EXPECT_THAT(signalled, ElementsAre(kSaveBeginsEvent, kOrderChangedEvent, kSaveEndedEvent));
}

TEST_F(OrderStoreTest, OnlyRealOptionNumbersAreStored) {
  PutOption(1, kActive);
  PutOption(2, kActive);
  OpenWithOrder({1, 2});
  ASSERT_OK(EditCache().Assign(slot::kBootOrder, ElementBytes(Order{2, 77, kDisabled, kDisabled})));
  ASSERT_OK(SavePage(Page(u"Boot")->number));
  EXPECT_THAT(Stored(), ElementsAre(2, 1));

  Edit(u"First", 1);
  ASSERT_OK(DiscardPage(Page(u"Boot")->number));
  EXPECT_THAT(Edited(), ElementsAre(2, kDisabled));
}

TEST_F(OrderStoreTest, ADeletedOptionGoesAtTheSaveAndComesBackAtADiscard) {
  PutOption(1, kActive);
  PutOption(2, kActive);
  OpenWithOrder({1, 2});
  ASSERT_OK(post::DeleteBootOption(1));
  ASSERT_OK(DiscardChanges());
  ASSERT_OK(post::DeleteBootOption(2));
  EXPECT_TRUE(variables.Find(u"Boot0002"));

  ASSERT_TRUE(SaveChanges());
  EXPECT_THAT(Stored(), ElementsAre(1));
  EXPECT_TRUE(variables.Find(u"Boot0001"));
  EXPECT_FALSE(variables.Find(u"Boot0002"));
}

TEST_F(OrderStoreTest, DeletingADisabledOptionTakesOneMarkerOnly) {
  PutOption(1, 0);
  PutOption(2, kActive);
  PutOption(3, 0);
  OpenWithOrder({1, 2, 3});
  EXPECT_THAT(Edited(), ElementsAre(2, kDisabled, kDisabled));
  ASSERT_OK(post::DeleteBootOption(3));
  EXPECT_THAT(Edited(), ElementsAre(2, kDisabled));

  ASSERT_TRUE(SaveChanges());
  EXPECT_THAT(Stored(), ElementsAre(2, 1));
  EXPECT_FALSE(variables.Find(u"Boot0003"));
}

TEST_F(OrderStoreTest, LoadingDefaultsTakesTheWholeDefaultOrder) {
  PutOption(1, kActive);
  PutOption(2, 0);
  variables.Put({u"DefaultBootOrder", "45CF35F6-0D6E-4D04-856A-0370A5B16F53"_guid}, ElementBytes(Order{2, 1}));
  OpenWithOrder({1, 2});
  LoadDefaults(Defaults().standard);
  EXPECT_THAT(Edited(), ElementsAre(2, 1));
}

TEST_F(OrderStoreTest, ASaveBeforeTheListsAreBuiltKeepsTheOrder) {
  PutOrder(u"BootOrder", {1, 2});
  Open();
  ASSERT_TRUE(SaveChanges());
  EXPECT_THAT(Stored(), ElementsAre(1, 2));
}

TEST_F(OrderStoreTest, AnOptionThatTheListMissedKeepsItsPlace) {
  PutOption(1, kActive);
  PutOption(2, kActive);
  PutOption(3, kActive);
  faults.Fail("GetNextVariableName", Status::kDeviceError, variables.all().size() - 1, 1);
  PutOrder(u"BootOrder", {1, 3, 2});
  LoadDriver();
  ASSERT_TRUE(IsError(post::BuildBootOptionList()));
  Open();
  ASSERT_TRUE(SaveChanges());
  EXPECT_THAT(Stored(), ElementsAre(1, 3, 2));
}

TEST_F(OrderStoreTest, AnOrderThatCannotBeReadOrWrittenCostsNoOption) {
  PutOption(1, kActive);
  PutOption(2, kActive);
  const auto failForOrder = [](TextView name) {
    return name == u"BootOrder" ? Status::kDeviceError : Status::kSuccess;
  };
  variables.beforeRead = failForOrder;
  OpenWithOrder({2, 1});
  EXPECT_THAT(Stored(), ElementsAre(2, 1));

  variables.beforeRead = nullptr;
  variables.Remove(post::kBootOrderVariable);
  ASSERT_OK(DiscardChanges());
  ASSERT_TRUE(SaveChanges());
  EXPECT_EQ(AttributesOf(u"Boot0001"), kActive);
}

TEST_F(OrderStoreTest, ADiscardAfterAHalfFailedSaveShowsWhatIsStored) {
  for (const uint16_t number : {1, 2, 3, 4}) PutOption(number, kActive);
  OpenWithOrder({1, 2, 3, 4});
  for (const uint16_t number : {4, 2, 3}) ASSERT_OK(post::DeleteBootOption(number));
  Edit(u"First", kDisabled);
  variables.beforeWrite = [](TextView name) {
    return name == u"Boot0001" || name == u"Boot0004" ? Status::kWriteProtected : Status::kSuccess;
  };
  EXPECT_FALSE(SaveChanges());
  ASSERT_OK(DiscardChanges());
  EXPECT_THAT(Edited(), ElementsAre(1));
  EXPECT_TRUE(post::FindBootOption(4));
}

class LegacyOrderStoreTest : public OrderStoreTest {
 protected:
  // A group is its type in two words, its length and its devices.
  const Order kDisks{2, 0, 6, 0, 1};
  const Order kDiscs{3, 0, 4, 2};

  LegacyOrderStoreTest() {
    using enum efi::BbsDeviceType;
    for (const auto type : {kHardDisk, kHardDisk, kCdRom}) sim::The<sim::LegacyBios>().AddDevice(type, "Drive");
    PutOption(1, kActive, BbsPath(kHardDisk));
    PutOption(2, kActive, BbsPath(kCdRom));
    variables.Put(post::kLegacyDevOrderVariable, ElementBytes(Joined(kDisks, kDiscs)));
    Publish("formset \"Legacy\" guid=7E57F0A5-0000-4000-8000-000000000002" +
            StoreLine("Devices", slot::kLegacyDevOrder, 2) +
            "form 1 \"Page\"\n  numeric \"Device\" Devices[0] width=2\n");
  }

  static Order Joined(Order first, const Order& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
  }
};

TEST_F(LegacyOrderStoreTest, GroupsFollowTheBootOrderWhenDefaultsAreLoadedAndSaved) {
  const Order swappedDisks{2, 0, 6, 1, 0};
  variables.Put({u"DefaultLegacyDevOrder", "3C4EAD08-45AE-4315-8D15-A60EAA8CAF69"_guid},
                ElementBytes(Joined(kDiscs, swappedDisks)));
  OpenWithOrder({1, 2});
  LoadDefaults(Defaults().standard);
  EXPECT_EQ(post::ParseOrder(EditCache()[slot::kLegacyDevOrder]), Joined(swappedDisks, kDiscs));

  Edit(u"First", 2);
  ASSERT_TRUE(SaveChanges());
  EXPECT_EQ(OrderIn(u"LegacyDevOrder"), Joined(kDiscs, swappedDisks));
}

TEST_F(LegacyOrderStoreTest, AnOptionWithoutDevicesIsDisabledButGivenNoOthersPlace) {
  PutOption(1, kActive, BbsPath(efi::BbsDeviceType::kFloppy));
  PutOption(3, kActive, BbsPath(efi::BbsDeviceType::kHardDisk));
  OpenWithOrder({3, 1, 2});
  Edit(u"First", kDisabled);
  ASSERT_TRUE(SaveChanges());
  EXPECT_THAT(Stored(), ElementsAre(2, 3));
  EXPECT_EQ(AttributesOf(u"Boot0001"), 0u) << "like every option that is not hidden and not in the order";
  EXPECT_EQ(OrderIn(u"LegacyDevOrder"), Joined(kDiscs, kDisks));
}

TEST_F(LegacyOrderStoreTest, ABadGroupFailsTheSaveAndLeavesTheVariableWhole) {
  OpenWithOrder({1, 2});
  ASSERT_OK(EditCache().Assign(slot::kLegacyDevOrder, ElementBytes(Joined(kDisks, {3, 0, 40, 2}))));
  EXPECT_FALSE(SaveChanges());
  EXPECT_EQ(OrderIn(u"LegacyDevOrder"), Joined(kDisks, kDiscs));
}

}  // namespace
}  // namespace zorv::test
