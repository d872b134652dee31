#include "tests/support/gui/setup_test.h"

namespace zorv::test {
namespace {

using AdvancedModeTest = SetupTest;

TEST_F(AdvancedModeTest, TabsRememberTheirSubPageAndEscapeLeadsOut) {
  EnterSetup();
  EXPECT_EQ(CurrentTab(), u"Main");
  Screenshot("main");

  Open(u"Security");
  EXPECT_EQ(FocusedRow(), u"Main\\Security");
  Press(Key::kDown);
  EXPECT_THAT(ScreenText(), HasText(u"Asked for when you enter setup."));
  Screenshot("security");

  Press(Key::kRight);
  Settle();
  EXPECT_EQ(CurrentTab(), u"Overclocking");
  EXPECT_THAT(ScreenText(), Not(HasText(u"Administrator Password")));
  Screenshot("overclocking");
  Press(Key::kLeft);
  Settle();
  EXPECT_EQ(FocusedRow(), u"Administrator Password");
  EXPECT_TRUE(ScreenEqualsFullRedraw());

  Press(Key::kEscape);
  EXPECT_EQ(FocusedRow(), u"Security");
  Press(Key::kEscape);
  EXPECT_THAT(ScreenText(), HasText(u"Quit without saving?"));
  Screenshot("quit");
  Press(Key::kEscape);
  EXPECT_EQ(FocusedRow(), u"Security");
}

}  // namespace
}  // namespace zorv::test
