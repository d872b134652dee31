#include "base/byte_writer.h"
#include "base/format.h"
#include "engine/variables/cache.h"
#include "engine/variables/defaults.h"
#include "engine/variables/save.h"
#include "post/boot/boot_options.h"
#include "post/boot/order_editing.h"
#include "tests/support/engine_test.h"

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
    ByteWriter option;
    option.U32(attributes).U16(path.bytes().size()).Utf16z(u"Option").Bytes(path.bytes());
    variables.Put({Format(u"Boot%04X", number).c_str(), efi::kGlobalVariableGuid}, option.bytes());
  }

  void OpenWithOrder(const Order& order) {
    variables.Put(post::kBootOrderVariable, ElementBytes(order));
    LoadDriver();
    ASSERT_OK(post::BuildBootOptionList());
    Open("formset \"Boot\"" + StoreLine("Order", slot::kBootOrder, 2) +
         "form 1 \"Page\"\n  numeric \"First\" Order[0] width=2\n");
  }

  Order Stored() { return post::ParseOrder(variables.ValueOf(u"BootOrder")); }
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
  ASSERT_TRUE(SaveChanges());
  EXPECT_THAT(Stored(), ElementsAre(3, 2, 1, 4));
  EXPECT_EQ(AttributesOf(u"Boot0001"), 0);
  EXPECT_EQ(AttributesOf(u"Boot0003"), kActive);
  EXPECT_EQ(TimesSignalled(kOrderChangedEvent), 1);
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

TEST_F(OrderStoreTest, LoadingDefaultsTakesTheWholeDefaultOrder) {
  PutOption(1, kActive);
  PutOption(2, 0);
  variables.Put({u"DefaultBootOrder", "45CF35F6-0D6E-4D04-856A-0370A5B16F53"_guid}, ElementBytes(Order{2, 1}));
  OpenWithOrder({1, 2});
  LoadDefaults(Defaults().standard);
  EXPECT_THAT(Edited(), ElementsAre(2, 1));
}

TEST_F(OrderStoreTest, ASaveBeforeTheListsAreBuiltKeepsTheOrder) {
  variables.Put(post::kBootOrderVariable, ElementBytes(Order{1, 2}));
  Open();
  ASSERT_TRUE(SaveChanges());
  EXPECT_THAT(Stored(), ElementsAre(1, 2));
}

}  // namespace
}  // namespace zorv::test
