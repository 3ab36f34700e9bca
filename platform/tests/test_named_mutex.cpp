/*
 * Checks that a named mutex reports an earlier holder of the same name, and that the name is free
 * again once both holders have left their scope.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/NamedMutex.h"

namespace {

TEST(NamedMutex, SecondHolderLearnsThatItExists) {
  const std::string name = "decklist-test-mutex-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed());
  {
    platform::NamedMutex first(name);
    EXPECT_FALSE(first.AlreadyExists());
    platform::NamedMutex second(name);
    EXPECT_TRUE(second.AlreadyExists());
  }
  platform::NamedMutex again(name);  // released with its holder
  EXPECT_FALSE(again.AlreadyExists());
}

}  // namespace
