#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include <vector>

class QCheckBox;
class QLabel;
class QSpacerItem;
class QToolButton;

namespace challenges::gui {

/// What one line of a set shows: its text, its mark and whether it is kept, and the accessible
/// names of its three controls, all from the core.
struct LineShown {
  QString text;
  bool marked = false;
  bool pinned = false;
  /// "Done: …" for a have-to line, "Broken: …" for a must-not line.
  QString markName;
  /// "Reroll: …".
  QString rerollName;
  /// "Keep: …".
  QString keepName;
  /// True for a must-not line, whose mark means broken and strikes the text through.
  bool mustNot = false;
  /// True while the line is hidden on stream: its Reveal button shows.
  bool hidden = false;
  /// "Reveal: …".
  QString revealName{};
};

/// One line of a set: a check box for its mark, the challenge text, a Reroll button and a Keep
/// toggle. Clicking the text ticks the box; on the focused line Space marks, R rerolls, K keeps and
/// Up and Down move to the line above and below. The row only reports what was asked; the window
/// asks the core and shows the line again.
class LineRow final : public QWidget {
  Q_OBJECT

 public:
  /// Where the text, the box and Keep stand in a row, for one font of the text and of the
  /// controls: the same for every row of a list in one style, so that a list works them out once.
  struct Measures {
    /// The text's font as shown (struck through or not) and the controls' font.
    QFont text;
    QFont controls;
    /// Keep as wide as Kept.
    int keepWidth = 0;
    /// The room above the text and above the box that puts their first lines beside the buttons.
    int textTop = 0;
    int markTop = 0;
  };

  explicit LineRow(QWidget* parent = nullptr);

  /// Shows `line`, taking the measures of its font from `known` when they are there, and adding
  /// them when they are not.
  void Show(const LineShown& line, std::vector<Measures>* known = nullptr);
  /// Sets the challenge text in `font`; the controls keep the row's own. The measures come from
  /// `known` as in Show.
  void SetTextFont(const QFont& font, std::vector<Measures>* known = nullptr);

  /// The check box of the mark.
  [[nodiscard]] QCheckBox& Mark() const noexcept { return *mark; }
  /// The challenge text.
  [[nodiscard]] QLabel& Text() const noexcept { return *text; }
  /// The Reroll button.
  [[nodiscard]] QToolButton& Reroll() const noexcept { return *reroll; }
  /// The Keep toggle.
  [[nodiscard]] QToolButton& Keep() const noexcept { return *keep; }
  /// The Reveal button, shown while the line is hidden on stream.
  [[nodiscard]] QToolButton& Reveal() const noexcept { return *reveal; }

 Q_SIGNALS:
  /// The mark was clicked or Space pressed on it.
  void MarkClicked();
  /// Reroll was clicked or R pressed on the line.
  void RerollClicked();
  /// Keep was clicked or K pressed on the line.
  void KeepClicked();
  /// Reveal was clicked or V pressed on the line.
  void RevealClicked();
  /// Up (-1) or Down (+1) on the line: the same control of the line above or below.
  void MoveAsked(int step);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  /// Works out the measures of the shown font `shown` in the row's style; Keep shows Kept and
  /// Keep on the way.
  [[nodiscard]] Measures Measure(const QFont& shown);
  QCheckBox* mark;
  QLabel* text;
  QToolButton* reroll;
  QToolButton* keep;
  /// The room above the box that puts it beside the first line of the text.
  QSpacerItem* markSpace;
  /// The font of the text without the strike-out of a broken line.
  QFont textFont;
  /// Whether the text is struck through.
  bool struck = false;
  QToolButton* reveal;
  /// Whether SetTextFont has laid the row out for a font yet.
  bool fontSet = false;
};

}  // namespace challenges::gui
