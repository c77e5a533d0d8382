// The secret text: a wiped text is empty and its copies keep their own bytes.
#include "platform/CSecureText.h"

#include <string>

#include <gtest/gtest.h>

namespace kel {
namespace {

TEST(SecureText, WipesWhatItHeldAndCopiesIndependently) {
  CSecureText a("password");
  CSecureText b = a;
  a.Wipe();
  EXPECT_TRUE(a.Empty());
  EXPECT_EQ(b.View(), "password");
  b.Append(std::string(10000, 'x'));  // grows: the old buffer is wiped when released
  EXPECT_EQ(b.Size(), 10008u);
}

}  // namespace
}  // namespace kel
