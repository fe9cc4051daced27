/*
 * Checks a run before it starts. ExamineTarget inspects one target: its type, an installed reader
 * for its extension, whether it opens, and the reference and raw frame paths held in its XISF
 * keywords. PrepareRun records the file identity of every input and refuses the whole run when the
 * console log is one of them. It then skips each row whose target has a problem or whose explicit
 * output would replace an input, keeping the rest in order with their sizes.
 */
#include "hostapp/trvxnml/RunCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <unordered_map>

#include "hostapp/base/TextCodec.h"
#include "hostapp/services/ImageFormats.h"
#include "hostapp/trvxnml/TrvKeywords.h"
#include "hostapp/xisf/XisfReader.h"

namespace hostapp {

namespace {

// A missing file and a missing directory on the way both read "no such file".
std::string Cause(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return "no such file";
    case EACCES:
    case EPERM: return "permission denied";
    default: return std::strerror(error);
  }
}

// An empty result means an installed reader handles the extension.
std::string ReaderProblem(const std::string& path) {
  const std::u16string wide = Utf8ToUtf16(path);
  const std::u16string_view extension = ImageExtension(wide);
  if (extension.empty()) return "no installed image format reads files without an extension";
  if (!HasImageReader(extension))
    return "no installed image format reads '" + Utf16ToUtf8(extension) + "' files";
  return std::string();
}

struct FileIdHash {
  size_t operator()(const FileId& id) const {
    // Mixes device and inode into one value, so equal inode numbers on different devices usually
    // hash apart.
    return std::hash<uint64_t>()(uint64_t(id.device) * 0x9E3779B97F4A7C15ull ^ uint64_t(id.inode));
  }
};

// The inputs of the run by file, each with what it is to the user ("the
// target T", "the reference frame of T", ...); the first name a file got
// stays.
using Inputs = std::unordered_map<FileId, std::string, FileIdHash>;

// Null both for a path with no identity and for a file that is not an input.
const std::string* Find(const Inputs& inputs, const std::optional<FileId>& id) {
  if (!id) return nullptr;
  const auto found = inputs.find(*id);
  return found == inputs.end() ? nullptr : &found->second;
}

}  // namespace

TargetFacts ExamineTarget(const std::string& path) {
  TargetFacts facts;
  struct stat st {};
  // stat follows links, so a link to an image is examined as the image.
  if (::stat(path.c_str(), &st) != 0) {
    facts.problem = Cause(errno);
    return facts;
  }
  if (S_ISDIR(st.st_mode)) {
    facts.problem = "is a folder, not an image";
    return facts;
  }
  if (!S_ISREG(st.st_mode)) {
    facts.problem = "not a regular file";
    return facts;
  }
  facts.size = uint64_t(st.st_size);
  // The size is already set, so it is kept even when no reader handles the extension.
  if (facts.problem = ReaderProblem(path); !facts.problem.empty()) return facts;
  // Readable by this user: the header reader would say so less plainly.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    facts.problem = Cause(errno);
    return facts;
  }
  ::close(fd);
  try {
    // Constructing the reader reads the header; bad_alloc is caught first because it too is a
    // std::exception.
    const XisfReader reader(path);
    facts.referenceFrame = TrvPathFromKeywords(reader.Keywords(), "TRVREF");
    facts.rawFrame = TrvPathFromKeywords(reader.Keywords(), "TRVTGT");
  } catch (const std::bad_alloc&) {
    facts.problem = "out of memory";
  } catch (const std::exception& e) {
    facts.problem = std::string("damaged XISF file: ") + e.what();
  }
  return facts;
}

// E.g. "/data/a.xisf: no such file; skipped".
std::string SkippedRow::Line() const { return Utf16ToUtf8(target) + ": " + cause + "; skipped"; }

PreparedRun PrepareRun(const InstanceParameters& parameters, const RunFiles& files) {
  PreparedRun run;
  run.rows = parameters.targetItems.size();
  Inputs inputs;
  std::vector<TargetFacts> facts;
  facts.reserve(run.rows);
  for (const auto& [target, output] : parameters.targetItems) {
    const std::string path = Utf16ToUtf8(target);
    facts.push_back(ExamineTarget(path));
    // A target that will not be read is still the user's file.
    if (const auto id = FileIdOf(path)) inputs.try_emplace(*id, "the target " + path);
    for (const auto& [frame, kind] : {std::pair{&facts.back().referenceFrame, "reference"},
                                      std::pair{&facts.back().rawFrame, "raw"}})
      if (const auto id = FileIdOf(*frame))
        inputs.try_emplace(*id, std::string("the ") + kind + " frame of " + path);
  }
  if (const auto id = FileIdOf(files.instanceFile)) inputs.try_emplace(*id, "the instance file");

  // Any target is reported generically, e.g. "log.txt: the console log cannot be one of the
  // targets"; other inputs are named as recorded.
  if (const std::string* what = Find(inputs, FileIdOf(files.consoleLog))) {
    const bool target = what->starts_with("the target ");
    run.refusal = files.consoleLog + ": the console log cannot be " +
                  (target ? "one of the targets" : *what);
    return run;
  }
  // Registered only after the check, so a row whose output would replace the log is skipped below.
  if (const auto id = FileIdOf(files.consoleLog)) inputs.try_emplace(*id, "the console log");

  // Copies every other parameter and rebuilds only the row list from the rows that pass.
  run.runnable = parameters;
  run.runnable.targetItems.clear();
  for (size_t row = 0; row < run.rows; ++row) {
    const auto& [target, output] = parameters.targetItems[row];
    std::string problem = facts[row].problem;
    // Only explicit outputs can be checked here; a derived name is not known before the run.
    if (problem.empty() && !output.empty()) {
      if (const std::string* what = Find(inputs, FileIdOf(Utf16ToUtf8(output))))
        problem = "its output " + Utf16ToUtf8(output) + " would replace " + *what;
    }
    if (!problem.empty()) {
      run.skipped.push_back({row, target, problem});
      continue;
    }
    run.runnable.targetItems.push_back(parameters.targetItems[row]);
    // sizes stays parallel to runnable.targetItems, while a skipped row keeps its original row
    // index.
    run.sizes.push_back(facts[row].size);
  }
  return run;
}

}  // namespace hostapp
