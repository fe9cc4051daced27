// The host's file and directory dialogs. Interactive, they are Qt's dialogs;
// scripted, they never open and give the answers queued in advance, one per
// dialog in queue order. A dialog with no queued answer, or whose next answer
// is of the other kind, is cancelled (the answer is used up all the same).
// Not thread-safe: user-interface thread.
#ifndef TRVX_HOSTAPP_PANEL_PLATFORM_DIALOGANSWERS_H
#define TRVX_HOSTAPP_PANEL_PLATFORM_DIALOGANSWERS_H

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

class QWidget;

namespace hostapp::panel {

// `path` with `.suffix` added when its file name holds no dot, the rule of
// Qt's file dialog ("run" becomes "run.json"; "run.v2", ".run" and "run."
// stay as they are).
QString WithDefaultSuffix(const QString& path, const QString& suffix);

class DialogAnswers {
 public:
  explicit DialogAnswers(bool scripted) : scripted_(scripted) {}
  bool Scripted() const { return scripted_; }

  void QueueFiles(QStringList paths);
  void QueueDirectory(QString path);
  void QueueCancel();
  size_t Pending() const { return queue_.size(); }
  // The filters the last file dialog offered, scripted or not.
  const QString& LastFilters() const { return lastFilters_; }

  // The chosen files, or nothing when cancelled. `filters` in Qt's form
  // ("XISF Files (*.xisf);;All Files (*)").
  std::optional<QStringList> OpenFiles(QWidget* parent, const QString& caption,
                                       const QString& filters,
                                       const QString& initialDirectory = QString());
  // One file to write (a files answer with exactly one path when scripted).
  // A name chosen without a suffix gets `defaultSuffix` (without its dot),
  // when one is given; interactively the dialog adds it, so that its question
  // about replacing an existing file is about the name written.
  std::optional<QString> SaveFile(QWidget* parent, const QString& caption,
                                  const QString& filters, const QString& defaultSuffix = {});
  std::optional<QString> Directory(QWidget* parent, const QString& caption,
                                   const QString& initialDirectory = QString());

 private:
  enum class Kind { Files, Directory, Cancel };
  struct Answer {
    Kind kind;
    QStringList paths;
  };
  std::optional<Answer> Next();

  bool scripted_;
  std::deque<Answer> queue_;
  QString lastFilters_;
};

}  // namespace hostapp::panel

#endif
