#include "challenge_window.hpp"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "display/labels.hpp"
#include "flow_layout.hpp"
#include "generation/draw.hpp"
#include "generation/levels.hpp"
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

/// The line under the results: the core's summary of the last request; nothing for Spore, which
/// draws none.
QString Summary(const Draw& draw) {
  if (draw.spore) {
    return {};
  }
  return QString::fromStdString(display::SummaryLine(display::Summarise(draw)));
}

/// A text of the core as Qt shows it.
QString FromCore(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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
  // The lists say what the core calls each game and level, in code order.
  for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
    ui->gameList->addItem(FromCore(display::GameTitle(static_cast<Bank::Game>(code))));
  }
  for (std::int32_t level = 0; level < static_cast<std::int32_t>(Levels.size()); ++level) {
    ui->difficultyList->addItem(FromCore(display::LevelLabel(level)));
  }

  // The controls wrap onto more rows in a narrow window instead of running off its edge.
  auto* controls = new FlowLayout(ui->controlsBar, ControlSpacing);
  controls->setContentsMargins(0, 0, 0, 0);
  for (QWidget* control : std::initializer_list<QWidget*>{ui->gameGroup, ui->difficultyGroup,
                                                          ui->generateButton, ui->copyButton}) {
    controls->addWidget(control);
  }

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
  FitToWidth(DefaultSize().width());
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

int ChallengeWindow::SideBySideWidth() const {
  const QMargins margins = layout()->contentsMargins();
  return margins.left() + margins.right() + ui->haveToScroll->minimumSizeHint().width() +
         ui->resultsLayout->spacing() + ui->mustNotScroll->minimumSizeHint().width();
}

QSize ChallengeWindow::NarrowestSize() const {
  const QMargins margins = layout()->contentsMargins();
  const int inner = std::max({ui->controlsBar->layout()->minimumSize().width(),
                              ui->haveToScroll->minimumSizeHint().width(),
                              ui->mustNotScroll->minimumSizeHint().width()});
  const int spacing = layout()->spacing();
  const int summary =
      std::max(ui->summaryText->heightForWidth(inner), ui->summaryText->fontMetrics().height());
  const int height = margins.top() + ui->controlsBar->heightForWidth(inner) + spacing +
                     ui->haveToScroll->minimumSizeHint().height() + ui->resultsLayout->spacing() +
                     ui->mustNotScroll->minimumSizeHint().height() + spacing + summary +
                     margins.bottom();
  return {inner + margins.left() + margins.right(), height};
}

void ChallengeWindow::FitToWidth(int width) {
  // Side by side where both panes fit at their smallest, one above the other below that.
  const auto direction =
      width >= SideBySideWidth() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  if (ui->resultsLayout->direction() != direction) {
    ui->resultsLayout->setDirection(direction);
  }
  const QSize narrowest = NarrowestSize();
  if (minimumSize() != narrowest) {
    setMinimumSize(narrowest);
  }
}

void ChallengeWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const auto before = ui->resultsLayout->direction();
  FitToWidth(event->size().width());
  if (ui->resultsLayout->direction() != before) {
    layout()->activate();
  }
}

void ChallengeWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    FitToWidth(width());
  }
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
