/*
 * DialogAnswers hands out queued answers in order: each dialog call takes the next one, whatever
 * its kind. A cancel, an answer of the wrong kind, or an empty queue gives nullopt, and the
 * mismatched answer is still used up. SaveFile takes a files answer only when it holds one path.
 */
#include <gtest/gtest.h>

#include "hostapp/panel/platform/DialogAnswers.h"

namespace hostapp::panel {
namespace {

TEST(DialogAnswers, EachDialogTakesTheNextAnswerOfItsKind) {
  DialogAnswers answers(true);
  answers.QueueFiles({"/a", "/b"});
  answers.QueueDirectory("/out");
  answers.QueueCancel();
  answers.QueueDirectory("/other");

  EXPECT_EQ(answers.OpenFiles(nullptr, "c", "f"), QStringList({"/a", "/b"}));
  EXPECT_EQ(answers.Directory(nullptr, "c"), QString("/out"));
  EXPECT_EQ(answers.Directory(nullptr, "c"), std::nullopt) << "answer-cancel";
  EXPECT_EQ(answers.OpenFiles(nullptr, "c", "f"), std::nullopt) << "a directory answer";
  EXPECT_EQ(answers.Pending(), 0u) << "the mismatched answer is used up";
  EXPECT_EQ(answers.Directory(nullptr, "c"), std::nullopt) << "nothing queued";
}

TEST(DialogAnswers, SavingTakesExactlyOnePath) {
  DialogAnswers answers(true);
  answers.QueueFiles({"/x.json"});
  answers.QueueFiles({"/x.json", "/y.json"});
  EXPECT_EQ(answers.SaveFile(nullptr, "c", "f"), QString("/x.json"));
  // The two-path answer is used up without giving a file.
  EXPECT_EQ(answers.SaveFile(nullptr, "c", "f"), std::nullopt);
}

}  // namespace
}  // namespace hostapp::panel
