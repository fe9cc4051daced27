// trvxnml loses no user file and obeys no hostile input: what the command
// line is given is checked before it reaches the module, and what the module
// is given is read without blocking and within bounds.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "TrvxnmlRun.h"

namespace {

namespace fs = std::filesystem;

using trvx::test::Cli;
using trvx::test::Outcome;
using trvx::test::Trvxnml;

// A target that is not a regular file is refused with the host's one line,
// without waiting for a writer to open a FIFO.
TEST_F(Cli, ATargetThatIsNotARegularFileIsRefusedWithoutBlocking) {
  ASSERT_EQ(::mkfifo(Path("xnml_fifo.xisf").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", Path("xnml_null.xisf"));
  for (const std::string name : {"xnml_fifo.xisf", "xnml_null.xisf"}) {
    SCOPED_TRACE(name);
    const Outcome r = Trvxnml("convert --output-dir " + Quoted("out") + " " + Quoted(name), dir_, 30);
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("*** Error: " + Path(name) + ": not a regular file"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::is_empty(Path("out")));
  }
}

}  // namespace
