/*
 * Show builds the caption and formatted info and sends the report to the installed target if there
 * is one; if the target is missing or refuses the report, it goes to stderr with rich-text tags
 * turned into plain text. The display switches and the target are plain statics shared by the
 * whole process.
 */
#include "core/Exception.h"

#include <cstdio>
#include <string_view>

namespace px {

namespace {

bool s_consoleOutput = true;
bool s_guiOutput = false;
const Exception::ReportTarget* s_target = nullptr;

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// stderr has no rich text: paragraph and line-break tags become line feeds,
// other plain tags (letters and '/' only) are dropped, anything else is kept.
String SimplifyTags(const String& text) {
  std::u16string_view s = text.View();
  String out;
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == u'<') {
      size_t close = s.find(u'>', i + 1);
      if (close != std::u16string_view::npos) {
        std::u16string_view tag = s.substr(i, close - i + 1);
        // For example, "a<br/>b" becomes "a", a line feed, then "b".
        if (tag.starts_with(u"<br") || tag.starts_with(u"<p") || tag == u"</p>") {
          out += u'\n';
          i = close + 1;
          continue;
        }
        std::u16string_view inner = s.substr(i + 1, close - i - 1);
        // "<b>x</b>" yields "x", but "<>" and a tag with spaces or '=' in it stay as written, as
        // does a '<' that has no '>' after it.
        bool plain = !inner.empty();
        for (char16_t c : inner)
          if (!IsLetter(c) && c != u'/') plain = false;
        if (plain) {
          i = close + 1;
          continue;
        }
      }
    }
    out += s[i];
    ++i;
  }
  return out;
}

void WriteToStandardError(const String& report) {
  std::string text = SimplifyTags(report).ToStdUTF8();
  std::fprintf(stderr, "\n*** %s\n", text.c_str());
  std::fflush(stderr);
}

}  // namespace

Exception::~Exception() = default;

String Exception::FormatInfo() const {
  String cls = ExceptionClass();
  String msg = Message();
  // When either part is empty, the plain concatenation gives just the other part, with no stray ":
  // ".
  if (!cls.IsEmpty() && !msg.IsEmpty()) return cls + ": " + msg;
  return cls + msg;
}

void Exception::Show() const {
  String report = Caption() + ": " + FormatInfo();
  const ReportTarget* target = s_target;
  const bool onMainThread = target == nullptr || target->onMainThread();
  // A GUI-only setup drops the report on the main thread; on any other thread it is still written.
  if (IsGUIOutputEnabled() && !IsConsoleOutputEnabled() && onMainThread) return;
  // A target whose write returns false falls back to stderr, so the report is not lost.
  if (target == nullptr || !target->write(report)) WriteToStandardError(report);
}

void Exception::SetReportTarget(const ReportTarget* target) { s_target = target; }

bool Exception::IsConsoleOutputEnabled() { return s_consoleOutput; }
void Exception::EnableConsoleOutput(bool enable) { s_consoleOutput = enable; }
bool Exception::IsGUIOutputEnabled() { return s_guiOutput; }
void Exception::EnableGUIOutput(bool enable) { s_guiOutput = enable; }

}  // namespace px
