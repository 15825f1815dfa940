#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;

namespace challenges::gui {

/// "Open code…": takes a pasted share code and hands it to `open`, which answers with an empty
/// text when the code opened, or the core's one-line reason why not; the dialog then stays open
/// with the reason under the code, and nothing else has changed.
class OpenCodeDialog final : public QDialog {
  Q_OBJECT

 public:
  /// What opens a code: the reason it does not open, or an empty text.
  using Opener = std::function<QString(const QString& code)>;

  explicit OpenCodeDialog(Opener opener, QWidget* parent = nullptr);

  /// Tries the code; closes the dialog when it opened.
  void accept() override;

 private:
  Opener open;
  QLineEdit* code;
  QLabel* reason;
};

}  // namespace challenges::gui
