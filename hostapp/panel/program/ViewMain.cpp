/*
 * Runs `trvxnml view`, which takes options and XNML file names. It then writes one file's picture
 * as a PNG, or writes a contact sheet of all the files as one or more PNG pages, or opens a window
 * with one tab per file. Qt is prepared offscreen for pictures and on the display for the window.
 * A damaged input gets a line on stderr, the rest are still shown, and the status becomes 1. Usage
 * errors and a missing display give status 2.
 */
#include "hostapp/panel/program/ViewMain.h"

#include <QApplication>

#include <sys/stat.h>

#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hostapp/panel/program/PanelApplication.h"
#include "hostapp/panel/view/ContactSheet.h"
#include "hostapp/panel/view/FilePicture.h"
#include "hostapp/panel/view/PictureFile.h"
#include "hostapp/panel/view/SheetFrames.h"
#include "hostapp/panel/view/ViewWindow.h"
#include "hostapp/xnml/XnmlReader.h"

namespace hostapp::panel {

namespace {

const char kUsage[] =
    "usage: trvxnml view [--png OUT.png | --sheet OUT.png] [--common-scale] FILE.xnml...\n";

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An empty png and an empty sheet together mean the window; commonScale is read only by
// ShowWindow.
struct ViewArguments {
  std::string png, sheet;
  bool commonScale = false;
  std::vector<std::string> files;
};

// After "--" every argument is a file, even "-x"; a lone "-" is always a file. Option values come
// only from the next argument, never as "=value". Example: "--png" as the last argument gives
// "option --png needs a file name".
ViewArguments Parse(const std::vector<std::string>& args) {
  ViewArguments v;
  bool options = true;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string& {
      // An empty next argument is refused like a missing one, so an output name is never empty.
      if (i + 1 >= args.size() || args[i + 1].empty())
        throw UsageError("option " + a + " needs a file name");
      return args[++i];
    };
    if (!options || a.empty() || a[0] != '-' || a == "-") v.files.push_back(a);
    else if (a == "--") options = false;
    else if (a == "--png") v.png = value();
    else if (a == "--sheet") v.sheet = value();
    else if (a == "--common-scale") v.commonScale = true;
    else throw UsageError("unknown option " + a);
  }
  // These checks come after the whole loop, so the order of options and files does not matter.
  if (v.files.empty()) throw UsageError("no FILE.xnml given");
  if (!v.png.empty() && !v.sheet.empty())
    throw UsageError("--png and --sheet cannot be given together");
  if (!v.png.empty() && v.files.size() != 1)
    throw UsageError("--png writes the picture of one file; use --sheet for several");
  return v;
}

// Qt's own notices (a missing runtime folder) are no concern of someone
// writing pictures; real problems still show.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::cerr << "trvxnml view: Qt: " << message.toStdString() << std::endl;
}

void Complain(const std::string& line) { std::cerr << "trvxnml view: " << line << std::endl; }

int NoDisplay() {
  Complain("no display; set DISPLAY, or write pictures with --png / --sheet");
  return 2;
}

// Writes one picture, unless it would take the place of a file it shows.
bool Write(const QImage& image, const std::string& out, const std::vector<std::string>& files) {
  // Device and inode are compared, so another spelling of the path or a hard link to an input is
  // caught too. When `out` does not exist yet, there is nothing it could replace.
  struct stat o {};
  if (::stat(out.c_str(), &o) == 0)
    for (const std::string& f : files) {
      struct stat s {};
      if (::stat(f.c_str(), &s) == 0 && s.st_dev == o.st_dev && s.st_ino == o.st_ino) {
        Complain(out + ": the picture would replace the input file " + f);
        return false;
      }
    }
  try {
    WritePngFile(image, out);
    return true;
  } catch (const PictureFileError& e) {
    Complain(out + ": " + e.what());
    return false;
  }
}

// Reads `path` with the host's XNML reader; a damaged file gets its line.
std::optional<XnmlDocument> Read(const std::string& path) {
  try {
    return ReadXnmlFile(path);
  } catch (const XnmlError& e) {
    Complain(path + ": damaged XNML file: " + e.what());
    return std::nullopt;
  }
}

int WritePicture(const ViewArguments& v) {
  const std::optional<XnmlDocument> doc = Read(v.files.front());
  if (!doc) return 1;
  // Only the first file is read; Parse has already made sure there is exactly one when --png is
  // given.
  const ViewedFile file = ViewFile(v.files.front(), *doc, kSurfaceSide);
  if (!Write(FilePicture(file).Render(), v.png, v.files)) return 1;
  // stdout gets only the path written, one line per picture, and the problems go to stderr.
  std::cout << v.png << std::endl;
  return 0;
}

int WriteSheet(const ViewArguments& v) {
  // ReadSheetFrames gives a frame for each file. A frame whose file could not be read has an empty
  // `file` and an error text, and it is still passed on to the sheet.
  std::vector<SheetFrame> frames = ReadSheetFrames(v.files);
  bool damaged = false, any = false;
  for (const SheetFrame& f : frames) {
    if (!f.file) Complain(f.path + ": " + f.error);
    damaged |= !f.file;
    any |= f.file.has_value();
  }
  // A sheet is drawn when at least one file was read; the status is still 1 when any was damaged.
  if (!any) return 1;
  const ContactSheet sheet(std::move(frames));
  for (size_t p = 0; p < sheet.Pages(); ++p) {
    const std::string path = PagePath(v.sheet, p);
    // Stops at the first page that cannot be written; pages already written stay.
    if (!Write(sheet.RenderPage(p), path, v.files)) return 1;
    const auto [first, end] = sheet.PageFrames(p);
    // Files are counted from 1 in this line: first + 1 to end, out of all the files given, damaged
    // ones included.
    std::cout << path << ": files " << first + 1 << " to " << end << " of " << v.files.size()
              << std::endl;
  }
  return damaged ? 1 : 0;
}

int ShowWindow(const ViewArguments& v, QApplication& app) {
  // The first tab keeps its matrices; the others read theirs when shown.
  std::vector<ViewPage> pages;
  for (const std::string& path : v.files)
    if (std::optional<XnmlDocument> doc = Read(path))
      pages.push_back(MakeViewPage(path, std::move(*doc), pages.empty()));
  // Compared against the file count before `pages` is moved into the window.
  const bool damaged = pages.size() < v.files.size();
  if (pages.empty()) return 1;
  ViewWindow window(std::move(pages), v.commonScale);
  window.show();
  app.exec();
  return damaged ? 1 : 0;
}

}  // namespace

// Order matters here. Arguments are parsed and the display is checked before Qt starts, and
// PrepareQtEnvironment must run before the QApplication exists. qtArgc lives as long as `app`, and
// Qt sees only the program name, never the view's options.
int RunViewMain(int argc, char** argv) {
  ViewArguments v;
  try {
    v = Parse(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    std::cerr << "trvxnml view: " << e.what() << "\n" << kUsage;
    return 2;
  }
  // A window without a display would wait for a user who cannot see it.
  const bool window = v.png.empty() && v.sheet.empty();
  if (window && !DisplayAvailable()) return NoDisplay();
  PrepareQtEnvironment(window);
  // Qt's notices are silenced only when writing pictures; a window shows Qt's messages as usual.
  if (!window) qInstallMessageHandler(&QuietQtMessages);
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  if (window && !OnDisplay()) return NoDisplay();  // Qt fell back to offscreen
  // Pictures and the window are always drawn at pixel ratio 1.
  ApplyHostLook(app, 1.0);
  if (!v.png.empty()) return WritePicture(v);
  if (!v.sheet.empty()) return WriteSheet(v);
  return ShowWindow(v, app);
}

}  // namespace hostapp::panel
