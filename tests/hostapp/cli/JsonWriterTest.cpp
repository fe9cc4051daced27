/*
 * Checks that JsonWriter's chained calls build compact JSON in call order, escaping quotes,
 * backslashes and control characters and printing 5.0 as 5 and NaN as null. It also checks that
 * ParseJson reads the text back, and that calls out of structural order throw std::logic_error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "hostapp/cli/Json.h"
#include "hostapp/cli/JsonWriter.h"

namespace hostapp {
namespace {

TEST(JsonWriter, KeepsMemberOrderAndReadsBack) {
  JsonWriter w;
  w.BeginObject()
      .Key("b").Int(-3)
      .Key("a").BeginArray().Bool(true).Null().Number(0.1).Number(5.0).EndArray()
      .Key("text \"q\"").String("line\nnext\ttab \\ \x01 é")
      .Key("nan").Number(std::nan(""))
      .EndObject();
  ASSERT_TRUE(w.Complete());
  EXPECT_EQ(w.Text(),
            "{\"b\":-3,\"a\":[true,null,0.1,5],\"text \\\"q\\\"\":"
            "\"line\\nnext\\ttab \\\\ \\u0001 é\",\"nan\":null}");
  JsonValue v = ParseJson(w.Text());
  EXPECT_EQ(v.object[0].first, "b");
  EXPECT_EQ(v.Find("text \"q\"")->string, "line\nnext\ttab \\ \x01 é");
}

TEST(JsonWriter, MisuseIsRefused) {
  EXPECT_THROW(JsonWriter().BeginObject().Int(1), std::logic_error);
  EXPECT_THROW(JsonWriter().BeginArray().EndObject(), std::logic_error);
  EXPECT_THROW(JsonWriter().Key("x"), std::logic_error);
  // A second top-level value after a complete one is refused too.
  EXPECT_THROW(JsonWriter().Int(1).Int(2), std::logic_error);
}

}  // namespace
}  // namespace hostapp
