#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "display/catalogue_browser.hpp"
#include "leave_out_model.hpp"

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;

namespace challenges::gui {

/// "Leave out…": one game's entries by side and tier, as its catalogue writes them, with a search
/// and a tick box each; an entry whose box is cleared is never drawn. The dialog's list model
/// changes a copy of the texts the game leaves out, by the core's rule for one tick, and a filter
/// over it shows what the core finds by the search; OK hands the copy to the model,
/// Cancel drops it. When the model refuses it, the dialog stays open with the boxes as they are
/// and shows the model's reason.
class LeaveOutDialog final : public QDialog {
  Q_OBJECT

 public:
  /// Hands the texts left out to the model: the reason it refused them, or an empty text.
  using Apply = std::function<std::string(const std::vector<std::string>& texts)>;

  /// The entries of `catalogue`, with `texts` (the game's texts left out) as the boxes start; OK
  /// calls `apply`.
  LeaveOutDialog(display::CatalogueBrowser catalogue, std::vector<std::string> texts,
                 const QString& gameTitle, Apply apply, QWidget* parent = nullptr);

  /// The texts left out as the boxes stand now.
  [[nodiscard]] const std::vector<std::string>& LeftOut() const noexcept;

  /// Room for the longest entry, within the screen.
  [[nodiscard]] QSize sizeHint() const override;

  /// OK: closes the dialog once the model took the texts, or says why it did not.
  void accept() override;

 private:
  /// Lists the entries of the chosen side and tier that match the search.
  void Fill();
  /// Shows the count of the texts left out.
  void Count();
  /// The search as typed, in UTF-8.
  [[nodiscard]] std::string SearchText() const;

  Apply apply;
  QComboBox* part;
  QLineEdit* search;
  QListView* list;
  LeaveOutModel* entries;
  LeaveOutFilter* shown;
  QLabel* noMatch;
  QLabel* count;
  /// Why the model refused the texts at the last OK.
  QLabel* refused;
};

}  // namespace challenges::gui
