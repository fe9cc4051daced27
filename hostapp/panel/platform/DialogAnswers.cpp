/*
 * Serves the host's file dialogs in one of two modes, fixed at construction. Interactive calls
 * open QFileDialog. Scripted calls pop one Answer per dialog from a FIFO deque. Each dialog takes
 * the next answer whatever its kind; an answer of the wrong kind yields nullopt and is still used
 * up. Both file dialogs record their filters in lastFilters_ in either mode; Directory does not.
 */
#include "hostapp/panel/platform/DialogAnswers.h"

#include <QFileDialog>

namespace hostapp::panel {

QString WithDefaultSuffix(const QString& path, const QString& suffix) {
  // An empty suffix leaves any path unchanged.
  if (suffix.isEmpty()) return path;
  // Qt's file dialog's own rule: a name without any dot.
  const QString name = path.mid(path.lastIndexOf('/') + 1);
  if (name.isEmpty() || name.contains('.')) return path;
  return path + "." + suffix;
}

void DialogAnswers::QueueFiles(QStringList paths) {
  queue_.push_back({Kind::Files, std::move(paths)});
}

void DialogAnswers::QueueDirectory(QString path) {
  queue_.push_back({Kind::Directory, {std::move(path)}});
}

// A Cancel answer matches no dialog's kind, so it cancels whichever dialog comes next.
void DialogAnswers::QueueCancel() { queue_.push_back({Kind::Cancel, {}}); }

std::optional<DialogAnswers::Answer> DialogAnswers::Next() {
  // An empty queue reads as a cancel.
  if (queue_.empty()) return std::nullopt;
  Answer a = std::move(queue_.front());
  queue_.pop_front();
  return a;
}

std::optional<QStringList> DialogAnswers::OpenFiles(QWidget* parent, const QString& caption,
                                                    const QString& filters,
                                                    const QString& initialDirectory) {
  lastFilters_ = filters;
  if (!scripted_) {
    // Qt returns an empty list when the user cancels; that is mapped to nullopt.
    QStringList chosen = QFileDialog::getOpenFileNames(parent, caption, initialDirectory, filters);
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
  }
  std::optional<Answer> a = Next();
  // A Files answer is returned as queued, even one with an empty list.
  if (!a || a->kind != Kind::Files) return std::nullopt;
  return a->paths;
}

std::optional<QString> DialogAnswers::SaveFile(QWidget* parent, const QString& caption,
                                               const QString& filters,
                                               const QString& defaultSuffix) {
  lastFilters_ = filters;
  if (!scripted_) {
    QFileDialog dialog(parent, caption, QString(), filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    // exec runs a modal loop until the user accepts or cancels.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
      return std::nullopt;
    // The dialog has added the suffix already; this keeps the rule one.
    return WithDefaultSuffix(dialog.selectedFiles().front(), defaultSuffix);
  }
  std::optional<Answer> a = Next();
  // A Files answer with zero or several paths cancels a save.
  if (!a || a->kind != Kind::Files || a->paths.size() != 1) return std::nullopt;
  return WithDefaultSuffix(a->paths.front(), defaultSuffix);
}

std::optional<QString> DialogAnswers::Directory(QWidget* parent, const QString& caption,
                                                const QString& initialDirectory) {
  if (!scripted_) {
    QString chosen = QFileDialog::getExistingDirectory(parent, caption, initialDirectory);
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
  }
  std::optional<Answer> a = Next();
  if (!a || a->kind != Kind::Directory) return std::nullopt;
  // Directory answers are built with exactly one path, so front() always has an element.
  return a->paths.front();
}

}  // namespace hostapp::panel
