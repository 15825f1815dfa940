/*
 * Builds the question box on the heap and returns at once, before the user has answered; the
 * answer comes later through a signal.
 */
#include "confirm_box.hpp"

#include <QPushButton>

#include <utility>

namespace challenges::gui {

void AskToConfirm(QWidget* parent, const QObject& context, const Confirmation& asked,
                  std::function<void()> confirmed) {
  auto* box = new QMessageBox(asked.icon, asked.title, asked.text, QMessageBox::NoButton, parent);
  box->setObjectName(asked.boxName);
  if (!asked.details.isEmpty()) {
    box->setInformativeText(asked.details);
  }
  QPushButton* confirm = box->addButton(asked.button, asked.role);
  confirm->setObjectName(asked.buttonName);
  box->addButton(QMessageBox::Cancel);
  box->setDefaultButton(QMessageBox::Cancel);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // Qt drops this connection when `context` is destroyed, so `act` cannot run after that. Cancel
  // arrives here too, hence the comparison with `confirm`.
  QObject::connect(box, &QMessageBox::buttonClicked, &context,
                   [confirm, act = std::move(confirmed)](const QAbstractButton* clicked) {
                     if (clicked == confirm) {
                       act();
                     }
                   });
  box->open();
}

}  // namespace challenges::gui
