#include "challenge_window.hpp"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

#include "generation/draw.hpp"
#include "ui_challenge_window.h"

namespace challenges::gui {

namespace {

/// Builds the layout on `window` before the adapters take hold of its controls.
std::unique_ptr<Ui::ChallengeWindow> SetUpUi(QWidget& window) {
  auto ui = std::make_unique<Ui::ChallengeWindow>();
  ui->setupUi(&window);
  return ui;
}

/// QLabel hands out a selection with Unicode paragraph separators; a pasted text wants line feeds.
QString WithLineFeeds(QString text) {
  text.replace(QChar::ParagraphSeparator, u'\n');
  text.replace(QChar::LineSeparator, u'\n');
  return text;
}

/// The line under the results: the points of the last request and how many challenges each side
/// drew, from the controller's structured result; nothing for Spore, which draws none.
QString Summary(const Draw& draw) {
  if (draw.spore) {
    return {};
  }
  const QString points =
      draw.total == 1 ? QStringLiteral("1 point") : QStringLiteral("%1 points").arg(draw.total);
  return QStringLiteral("%1 · %2 have to, %3 must not")
      .arg(points)
      .arg(draw.haveTo.challenges.size())
      .arg(draw.mustNot.challenges.size());
}

}  // namespace

ChallengeWindow::ChallengeWindow(platform::RandomSource& random, QWidget* parent)
    : QWidget(parent),
      ui(SetUpUi(*this)),
      gameList(*ui->gameList),
      difficultyList(*ui->difficultyList),
      haveTo(*ui->haveToText),
      mustNot(*ui->mustNotText),
      challengeScreen(
          {
              .game = &gameList,
              .difficulty = &difficultyList,
              .haveTo = &haveTo,
              .mustnt = &mustNot,
          },
          random, log) {
  ui->haveToScroll->SetUp(*ui->haveToText, ResultPane::Accent::HaveTo);
  ui->mustNotScroll->SetUp(*ui->mustNotText, ResultPane::Accent::MustNot);

  ui->haveToText->installEventFilter(this);
  ui->mustNotText->installEventFilter(this);

  connect(ui->generateButton, &QPushButton::clicked, this, &ChallengeWindow::Generate);
  connect(ui->copyButton, &QPushButton::clicked, this, &ChallengeWindow::CopyResults);

  auto* generateShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this);
  connect(generateShortcut, &QShortcut::activated, this, &ChallengeWindow::Generate);
  auto* copyShortcut = new QShortcut(QKeySequence::Copy, this);
  connect(copyShortcut, &QShortcut::activated, this, &ChallengeWindow::CopyShortcutActivated);

  // The layout sets the window's smallest size now, before there is a native window to tell.
  layout()->activate();
  resize(DefaultSize());
}

ChallengeWindow::~ChallengeWindow() = default;

void ChallengeWindow::Generate() {
  challengeScreen.GenerateActivated();
  // A QLabel without an accessible name of its own reports each new text to screen readers.
  ui->summaryText->setText(Summary(Controller().Result()));
  hasResult = true;
  ui->copyButton->setEnabled(true);
  // A new set is read from its first line, wherever the last one was scrolled to.
  ui->haveToScroll->verticalScrollBar()->setValue(0);
  ui->mustNotScroll->verticalScrollBar()->setValue(0);
}

QSize ChallengeWindow::DefaultSize() const {
  QSize size = sizeHint().expandedTo(minimumSizeHint());
  if (const QScreen* shown = screen()) {
    size = size.boundedTo(shown->availableGeometry().size());
  }
  return size;
}

void ChallengeWindow::CopyResults() const {
  if (!hasResult) {
    return;
  }
  QGuiApplication::clipboard()->setText(ui->haveToText->text() + QStringLiteral("\n\n") +
                                        ui->mustNotText->text());
}

void ChallengeWindow::CopyShortcutActivated() const {
  for (const QLabel* text : {ui->haveToText, ui->mustNotText}) {
    if (text->hasFocus() && text->hasSelectedText()) {
      QGuiApplication::clipboard()->setText(WithLineFeeds(text->selectedText()));
      return;
    }
  }
  CopyResults();
}

void ChallengeWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  challengeScreen.Activate();
}

void ChallengeWindow::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (windowIcon().isNull()) {
    // Drawing the icon loads the SVG plugin and renders the icon at every size the window system
    // asks for; done once the window has been painted, it does not hold back the first look.
    QTimer::singleShot(0, this, [this] {
      if (windowIcon().isNull()) {
        setWindowIcon(QIcon(QStringLiteral(":/icons/challenges-gui.svg")));
      }
    });
  }
}

bool ChallengeWindow::eventFilter(QObject* watched, QEvent* event) {
  // Tabbing into a result puts the cursor before its first line, where keyboard selection starts.
  if (event->type() == QEvent::FocusIn &&
      (watched == ui->haveToText || watched == ui->mustNotText)) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    auto* text = static_cast<QLabel*>(watched);
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) &&
        !text->hasSelectedText()) {
      text->setSelection(0, 0);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ChallengeWindow::keyPressEvent(QKeyEvent* event) {
  // Return and Enter reach the window when the focused control has no use for them: Generate is
  // the default action, as a dialog's default button would be.
  const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      modifiers == Qt::NoModifier) {
    Generate();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace challenges::gui
