/*
 * Asks for a code and tries it through the callback while the dialog is still open. Open leads to
 * accept, which closes the dialog only on an empty answer. Any other answer is shown as the
 * reason, and the user can try again or cancel.
 */
#include "open_code_dialog.hpp"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace challenges::gui {

OpenCodeDialog::OpenCodeDialog(Opener opener, QWidget* parent)
    : QDialog(parent),
      open(std::move(opener)),
      code(new QLineEdit(this)),
      reason(new QLabel(this)) {
  setObjectName(QStringLiteral("openCodeDialog"));
  setWindowTitle(QStringLiteral("Open code"));
  auto* caption = new QLabel(QStringLiteral("&Share code:"), this);
  caption->setBuddy(code);
  code->setObjectName(QStringLiteral("codeEdit"));
  code->setAccessibleName(QStringLiteral("Share code"));
  code->setPlaceholderText(QStringLiteral("Paste a share code"));
  code->setMinimumWidth(code->fontMetrics().averageCharWidth() * 36);
  reason->setObjectName(QStringLiteral("reasonText"));
  // Plain text keeps any markup in the reason from being interpreted.
  reason->setTextFormat(Qt::PlainText);
  reason->setWordWrap(true);
  // Hidden, the label takes no room in the layout until the first failure.
  reason->hide();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption);
  layout->addWidget(code);
  layout->addWidget(reason);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &OpenCodeDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void OpenCodeDialog::accept() {
  const QString why = open(code->text());
  if (why.isEmpty()) {
    QDialog::accept();
    return;
  }
  reason->setText(why);
  reason->show();
  // With the failed code focused and selected, the next paste replaces it whole.
  code->setFocus();
  code->selectAll();
}

}  // namespace challenges::gui
