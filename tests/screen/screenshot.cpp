// challenges-gui-screenshot: shows the challenge window, makes one request, plays a few lines of
// it and saves the window as a PNG. Used for docs/screenshot.png and for looking at the window in a
// dark palette or at a phone's width. It keeps no runs.
//
//   challenges-gui-screenshot --out shot.png [--seed N] [--game CODE] [--level L] [--dark]
//                             [--focus NAME] [--smallest] [--width W]
//                             [--mark h0,m2,...] [--keep h1,...] [--again N] [--click NAME]
//                             [--pack FILE]... [--one-of-a-kind] [--folder DIR]
//
// --mark and --keep take lines as h (have to) or m (must not) and the line's place, from 0.
// --again makes N more requests first, so that there are earlier sets; --click clicks the button
// of that name (historyButton, openCodeButton, forgetButton, leaveOutButton, packsButton) and
// saves the dialog it opens, --width wide when given. --pack adds a pack file as "Add pack…" does
// (in memory only); --one-of-a-kind ticks that box. --folder keeps the runs and finds the packs in
// DIR, as the window does in the user's data folder; without it nothing is kept.

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QCommandLineParser>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include <cstdio>

#include "challenge_window.hpp"
#include "line_list.hpp"
#include "line_row.hpp"
#include "platform/portable_random.hpp"

namespace {

/// A dark palette built from roles only, the way a dark desktop theme hands one to Qt.
QPalette DarkPalette() {
  QPalette palette;
  const QColor window(0x2b, 0x2b, 0x2e);
  const QColor base(0x1e, 0x1e, 0x20);
  const QColor text(0xe8, 0xe8, 0xea);
  const QColor highlight(0x3d, 0x7a, 0xd6);
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, window);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, window.lighter(115));
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::ToolTipBase, base);
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::PlaceholderText, text.darker(160));
  palette.setColor(QPalette::Highlight, highlight);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Light, window.lighter(150));
  palette.setColor(QPalette::Midlight, window.lighter(125));
  palette.setColor(QPalette::Mid, window.darker(120));
  palette.setColor(QPalette::Dark, window.darker(150));
  palette.setColor(QPalette::Shadow, Qt::black);
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, text.darker(200));
  }
  return palette;
}

/// Clicks one control of each line named in `lines` ("h0,m2").
template <class Control>
void ClickLines(const challenges::gui::ChallengeWindow& window, const QString& lines,
                Control& (challenges::gui::LineRow::*control)() const) {
  for (const QString& line : lines.split(u',', Qt::SkipEmptyParts)) {
    const challenges::Side side =
        line.startsWith(u'm') ? challenges::Side::MustNot : challenges::Side::HaveTo;
    const auto& rows = window.Lines(side).Rows();
    const auto index = static_cast<std::size_t>(line.mid(1).toInt());
    if (index < rows.size()) {
      (rows[index]->*control)().click();
    }
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("The PNG to write."),
                               QStringLiteral("file"));
  const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("The seed."),
                                QStringLiteral("N"), QStringLiteral("7"));
  const QCommandLineOption game(QStringLiteral("game"), QStringLiteral("The game's code."),
                                QStringLiteral("code"), QStringLiteral("0"));
  const QCommandLineOption level(QStringLiteral("level"), QStringLiteral("The level."),
                                 QStringLiteral("L"), QStringLiteral("7"));
  const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("Use a dark palette."));
  const QCommandLineOption focus(QStringLiteral("focus"),
                                 QStringLiteral("Tab to the child of this name, e.g. haveToText."),
                                 QStringLiteral("name"));
  const QCommandLineOption smallest(QStringLiteral("smallest"),
                                    QStringLiteral("Shrink the window to its smallest size."));
  const QCommandLineOption width(QStringLiteral("width"),
                                 QStringLiteral("Make the window this many pixels wide."),
                                 QStringLiteral("W"));
  const QCommandLineOption mark(QStringLiteral("mark"), QStringLiteral("Mark these lines."),
                                QStringLiteral("lines"));
  const QCommandLineOption keep(QStringLiteral("keep"), QStringLiteral("Keep these lines."),
                                QStringLiteral("lines"));
  const QCommandLineOption again(QStringLiteral("again"),
                                 QStringLiteral("Make this many more requests first."),
                                 QStringLiteral("N"), QStringLiteral("0"));
  const QCommandLineOption click(QStringLiteral("click"),
                                 QStringLiteral("Click this button and save its dialog."),
                                 QStringLiteral("name"));
  const QCommandLineOption pack(QStringLiteral("pack"), QStringLiteral("Add this pack file."),
                                QStringLiteral("file"));
  const QCommandLineOption oneOfAKind(QStringLiteral("one-of-a-kind"),
                                      QStringLiteral("Tick One of a kind."));
  const QCommandLineOption folder(QStringLiteral("folder"),
                                  QStringLiteral("Keep the runs and find the packs here."),
                                  QStringLiteral("dir"));
  parser.addOptions({out, seed, game, level, dark, focus, smallest, width, mark, keep, again, click,
                     pack, oneOfAKind, folder});
  parser.process(app);
  if (!parser.isSet(out)) {
    std::fputs("challenges-gui-screenshot: --out is needed\n", stderr);
    return 2;
  }
  if (parser.isSet(dark)) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(DarkPalette());
  }

  challenges::platform::PortableRandom random(parser.value(seed).toULongLong());
  challenges::gui::ChallengeWindow window(random, parser.value(folder));
  if (parser.isSet(smallest)) {
    window.resize(window.minimumSize());
  }
  if (parser.isSet(width)) {
    window.resize(parser.value(width).toInt(), window.height());
  }
  window.show();
  window.activateWindow();
  // The packs and the earlier sets of the folder are read once the window has been painted.
  if (!QTest::qWaitForWindowActive(&window) ||
      !QTest::qWaitFor([&window] { return !window.StartPending(); })) {
    return 1;
  }
  for (const QString& file : parser.values(pack)) {
    window.AddPackFile(file);
  }
  if (parser.value(click) != QStringLiteral("packsButton")) {
    for (QWidget* shown : QApplication::topLevelWidgets()) {
      if (shown != &window) {
        shown->hide();
      }
    }
  }
  window.findChild<QComboBox*>(QStringLiteral("gameList"))
      ->setCurrentIndex(parser.value(game).toInt());
  window.findChild<QComboBox*>(QStringLiteral("difficultyList"))
      ->setCurrentIndex(parser.value(level).toInt());
  if (parser.isSet(oneOfAKind)) {
    window.findChild<QCheckBox*>(QStringLiteral("oneOfAKindBox"))->click();
  }
  for (int more = parser.value(again).toInt(); more > 0; --more) {
    window.Generate();
  }
  window.Generate();
  ClickLines(window, parser.value(mark), &challenges::gui::LineRow::Mark);
  ClickLines(window, parser.value(keep), &challenges::gui::LineRow::Keep);
  if (parser.isSet(focus)) {
    if (auto* child = window.findChild<QWidget*>(parser.value(focus))) {
      child->setFocus(Qt::TabFocusReason);
    }
  }
  if (parser.isSet(click)) {
    if (auto* button = window.findChild<QPushButton*>(parser.value(click))) {
      button->click();
      QTest::qWait(200);
      for (QWidget* shown : QApplication::topLevelWidgets()) {
        if (shown != &window && shown->isVisible()) {
          if (parser.isSet(width)) {
            shown->resize(parser.value(width).toInt(), shown->height());
            QTest::qWait(200);
          }
          return shown->grab().save(parser.value(out)) ? 0 : 1;
        }
      }
    }
    std::fputs("challenges-gui-screenshot: no dialog opened\n", stderr);
    return 1;
  }
  QTest::qWait(200);
  return window.grab().save(parser.value(out)) ? 0 : 1;
}
