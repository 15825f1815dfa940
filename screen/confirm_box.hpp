#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace challenges::gui {

/// A question to confirm in a message box: what it shows, and the object names that tests and
/// tools find the box and its button by.
struct Confirmation {
  QMessageBox::Icon icon = QMessageBox::Question;
  QString title;
  QString text;
  /// Shown below the text; nothing when empty.
  QString details;
  /// The button that confirms, and its role.
  QString button;
  QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
  QString boxName;
  QString buttonName;
};

/// Opens `asked` over `parent`, modal to its window, with its button and Cancel, the default; when
/// the user chooses the button, `confirmed` runs, as long as `context` is there. The box deletes
/// itself when it closes.
void AskToConfirm(QWidget* parent, const QObject& context, const Confirmation& asked,
                  std::function<void()> confirmed);

}  // namespace challenges::gui
