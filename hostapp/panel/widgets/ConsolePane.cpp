/*
 * Shows console text in a read-only plain-text widget, turning "ESC [ codes m" sequences into the
 * foreground colour of the inserted runs. Append converts from UTF-8 and, when called from another
 * thread, queues the work to the widget's thread. AppendOnThisThread parses the text and keeps an
 * unfinished sequence in pendingEscape_ for the next call. color_ persists between calls, so a
 * colour set in one append also applies to later text.
 */
#include "hostapp/panel/widgets/ConsolePane.h"

#include <QFontDatabase>
#include <QMetaObject>
#include <QScrollBar>
#include <QTextCursor>
#include <QThread>

namespace hostapp::panel {

namespace {

QColor DefaultColor(const QWidget& w) { return w.palette().color(QPalette::Text); }

// Codes 31 to 36 get fixed colours; every other code, including 0, 39 and 1, resets to the
// fallback.
QColor ColorFor(int code, const QColor& fallback) {
  switch (code) {
    case 31: return QColor(0xc6, 0x28, 0x28);
    case 32: return QColor(0x2e, 0x7d, 0x32);
    case 33: return QColor(0xa0, 0x7a, 0x00);
    case 34: return QColor(0x15, 0x65, 0xc0);
    case 35: return QColor(0xad, 0x14, 0x57);
    case 36: return QColor(0x00, 0x83, 0x8f);
    default: return fallback;
  }
}

}  // namespace

ConsolePane::ConsolePane(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setWindowTitle("Process Console");
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // Past this many blocks the oldest are dropped, so long runs do not grow memory without bound.
  setMaximumBlockCount(100000);
  color_ = DefaultColor(*this);
}

void ConsolePane::Append(std::string_view utf8) {
  QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
  if (QThread::currentThread() == thread()) {
    AppendOnThisThread(text);
    return;
  }
  // The lambda captures text by value, so the queued call owns its copy after the caller's buffer
  // is gone.
  QMetaObject::invokeMethod(this, [this, text] { AppendOnThisThread(text); }, Qt::QueuedConnection);
}

void ConsolePane::AppendOnThisThread(const QString& incoming) {
  // A sequence cut off at the end of the previous append is prepended here, so it is parsed whole.
  const QString text = pendingEscape_ + incoming;
  pendingEscape_.clear();
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  QTextCharFormat format;
  QString run;
  auto flush = [&] {
    if (run.isEmpty()) return;
    format.setForeground(color_);
    cursor.insertText(run, format);
    run.clear();
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != QChar(0x1b)) {
      run += text[i];
      continue;
    }
    // end moves past ESC, then '[' and any digits and semicolons, to land on the sequence's final
    // character.
    qsizetype end = i + 1;
    if (end < text.size() && text[end] == '[') {
      ++end;
      while (end < text.size() && (text[end].isDigit() || text[end] == ';')) ++end;
    }
    if (end >= text.size()) {  // the rest arrives with the next append
      flush();
      pendingEscape_ = text.mid(i);
      break;
    }
    flush();
    // Only CSI sequences ending in 'm' change the colour. Any other sequence, or ESC followed by a
    // character other than '[', is dropped together with that final character.
    if (text[end] == 'm' && text[i + 1] == '[') {
      const QString codes = text.mid(i + 2, end - i - 2);
      for (const QString& part : codes.split(';')) {
        bool ok = false;
        // An empty part, as in "ESC[m" or "ESC[;31m", counts as 0, the reset, and non-numeric
        // parts are ignored. With several codes the last one wins, so "ESC[1;31m" ends red.
        int code = part.isEmpty() ? 0 : part.toInt(&ok);
        if (part.isEmpty()) ok = true;
        if (ok) color_ = ColorFor(code, DefaultColor(*this));
      }
    }
    i = end;
  }
  flush();
  // Each append scrolls to the newest text.
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

}  // namespace hostapp::panel
