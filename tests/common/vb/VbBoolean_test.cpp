// Text to Boolean: the words in any case, numbers, and the type mismatch for everything else.
#include "common/vb/VbBoolean.h"

#include <gtest/gtest.h>

#include "common/base/RaisedError.h"

namespace veskolm::common {
namespace {

TEST(VbBooleanTest, WordsAndNumbersConvertEverythingElseIsATypeMismatch) {
  struct Case {
    const char* text;
    bool value;
  };
  const Case cases[] = {{"True", true}, {"true", true}, {"TRUE", true}, {" True ", true},
                        {"False", false}, {"fALSE", false}, {"1", true}, {"-1", true},
                        {"0", false}, {"0.0", false}, {"0.5", true}, {"１", true}};
  for (const auto& c : cases) EXPECT_EQ(CBool(c.text), c.value) << c.text;

  for (const char* text : {"", " ", "yes", "Truee", "真", "1x"}) {
    try {
      CBool(text);
      ADD_FAILURE() << "no error for [" << text << "]";
    } catch (const RaisedError& e) {
      EXPECT_EQ(e.Number(), kErrTypeMismatch) << text;
    }
  }
}

}  // namespace
}  // namespace veskolm::common
