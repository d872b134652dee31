#include "board/drivers/console.h"

#include "base/protocols.h"
#include "base/utf8.h"
#include "settings/console_sample.h"
#include "settings/console_sample_typed.h"
#include "tests/support/core/machine_test.h"
#include "uefi/console_control.h"

namespace zorv::test {
namespace {

class BoardConsoleTest : public MachineTest {
 protected:
  BoardConsoleTest() {
    machine.ConnectConsoles();
    EXPECT_OK(board::StartConsoleKeys());
    EXPECT_OK(board::StartConsoleControl());
  }

  // What gets through to a reader on the console-out handle, where Setup looks.
  Text AfterTyping(TextView text) {
    for (const char16_t character : text) keyboard.Queue(character);
    auto* keys = HandleProtocol<efi::ConsoleKeyProtocol>(System().consoleOutHandle);
    Text read;
    for (efi::KeyRecord key; !IsError(keys->ReadKey(keys, &key));) read += key.character;
    return read;
  }
};

TEST_F(BoardConsoleTest, LockedInputReachesNobodyUntilThePasswordIsTyped) {
  board::InjectKey({.character = u'a'});
  EXPECT_EQ(AfterTyping(u"bc"), u"abc");

  // The one-way form of "secret": echo -n secret | sha256sum
  auto* control = LocateProtocol<efi::ConsoleControlProtocol>();
  ASSERT_OK(control->LockStdIn(control, u"2bb80d537b1da3e38bd30361aa855686bde0eacd7162fef6a25fe97bf527a25b"));
  board::InjectKey({.character = u'a'});
  EXPECT_EQ(AfterTyping(u"\rsecre\rsecrets\rxsecret\r"), u"");
  EXPECT_EQ(AfterTyping(u"secret\ropen"), u"open");
}

TEST_F(BoardConsoleTest, ALockTextOutsideTheBasicPlaneOpensWhenTypedAsItsSurrogatePair) {
  // U+1F512 arrives as two keys, one for each half of the pair.
  constexpr TextView kTyped = u"Zorv\U0001F512Lock";
  ASSERT_EQ(kTyped.size(), 10u);
  std::string encoded;
  AppendUtf8(encoded, kTyped);
  ASSERT_EQ(encoded, settings::kConsoleSampleLock);

  auto* control = LocateProtocol<efi::ConsoleControlProtocol>();
  ASSERT_OK(control->LockStdIn(control, Widen(settings::kConsoleSampleLockSha256).c_str()));
  // Either half alone, or the pair taken apart, is another text.
  EXPECT_EQ(AfterTyping(u"Zorv\xD83DLock\rZorv\xDD12Lock\rZorv\xDD12\xD83DLock\r"), u"");
  EXPECT_EQ(AfterTyping(Text{kTyped} + u"\ropen"), u"open");
}

}  // namespace
}  // namespace zorv::test
