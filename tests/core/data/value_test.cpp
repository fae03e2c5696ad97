/*
 * Checks that FormatFloat writes doubles in general form with a decimal comma: plain notation for
 * most values, an exponent below 1E-5 and from 1E15 up, rounding such as 0.1+0.2 to 0,3, and a
 * floating Value's asString using the same form.
 */
#include "data/Value.h"

#include <gtest/gtest.h>

using namespace girn;

// A floating-point field shows what the suite's programs show for it.
TEST(FormatFloat, GeneralFormWithDecimalComma) {
  const struct {
    double value;
    const char *text;
  } cases[] = {
      {0, "0"},
      {100, "100"},
      {123.456, "123,456"},
      {-2.5, "-2,5"},
      {0.1 + 0.2, "0,3"},
      {0.00001, "0,00001"},
      {-0.0001, "-0,0001"},
      {0.0000099, "9,9E-6"},
      {1.4210854715202e-14, "1,4210854715202E-14"},
      {1e14, "100000000000000"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E15"},
      {-1.5e20, "-1,5E20"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(FormatFloat(c.value), QString::fromUtf8(c.text)) << c.text;
  EXPECT_EQ(Value::floating(0.0000099).asString(), QStringLiteral("9,9E-6"));
}
