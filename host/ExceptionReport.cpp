// Message boxes are never shown: the module never enables GUI output, and no
// message-box service of the host is bound, so the report always goes to the
// console or to stderr.
#include "host/ExceptionReport.h"

#include "core/Exception.h"
#include "host/APIInterface.h"
#include "host/Console.h"

namespace px {

namespace {

// The host's main thread is any thread that is not a host worker thread.
bool OnMainThread() { return API == nullptr || API->Thread.GetCurrentThread() == nullptr; }

bool WriteToConsole(const String& report) {
  if (API == nullptr) return false;
  try {
    Console console;  // throws when the host has no console
    console.Show();
    console.Critical(String("<end><cbr>*** ") + report);
    console.Write(String(u"\x1b[39m<end><cbr>"));
    return true;
  } catch (...) {
    // No console, or it failed half way: stderr still gets the report.
    return false;
  }
}

const Exception::ReportTarget kHostConsole{&OnMainThread, &WriteToConsole};

}  // namespace

void InstallHostExceptionReport() { Exception::SetReportTarget(&kHostConsole); }

}  // namespace px
