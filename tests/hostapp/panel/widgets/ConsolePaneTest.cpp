/*
 * Drives the console pane with text carrying ANSI colour sequences and checks, through the
 * document's character formats, that the sequences vanish from the plain text, colour the
 * characters after them and reset, even when one sequence is split between two appends.
 */
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>

#include "hostapp/panel/widgets/ConsolePane.h"

namespace hostapp::panel {
namespace {

// The colour of the character at `offset` of the pane's text.
QColor ColorAt(ConsolePane& pane, int offset) {
  QTextCursor c(pane.document());
  // A cursor's character format is that of the character before it, so stepping one past offset
  // reads the character at offset.
  c.setPosition(offset + 1);
  return c.charFormat().foreground().color();
}

TEST(ConsolePane, ColourSequencesBecomeTextColours) {
  ConsolePane pane;
  const QColor normal = pane.CurrentColor();
  pane.Append("ok \x1b[31mbad\x1b[39m fine \x1b[35mwarn\x1b[0m.");
  EXPECT_EQ(pane.toPlainText(), "ok bad fine warn.");
  EXPECT_EQ(ColorAt(pane, 0), normal);
  EXPECT_NE(ColorAt(pane, 3), normal);  // "bad"
  EXPECT_EQ(ColorAt(pane, 3).red(), 0xc6);
  EXPECT_EQ(ColorAt(pane, 7), normal);  // " fine"
  EXPECT_EQ(ColorAt(pane, 12).red(), 0xad);  // "warn"
  EXPECT_EQ(pane.CurrentColor(), normal);
}

TEST(ConsolePane, SequenceSplitAcrossAppendsAndUnknownOnesDropped) {
  ConsolePane pane;
  pane.Append("a\x1b[3");
  pane.Append("1mb\x1b[2Kc");
  EXPECT_EQ(pane.toPlainText(), "abc");
  EXPECT_EQ(ColorAt(pane, 1).red(), 0xc6);
}

}  // namespace
}  // namespace hostapp::panel
