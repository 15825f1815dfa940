// The anchor of the window's own start-up: challenges-gui's form without the program behind it.
// The window's layout (screen/challenge_window.ui) with the same widgets, the same wrapping bars,
// the same texts on its buttons and lists, the two panes with their invitations, the same style
// and the same default size, but nothing read, no core model, no store, no stream and no packs.
// Like minimal_window it quits after its first paint when CHALLENGES_QUIT_WHEN_SHOWN is set, so
// that the window's time over this one is what the program adds to its form. An optional argument
// WIDTHxHEIGHT gives it another size; `--shown FILE` shows in the same controls what the window
// shows of a data folder (the file `challenges_probe folder DIR` writes beside DIR): the selected
// game and level, the states of the buttons, the score, the share code and each side's lines in
// the window's own rows, still with nothing read from a data folder and no model behind them.

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

#include "catalogue/bank.hpp"
#include "display/labels.hpp"
#include "flow_layout.hpp"
#include "generation/levels.hpp"
#include "line_list.hpp"
#include "quit_on_first_paint.hpp"
#include "result_pane.hpp"
#include "ui_challenge_window.h"

namespace {

/// The gap of the window's bars, between controls and between rows.
constexpr int ControlSpacing = 8;

void Wrap(QWidget& bar, std::initializer_list<QWidget*> controls) {
  auto* flow = new challenges::gui::FlowLayout(&bar, ControlSpacing);
  flow->setContentsMargins(0, 0, 0, 0);
  for (QWidget* control : controls) {
    flow->addWidget(control);
  }
}

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// The room beside the share code, in average characters, as the window leaves it.
constexpr int CodeFrameCharacters = 3;

/// What a shown file holds: a value for each key, and each side's heading and lines.
struct Shown {
  QMap<QString, QString> values;
  QString headings[2];
  std::vector<challenges::gui::LineShown> lines[2];

  [[nodiscard]] bool On(const QString& key) const { return values.value(key) == u"1"; }
};

/// Reads the file `challenges_probe folder` writes; false when it cannot be read or a row does
/// not read.
bool ReadShown(const QString& path, Shown& shown) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return false;
  }
  int side = -1;
  for (const QByteArray& row : file.readAll().split('\n')) {
    if (row.isEmpty()) {
      continue;
    }
    const QStringList fields = QString::fromUtf8(row).split(u'\t');
    if (fields[0] == u"side" && fields.size() == 3) {
      side = fields[1] == u"have-to" ? 0 : 1;
      shown.headings[side] = fields[2];
    } else if (fields[0] == u"line" && fields.size() == 6 && side >= 0 && fields[1].size() == 3) {
      challenges::gui::LineShown line{
          fields[5], fields[1][0] == u'1', fields[1][1] == u'1', fields[2], fields[3], fields[4],
          side == 1};
      line.hidden = fields[1][2] == u'1';
      line.revealName = QStringLiteral("Reveal: ") + line.text;
      shown.lines[side].push_back(std::move(line));
    } else if (fields.size() == 2) {
      shown.values.insert(fields[0], fields[1]);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  challenges::bench::QuitOnFirstPaint quitOnFirstPaint;
  QWidget window;
  Ui::ChallengeWindow ui;
  ui.setupUi(&window);

  auto* haveTo = new challenges::gui::LineList(ui.haveToScroll);
  auto* mustNot = new challenges::gui::LineList(ui.mustNotScroll);
  ui.haveToScroll->SetUp(*haveTo, challenges::gui::ResultPane::Accent::HaveTo);
  ui.mustNotScroll->SetUp(*mustNot, challenges::gui::ResultPane::Accent::MustNot);
  haveTo->Show(QStringLiteral("Pick a game and a difficulty, then press Generate."), {});
  mustNot->Show(QStringLiteral("Your challenges will appear here."), {});

  for (const std::string_view title : challenges::Bank::Titles) {
    ui.gameList->addItem(Text(title));
  }
  for (std::int32_t level = 0; level < static_cast<std::int32_t>(challenges::Levels.size());
       ++level) {
    ui.difficultyList->addItem(Text(challenges::display::LevelLabel(level)));
  }
  Wrap(*ui.controlsBar, {ui.gameGroup, ui.leaveOutGroup, ui.difficultyGroup, ui.oneOfAKindBox,
                         ui.generateButton, ui.dailyButton});
  Wrap(*ui.toolsBar, {ui.undoButton, ui.redoButton, ui.dealRestButton, ui.copyButton,
                      ui.copyMarkdownButton, ui.revealAllButton});
  Wrap(*ui.shareBar, {ui.shareCaption, ui.shareCodeText, ui.copyCodeButton, ui.openCodeButton,
                      ui.saveImageButton, ui.copyImageButton});
  Wrap(*ui.storageBar,
       {ui.historyButton, ui.packsButton, ui.keepBox, ui.forgetButton, ui.streamButton});
  for (QLabel* hidden : {ui.noticeText, ui.statusText, ui.levelWarningText, ui.leftOutText}) {
    hidden->hide();
  }
  // The buttons show their actions' texts, as the window's do; Reveal all only while a line is
  // hidden on stream.
  for (const auto& [button, action] : std::initializer_list<std::pair<QAbstractButton*, QAction*>>{
           {ui.leaveOutButton, ui.leaveOutAction},
           {ui.oneOfAKindBox, ui.oneOfAKindAction},
           {ui.generateButton, ui.generateAction},
           {ui.dailyButton, ui.dailyAction},
           {ui.undoButton, ui.undoAction},
           {ui.redoButton, ui.redoAction},
           {ui.dealRestButton, ui.dealRestAction},
           {ui.copyButton, ui.copyAction},
           {ui.copyMarkdownButton, ui.copyMarkdownAction},
           {ui.copyCodeButton, ui.copyCodeAction},
           {ui.openCodeButton, ui.openCodeAction},
           {ui.historyButton, ui.historyAction},
           {ui.packsButton, ui.packsAction},
           {ui.keepBox, ui.keepAction},
           {ui.forgetButton, ui.forgetAction},
           {ui.saveImageButton, ui.saveImageAction},
           {ui.copyImageButton, ui.copyImageAction},
           {ui.streamButton, ui.streamAction},
       }) {
    button->setText(action->text());
    button->setCheckable(action->isCheckable());
  }
  ui.revealAllButton->hide();
  // As the window stands before its first set: runs kept, nothing to undo, copy or show.
  ui.keepBox->setChecked(true);
  for (QAbstractButton* idle :
       {static_cast<QAbstractButton*>(ui.undoButton), static_cast<QAbstractButton*>(ui.redoButton),
        static_cast<QAbstractButton*>(ui.dealRestButton),
        static_cast<QAbstractButton*>(ui.copyButton),
        static_cast<QAbstractButton*>(ui.copyMarkdownButton),
        static_cast<QAbstractButton*>(ui.copyCodeButton),
        static_cast<QAbstractButton*>(ui.saveImageButton),
        static_cast<QAbstractButton*>(ui.copyImageButton)}) {
    idle->setEnabled(false);
  }

  QStringList given = QCoreApplication::arguments().mid(1);
  if (const qsizetype at = given.indexOf(QStringLiteral("--shown")); at >= 0) {
    Shown shown;
    if (at + 1 >= given.size() || !ReadShown(given[at + 1], shown)) {
      std::fputs("form_window: the shown file cannot be read\n", stderr);
      return 1;
    }
    given.remove(at, 2);
    // As the window shows them: the lists' choices, the boxes, the buttons, the labels and lines.
    ui.gameList->setCurrentIndex(shown.values.value(QStringLiteral("game")).toInt());
    ui.difficultyList->setCurrentIndex(shown.values.value(QStringLiteral("level")).toInt());
    ui.keepBox->setChecked(shown.On(QStringLiteral("keep")));
    ui.oneOfAKindBox->setChecked(shown.On(QStringLiteral("one-of-a-kind")));
    ui.leaveOutButton->setEnabled(shown.On(QStringLiteral("draws")));
    ui.oneOfAKindBox->setEnabled(shown.On(QStringLiteral("draws")));
    ui.undoButton->setEnabled(shown.On(QStringLiteral("undo")));
    ui.redoButton->setEnabled(shown.On(QStringLiteral("redo")));
    ui.dealRestButton->setEnabled(shown.On(QStringLiteral("deal")));
    for (QAbstractButton* ofSet : {static_cast<QAbstractButton*>(ui.copyButton),
                                   static_cast<QAbstractButton*>(ui.copyMarkdownButton),
                                   static_cast<QAbstractButton*>(ui.saveImageButton),
                                   static_cast<QAbstractButton*>(ui.copyImageButton)}) {
      ofSet->setEnabled(shown.On(QStringLiteral("set")));
    }
    for (const auto& [label, key] : std::initializer_list<std::pair<QLabel*, const char*>>{
             {ui.levelWarningText, "warnings"}, {ui.leftOutText, "left-out"}}) {
      const QString text = shown.values.value(QString::fromLatin1(key));
      label->setText(text);
      label->setVisible(!text.isEmpty());
    }
    ui.scoreText->setText(shown.values.value(QStringLiteral("score")));
    const QString code = shown.values.value(QStringLiteral("code"));
    ui.shareCodeText->setText(code);
    ui.copyCodeButton->setEnabled(!code.isEmpty());
    const QFontMetrics metrics = ui.shareCodeText->fontMetrics();
    ui.shareCodeText->setMinimumWidth(metrics.horizontalAdvance(code) +
                                      CodeFrameCharacters * metrics.averageCharWidth());
    haveTo->Show(shown.headings[0], shown.lines[0]);
    mustNot->Show(shown.headings[1], shown.lines[1]);
  }

  if (qEnvironmentVariableIsSet(challenges::bench::QuitOnFirstPaint::Variable)) {
    window.installEventFilter(&quitOnFirstPaint);
  }
  // The window's default size: its preferred size, within the screen's available area.
  window.layout()->activate();
  QSize size = window.sizeHint().expandedTo(window.minimumSizeHint());
  if (const QScreen* shown = window.screen()) {
    size = size.boundedTo(shown->availableGeometry().size());
  }
  const QStringList sized = given.value(0).split(u'x');
  if (sized.size() == 2) {
    size = QSize(sized[0].toInt(), sized[1].toInt());
  }
  window.resize(size);
  window.show();
  return QApplication::exec();
}
