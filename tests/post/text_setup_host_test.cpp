#include "post/menus/text_setup_host.h"

#include "engine/forms/database.h"
#include "engine/questions/special_controls.h"
#include "engine/state.h"
#include "post/boot/order_editing.h"
#include "tests/post/post_test.h"

namespace zorv::test {
namespace {

using engine::SpecialKind;

class TextSetupHostTest : public PostTest {
 protected:
  // Chooses the first of the board's rows of that kind or, where that stands for a list, one of its items.
  void Choose(SpecialKind kind, uint16_t item = 0) {
    for (const engine::ControlPtr& control : engine::Database().AllControls()) {
      const auto special = engine::GetConditionCompareValue(*control);
      if (!special || special->record->kind != kind || control->type == engine::ControlType::kOneOf) continue;
      const engine::ControlPtr row = special->isTemplate() ? engine::CopyDynamicControl(*control, item) : control;
      Start([this, row] { endsSetup = host.RunSpecialControlAction(*row); });
      return processor.RunFor(100ms);
    }
    FAIL() << "the board has no such row";
  }

  std::vector<uint16_t> menuActions;
  post::TextSetupHost host{[this](uint16_t id) { menuActions.push_back(id); }};
  bool endsSetup = false;
};

TEST_F(TextSetupHostTest, ABootOverrideBootsUnlessARestartIsDue) {
  AddOption(0, u"A");
  AddOption(1, u"B");
  EnterSetup();
  Choose(SpecialKind::kBootOption, 1);
  EXPECT_TRUE(endsSetup);
  engine::State().resetNeeded = true;
  Choose(SpecialKind::kBootOption, 0);
  EXPECT_THAT(console.Contents(), HasText(u"Save configuration and reset?"));
  Press(Key::kEscape);
  EXPECT_FALSE(endsSetup);
  EXPECT_THAT(StartedNames(), ElementsAre(u"B"));
}

TEST_F(TextSetupHostTest, OtherRowsReachTheirOwners) {
  AddLegacyDisks(5);
  EnterSetup();
  Choose(SpecialKind::kLegacyGroup);
  EXPECT_EQ(post::CurrentLegacyGroup()->number, 5);
  Choose(SpecialKind::kMenuAction);
  EXPECT_THAT(menuActions, SizeIs(1));
  Choose(SpecialKind::kNone);
  EXPECT_THAT(console.Contents(), HasText(u"WARNING")) << "there is no shell to start";
}

}  // namespace
}  // namespace zorv::test
