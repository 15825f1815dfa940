// Challenge packs in the window: "Add pack…" through its file dialog, the checked copy kept in the
// packs folder of a folder of the test's own and found again at the next start, a pack with
// problems refused with the checker's lines and nothing stored, a stored pack that stopped passing
// listed with its first problem and left as it is, replacing and removing after a question; then
// the pack's games in the game list, played and shared like the built-in games, and a code of a
// pack that is not there; and the record of the packs that passed, by which a later start reads an
// unchanged pack without checking it, its warnings found when the packs list opens. The window only
// draws, stores and calls the core's shelf and run model, so each case checks it against the core.

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/labels.hpp"
#include "pack_folder.hpp"
#include "packs/pack_shelf.hpp"
#include "packs/pass_record.hpp"
#include "platform/log_sink.hpp"
#include "runs/runs.hpp"
#include "window_rig.hpp"

using challenges::Bank;
using challenges::Side;
using challenges::gui::ChallengeWindow;
using challenges::runs::LineView;
using Rig = challenges::testing::WindowRig;
using challenges::testing::Read;
using challenges::testing::Write;

namespace {

/// A small pack that passes, of one game; `version` and `extra` (more have-to easy entries, JSON
/// texts with their quotes) tell its versions apart.
QByteArray FarmPack(const char* version = "1.0", const char* extra = "") {
  return QByteArrayLiteral(
             R"({"format": 1, "id": "farm-life", "title": "Farm life", "version": ")") +
         version + QByteArrayLiteral(R"(", "games": [{"id": "stardew", "title": "Stardew Valley",
  "haveTo": [["Catch 10 fish")") +
         extra +
         QByteArrayLiteral(R"(], ["Build a coop"], ["Marry"], ["Complete the community center"]],
  "mustNot": [["Use the bus"], ["Go into the mines"], ["Sell crops"], ["Leave the farm"]]}]}
)");
}

/// The shown window of the given type and object name, or null.
template <class Widget>
Widget* Shown(const char* name) {
  for (QWidget* shown : QApplication::topLevelWidgets()) {
    if (auto* widget = qobject_cast<Widget*>(shown);
        widget != nullptr && widget->objectName() == QLatin1String(name) && widget->isVisible()) {
      return widget;
    }
  }
  return nullptr;
}

/// The shown window of the given type and object name, once it is there.
template <class Widget>
Widget* Opened(const char* name) {
  Widget* found = nullptr;
  return QTest::qWaitFor([&] { return (found = Shown<Widget>(name)) != nullptr; }) ? found
                                                                                   : nullptr;
}

/// The texts of the packs list.
QStringList Listed() {
  QStringList texts;
  if (auto* dialog = Shown<QDialog>("packsDialog")) {
    const auto* list = dialog->findChild<QListWidget*>(QStringLiteral("packList"));
    for (int row = 0; list != nullptr && list->isVisible() && row < list->count(); ++row) {
      texts << list->item(row)->text();
    }
  }
  return texts;
}

/// The packs list as the core's shelf has it.
QStringList ShelfTexts(const challenges::packs::PackShelf& shelf) {
  QStringList texts;
  for (const challenges::packs::ShelfEntry& entry : shelf.Entries()) {
    texts << QString::fromStdString(entry.text);
  }
  return texts;
}

/// The core's lines, one a line, as joined for the problems box.
QString Joined(const std::vector<std::string>& lines) {
  QStringList joined;
  for (const std::string& line : lines) {
    joined << QString::fromStdString(line);
  }
  return joined.join(u'\n');
}

/// The key of the farm pack's game in the model's game list.
const QString StardewKey = QStringLiteral("farm-life/stardew");

/// The texts of one side as the rows show them, and as the model has them.
QStringList RowTexts(const Rig& rig, Side side) {
  QStringList texts;
  for (const challenges::gui::LineRow* row : rig.List(side).Rows()) {
    texts << row->Text().text();
  }
  return texts;
}
QStringList ModelTexts(const Rig& rig, Side side) {
  QStringList texts;
  for (const LineView& line : rig.Model().Lines(side)) {
    texts << QString::fromStdString(line.text);
  }
  return texts;
}

/// True when the rows show the model's lines and marks, and the score and code are the model's.
bool ShowsTheModel(const Rig& rig) {
  for (const Side side : {Side::HaveTo, Side::MustNot}) {
    const std::vector<LineView> lines = rig.Model().Lines(side);
    const auto& rows = rig.List(side).Rows();
    if (RowTexts(rig, side) != ModelTexts(rig, side)) {
      return false;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (rows[i]->Mark().isChecked() != lines[i].marked ||
          rows[i]->Keep().isChecked() != lines[i].pinned) {
        return false;
      }
    }
  }
  return rig.Score().text() == QString::fromStdString(rig.Model().ScoreLine()) &&
         rig.Code().text() == QString::fromStdString(rig.Model().ShareCode());
}

/// Opens a share code through "Open code…"; gives the reason shown when it did not open.
QString OpenCode(const Rig& rig, const QString& code) {
  rig.Click(rig.Button("openCodeButton"));
  QDialog* dialog = nullptr;
  if (!QTest::qWaitFor([&] {
        dialog = rig.window->findChild<QDialog*>(QStringLiteral("openCodeDialog"));
        return dialog != nullptr && dialog->isVisible();
      })) {
    return QStringLiteral("no dialog");
  }
  dialog->findChild<QLineEdit*>(QStringLiteral("codeEdit"))->setText(code);
  dialog->accept();
  auto* reason = dialog->findChild<QLabel*>(QStringLiteral("reasonText"));
  if (!dialog->isVisible()) {
    return {};
  }
  QString why = reason->text();
  dialog->reject();
  return why;
}

}  // namespace

class WindowPacksTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void addedPackIsKeptAndFoundAtStart();
  void packWithProblemsIsRefusedWithItsLines_data();
  void packWithProblemsIsRefusedWithItsLines();
  void fileThatIsNoPackFileSaysWhy_data();
  void fileThatIsNoPackFileSaysWhy();
  void brokenStoredPackIsListedAndLeftAlone();
  void replacingAPackAsksFirst();
  void removingAPackAsksFirst();
  void secondWindowChangesNoPacks();
  void packGamesFollowTheBuiltInGames();
  void packGamePlaysLikeABuiltInGame();
  void packSetIsSharedAndNeedsItsPack();
  void removedPackKeepsItsRunForItsReturn();
  void longTitleFitsANarrowWindow();
  void gameWithMessagesShowsThem();
  void laterStartReadsAnUnchangedPackWithoutItsCheck();
  void changedPackOrUnreadableRecordIsCheckedAgain_data();
  void changedPackOrUnreadableRecordIsCheckedAgain();
  void packGameShownAtStartIsReadWithItsPack();
  void packsReadAfterTheFirstPaintBringTheirRunsBack();
  void runsThatDoNotReadInFullAreKeptAside_data();
  void runsThatDoNotReadInFullAreKeptAside();

 private:
  /// Opens "Packs…" and adds the file at `path` through the file dialog.
  void AddThroughTheDialog(const Rig& rig, const QString& path);
  [[nodiscard]] QString PacksFolder() const { return ChallengeWindow::PacksFolder(folder->path()); }
  [[nodiscard]] QString RunsFile() const {
    return QDir(folder->path()).filePath(QStringLiteral("runs.txt"));
  }
  /// Stores the farm pack and, through a window, an earlier set of its game and a run of it with a
  /// line marked, then an earlier set and a run of The Sims 3 when `builtInLast` (the game shown
  /// at the next start). Gives the stored run of the pack's game.
  challenges::runs::Run StorePackRuns(bool builtInLast);
  [[nodiscard]] QString RecordFile() const {
    return QDir(folder->path())
        .filePath(QString::fromLatin1(challenges::gui::PackFolder::RecordName));
  }
  /// True when the record in the data folder vouches for the stored pack file `name` as it is now.
  [[nodiscard]] bool RecordVouchesFor(const QString& name) const;
  /// A file outside the window's folders, as a user would pick it.
  [[nodiscard]] QString Incoming(const QString& name, const QByteArray& bytes) const {
    QDir().mkpath(incoming->path());
    QString path = QDir(incoming->path()).filePath(name);
    Write(path, bytes);
    return path;
  }

  std::unique_ptr<QTemporaryDir> folder;
  std::unique_ptr<QTemporaryDir> incoming;
};

void WindowPacksTest::init() {
  folder = std::make_unique<QTemporaryDir>();
  incoming = std::make_unique<QTemporaryDir>();
  QVERIFY(folder->isValid() && incoming->isValid());
}

void WindowPacksTest::AddThroughTheDialog(const Rig& rig, const QString& path) {
  if (Shown<QDialog>("packsDialog") == nullptr) {
    rig.Click(rig.Button("packsButton"));
  }
  auto* packs = Opened<QDialog>("packsDialog");
  QVERIFY(packs != nullptr);
  auto* add = packs->findChild<QPushButton*>(QStringLiteral("addPackButton"));
  QVERIFY(add != nullptr && add->isEnabled());
  add->click();
  QFileDialog* files = nullptr;
  QVERIFY(QTest::qWaitFor([&] {
    files = packs->findChild<QFileDialog*>(QStringLiteral("addPackFileDialog"));
    return files != nullptr && files->isVisible();
  }));
  // The path typed into the dialog's name field, then Open, as a user does.
  auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  QVERIFY(name != nullptr);
  name->setText(path);
  QTest::keyClick(name, Qt::Key_Return);
}

// A pack that passes is copied byte for byte into the packs folder under the name the core gives
// it, listed as the core lists it, and found again by the next window, which shows the run of its
// game where the last one left it.
void WindowPacksTest::addedPackIsKeptAndFoundAtStart() {
  const QString path = Incoming(QStringLiteral("my farm pack.json"), FarmPack());
  QString code;
  {
    const Rig rig(3, folder->path());
    QVERIFY(rig.active);
    AddThroughTheDialog(rig, path);
    const QString stored = QDir(PacksFolder()).filePath(QStringLiteral("farm-life.json"));
    QTRY_COMPARE(Read(stored), FarmPack());
    QCOMPARE(QDir(PacksFolder()).entryList(QDir::Files),
             QStringList{QStringLiteral("farm-life.json")});
    QCOMPARE(rig.window->Packs().Entries().size(), std::size_t{1});
    QVERIFY(rig.window->Packs().Entries().front().Loaded());
    QCOMPARE(Listed(), ShelfTexts(rig.window->Packs()));
    Opened<QDialog>("packsDialog")->reject();
    rig.Games().setCurrentIndex(rig.Games().findData(StardewKey));
    rig.ClickGenerate();
    code = rig.Code().text();
  }
  // The copy is in the record of what passed, so the next start reads it without its check.
  QVERIFY(RecordVouchesFor(QStringLiteral("farm-life.json")));
  const Rig again(4, folder->path());
  QCOMPARE(again.Games().currentData().toString(), StardewKey);
  QCOMPARE(again.Code().text(), code);
  QCOMPARE(again.window->Packs().Entries().size(), std::size_t{1});
  QVERIFY(again.window->Packs().Entries().front().Loaded());
  QVERIFY(again.window->Packs().Entries().front().lines.empty());
  again.Click(again.Button("packsButton"));
  QCOMPARE(Listed(), ShelfTexts(again.window->Packs()));
}

void WindowPacksTest::packWithProblemsIsRefusedWithItsLines_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("JSON that stops") << QByteArrayLiteral(R"({"format": 1, "id": "farm-life",)");
  QTest::newRow("a misspelt field") << FarmPack().replace("\"title\": \"Farm", "\"titel\": \"Farm");
  QTest::newRow("an empty tier") << FarmPack().replace(R"(["Build a coop"])", "[]");
  QTest::newRow("a built-in game's id") << FarmPack().replace("\"stardew\"", "\"TheSims3\"");
  // Only its start is read; the line names the size of the whole file.
  QTest::newRow("a file over the size a pack may have") << QByteArray(5 << 20, ' ');
}

// A pack with an error is refused: the dialog shows the checker's lines for the file exactly, and
// nothing reaches the packs folder or the list.
void WindowPacksTest::packWithProblemsIsRefusedWithItsLines() {
  QFETCH(QByteArray, bytes);
  const Rig rig(5, folder->path());
  QVERIFY(rig.active);
  AddThroughTheDialog(rig, Incoming(QStringLiteral("farm.json"), bytes));
  auto* packs = Opened<QDialog>("packsDialog");
  QVERIFY(packs != nullptr);
  auto* problems = packs->findChild<QPlainTextEdit*>(QStringLiteral("packProblemsText"));
  QVERIFY(problems != nullptr);
  QTRY_VERIFY(problems->isVisible());
  const challenges::packs::AddCheck expected =
      challenges::packs::PackShelf{}.Check("farm.json", bytes.toStdString());
  QVERIFY(!expected.ok);
  QCOMPARE(problems->toPlainText(), Joined(expected.lines));
  QVERIFY(problems->toPlainText().startsWith(QStringLiteral("farm.json:")));
  QVERIFY(rig.window->Packs().Entries().empty());
  QVERIFY(QDir(PacksFolder()).entryList(QDir::Files).isEmpty());
  QVERIFY(Listed().isEmpty());
}

void WindowPacksTest::fileThatIsNoPackFileSaysWhy_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("reason");
  QTest::newRow("a named pipe") << QStringLiteral("pipe.json")
                                << QStringLiteral("it is not a regular file");
  QTest::newRow("a folder") << QStringLiteral("folder.json") << QStringLiteral("it is a folder");
  QTest::newRow("a link to itself")
      << QStringLiteral("loop.json") << QString::fromLocal8Bit(std::strerror(ELOOP));
  QTest::newRow("nothing") << QStringLiteral("none.json")
                           << QString::fromLocal8Bit(std::strerror(ENOENT));
}

// A file that is not a regular one is refused without being opened (a named pipe would wait for a
// writer), and one that cannot be opened says the system's reason; the window shows it.
void WindowPacksTest::fileThatIsNoPackFileSaysWhy() {
  QFETCH(QString, name);
  QFETCH(QString, reason);
  const QString path = QDir(incoming->path()).filePath(name);
  if (name == QLatin1String("pipe.json")) {
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  } else if (name == QLatin1String("folder.json")) {
    QVERIFY(QDir().mkpath(path));
  } else if (name == QLatin1String("loop.json")) {
    QVERIFY(QFile::link(path, path));
  }
  QString error;
  QCOMPARE(challenges::gui::PackFolder::Read(path, error), std::nullopt);
  QCOMPARE(error, reason);
  if (name != QLatin1String("pipe.json")) {
    return;  // the file dialog opens only what is there and is no folder
  }
  const Rig rig(5, folder->path());
  QVERIFY(rig.active);
  AddThroughTheDialog(rig, path);
  auto* packs = Opened<QDialog>("packsDialog");
  QVERIFY(packs != nullptr);
  auto* heading = packs->findChild<QLabel*>(QStringLiteral("packProblemsHeading"));
  QTRY_VERIFY(heading->isVisible());
  QCOMPARE(heading->text(), name + QStringLiteral(" was not added: it cannot be read (") + reason +
                                QStringLiteral(")."));
  QVERIFY(rig.window->Packs().Entries().empty());
}

// A stored file that does not pass (edited by hand, or cut short) is listed with its first
// problem, plays no part, and is never rewritten or removed by the window.
void WindowPacksTest::brokenStoredPackIsListedAndLeftAlone() {
  QVERIFY(QDir().mkpath(PacksFolder()));
  const QByteArray broken = FarmPack().left(120);
  const QString path = QDir(PacksFolder()).filePath(QStringLiteral("farm-life.json"));
  Write(path, broken);
  Write(QDir(PacksFolder()).filePath(QStringLiteral("other.json")),
        FarmPack().replace("farm-life", "other").replace("stardew", "valley"));
  // A file too large, of which only the start is read, is listed with its whole size.
  const QByteArray huge(5 << 20, ' ');
  Write(QDir(PacksFolder()).filePath(QStringLiteral("zz-huge.json")), huge);
  {
    const Rig rig(6, folder->path());
    QVERIFY(rig.active);
    const std::vector<challenges::packs::ShelfEntry> entries = rig.window->Packs().Entries();
    QCOMPARE(entries.size(), std::size_t{3});
    QVERIFY(!entries[0].Loaded());
    QVERIFY(entries[1].Loaded());
    challenges::packs::PackShelf alone;
    alone.Load({{"zz-huge.json", huge.toStdString()}});
    QCOMPARE(entries[2].problem, alone.Entries().at(0).problem);
    rig.Click(rig.Button("packsButton"));
    const QStringList listed = Listed();
    QCOMPARE(listed, ShelfTexts(rig.window->Packs()));
    QVERIFY(listed.at(0).contains(QString::fromStdString(entries[0].problem)));
    auto* list =
        Opened<QDialog>("packsDialog")->findChild<QListWidget*>(QStringLiteral("packList"));
    QVERIFY(!list->item(0)->icon().isNull());
    QVERIFY(list->item(1)->icon().isNull());
  }
  QCOMPARE(Read(path), broken);
}

// Adding a pack with the id of a stored one asks the core's question first: Cancel keeps the
// stored version, Replace stores the new one in its place.
void WindowPacksTest::replacingAPackAsksFirst() {
  const Rig rig(7, folder->path());
  QVERIFY(rig.active);
  AddThroughTheDialog(rig, Incoming(QStringLiteral("farm.json"), FarmPack()));
  const QString stored = QDir(PacksFolder()).filePath(QStringLiteral("farm-life.json"));
  QTRY_COMPARE(Read(stored), FarmPack());
  const QByteArray newer = FarmPack("1.1", R"(, "Grow melons")");
  const std::string question =
      rig.window->Packs().Check("farm-new.json", newer.toStdString()).question;
  QVERIFY(!question.empty());
  for (const bool replace : {false, true}) {
    AddThroughTheDialog(rig, Incoming(QStringLiteral("farm-new.json"), newer));
    auto* box = Opened<QMessageBox>("replacePackDialog");
    QVERIFY(box != nullptr);
    QCOMPARE(box->text(), QString::fromStdString(question));
    if (replace) {
      box->findChild<QPushButton*>(QStringLiteral("confirmReplaceButton"))->click();
    } else {
      box->button(QMessageBox::Cancel)->click();
    }
    QTRY_VERIFY(Shown<QMessageBox>("replacePackDialog") == nullptr);
    QCOMPARE(Read(stored), replace ? newer : FarmPack());
    QCOMPARE(rig.window->Packs().Entries().size(), std::size_t{1});
    QCOMPARE(rig.window->Packs().Entries().front().version, replace ? "1.1" : "1.0");
  }
}

// Remove asks first; Cancel keeps the pack, Remove takes it out of the list and the folder. Delete
// on the list asks the same.
void WindowPacksTest::removingAPackAsksFirst() {
  const Rig rig(8, folder->path());
  QVERIFY(rig.active);
  AddThroughTheDialog(rig, Incoming(QStringLiteral("farm.json"), FarmPack()));
  const QString stored = QDir(PacksFolder()).filePath(QStringLiteral("farm-life.json"));
  QTRY_VERIFY(QFileInfo::exists(stored));
  auto* packs = Opened<QDialog>("packsDialog");
  auto* list = packs->findChild<QListWidget*>(QStringLiteral("packList"));
  for (const bool remove : {false, true}) {
    list->setCurrentRow(0);
    if (remove) {
      QTest::keyClick(list, Qt::Key_Delete);
    } else {
      packs->findChild<QPushButton*>(QStringLiteral("removePackButton"))->click();
    }
    auto* box = Opened<QMessageBox>("removePackDialog");
    QVERIFY(box != nullptr);
    QCOMPARE(box->text(),
             QString::fromStdString(rig.window->Packs().RemoveQuestion("farm-life.json")));
    if (remove) {
      box->findChild<QPushButton*>(QStringLiteral("confirmRemoveButton"))->click();
    } else {
      box->button(QMessageBox::Cancel)->click();
    }
    QTRY_VERIFY(Shown<QMessageBox>("removePackDialog") == nullptr);
    QCOMPARE(QFileInfo::exists(stored), !remove);
    QCOMPARE(rig.window->Packs().Entries().size(), remove ? std::size_t{0} : std::size_t{1});
    QCOMPARE(Listed(), ShelfTexts(rig.window->Packs()));
  }
}

// A second window, which only reads the runs, lists the packs but neither adds nor removes one.
void WindowPacksTest::secondWindowChangesNoPacks() {
  QVERIFY(QDir().mkpath(PacksFolder()));
  Write(QDir(PacksFolder()).filePath(QStringLiteral("farm-life.json")), FarmPack());
  const Rig first(9, folder->path());
  const Rig second(10, folder->path());
  QCOMPARE(second.window->Packs().Entries().size(), std::size_t{1});
  second.Click(second.Button("packsButton"));
  auto* packs = Opened<QDialog>("packsDialog");
  QVERIFY(packs != nullptr);
  QVERIFY(packs->parent() == second.window.get());
  QVERIFY(!packs->findChild<QPushButton*>(QStringLiteral("addPackButton"))->isEnabled());
  QVERIFY(!packs->findChild<QPushButton*>(QStringLiteral("removePackButton"))->isEnabled());
}

// The game list holds the built-in games as ever, in code order, then the pack's title (no game to
// choose) and its games; choosing one shows the model's game, and its entries are left out by key.
void WindowPacksTest::packGamesFollowTheBuiltInGames() {
  const Rig rig(11, folder->path());
  QVERIFY(rig.active);
  AddThroughTheDialog(rig, Incoming(QStringLiteral("farm.json"), FarmPack()));
  QTRY_COMPARE(rig.window->Packs().Entries().size(), std::size_t{1});
  QComboBox& games = rig.Games();
  for (std::int32_t code = 0; code < Bank::GameCount; ++code) {
    const std::string_view title = challenges::display::GameTitle(static_cast<Bank::Game>(code));
    QCOMPARE(games.itemText(code),
             QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  }
  const int stardew = games.findData(StardewKey);
  QVERIFY(stardew > Bank::GameCount);
  QCOMPARE(games.itemText(stardew), QStringLiteral("Stardew Valley"));
  QCOMPARE(games.itemText(stardew - 1), QStringLiteral("Farm life 1.0"));
  QVERIFY(!games.model()->flags(games.model()->index(stardew - 1, 0)).testFlag(Qt::ItemIsEnabled));
  // The keyboard goes from the last built-in game to the pack's game, past its title.
  games.setCurrentIndex(Bank::GameCount - 1);
  games.setFocus();
  QTest::keyClick(&games, Qt::Key_Down);
  QCOMPARE(games.currentIndex(), stardew);
  QCOMPARE(QString::fromStdString(rig.Model().SelectedGame()), StardewKey);
  QVERIFY(rig.Model().PackGameSelected());
  QVERIFY(rig.Button("leaveOutButton").isEnabled());
  QCOMPARE(rig.Model().Browser().Groups({}, "").front().entries.front().text, "Catch 10 fish");
}

// A pack game is played through the same controls: Generate, marks, reroll, keep and deal the
// rest, undo, copy, the daily set and the earlier sets, the rows always showing the model.
void WindowPacksTest::packGamePlaysLikeABuiltInGame() {
  const Rig rig(12, folder->path());
  QVERIFY(rig.active);
  AddThroughTheDialog(
      rig,
      Incoming(QStringLiteral("farm.json"),
               FarmPack("1.0",
                        R"(, "Grow parsnips", "Befriend Leah", "Fix the bridge", "Buy a horse")")));
  QTRY_COMPARE(rig.window->Packs().Entries().size(), std::size_t{1});
  Opened<QDialog>("packsDialog")->reject();
  rig.Games().setCurrentIndex(rig.Games().findData(StardewKey));
  rig.Levels().setCurrentIndex(2);
  rig.ClickGenerate();
  const challenges::runs::Run* run = rig.Model().Current();
  QVERIFY(run != nullptr);
  QCOMPARE(QString::fromStdString(rig.Model().SelectedGame()), StardewKey);
  QCOMPARE(rig.HaveTo().Heading().text(), QStringLiteral("HAVE TO:"));
  QCOMPARE(rig.MustNot().Heading().text(), QStringLiteral("MUST NOT:"));
  QVERIFY(!ModelTexts(rig, Side::HaveTo).isEmpty());
  QVERIFY(ShowsTheModel(rig));
  QVERIFY(!rig.Code().text().isEmpty());

  rig.Click(rig.Row(Side::HaveTo, 0).Mark());
  QVERIFY(rig.Model().Lines(Side::HaveTo)[0].marked);
  QVERIFY(ShowsTheModel(rig));
  const QStringList before = ModelTexts(rig, Side::HaveTo);
  rig.Click(rig.Row(Side::HaveTo, 0).Reroll());
  QVERIFY(ModelTexts(rig, Side::HaveTo) != before || !rig.Status().text().isEmpty());
  QVERIFY(ShowsTheModel(rig));
  rig.Click(rig.Row(Side::MustNot, 0).Keep());
  QVERIFY(rig.Model().Lines(Side::MustNot)[0].pinned);
  rig.Click(rig.Button("dealRestButton"));
  QVERIFY(rig.Model().Lines(Side::MustNot)[0].pinned);
  QVERIFY(ShowsTheModel(rig));
  rig.Click(rig.Button("undoButton"));
  QVERIFY(ShowsTheModel(rig));

  rig.Click(rig.Button("copyButton"));
  QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(rig.Model().PlainText()));
  QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("HAVE TO:\n")));

  const std::size_t earlier = rig.Model().History().size();
  rig.Click(rig.Button("dailyButton"));
  QCOMPARE(QString::fromStdString(rig.Model().SelectedGame()), StardewKey);
  QCOMPARE(rig.Model().History().size(), earlier + 1);
  QVERIFY(QString::fromStdString(rig.Model().HistoryText(0)).contains(QStringLiteral("Stardew")));
  QVERIFY(ShowsTheModel(rig));
}

// The share code of a pack set opens in a window that has the pack, as the same set; a window
// without it says which pack is needed, in the core's words, and opens nothing.
void WindowPacksTest::packSetIsSharedAndNeedsItsPack() {
  QString code;
  QStringList haveTo;
  {
    const Rig rig(13, folder->path());
    AddThroughTheDialog(rig, Incoming(QStringLiteral("farm.json"), FarmPack()));
    QTRY_COMPARE(rig.window->Packs().Entries().size(), std::size_t{1});
    Opened<QDialog>("packsDialog")->reject();
    rig.Games().setCurrentIndex(rig.Games().findData(StardewKey));
    rig.ClickGenerate();
    rig.Click(rig.Row(Side::HaveTo, 0).Mark());
    code = rig.Code().text();
    haveTo = ModelTexts(rig, Side::HaveTo);
  }
  QVERIFY(!code.isEmpty());
  const QTemporaryDir elsewhere;
  const Rig without(14, elsewhere.path());
  const QString reason = OpenCode(without, code);
  QVERIFY(reason.contains(QStringLiteral("farm-life")));
  // The line is the core's: a model with no packs says the same.
  challenges::platform::NullLog log;
  challenges::testing::FixedClock clock;
  challenges::runs::Runs bare(*without.random, Bank::Get(*without.random, log), clock);
  QCOMPARE(reason, QString::fromStdString(bare.OpenCode(code.toStdString()).reason));
  QVERIFY(without.Model().Current() == nullptr);

  AddThroughTheDialog(without, Incoming(QStringLiteral("farm.json"), FarmPack()));
  QTRY_COMPARE(without.window->Packs().Entries().size(), std::size_t{1});
  QCOMPARE(OpenCode(without, code), QString());
  QCOMPARE(QString::fromStdString(without.Model().SelectedGame()), StardewKey);
  QCOMPARE(ModelTexts(without, Side::HaveTo), haveTo);
  QVERIFY(without.Model().Lines(Side::HaveTo)[0].marked);
  QCOMPARE(without.Code().text(), code);
  QVERIFY(ShowsTheModel(without));
}

// Removing a pack takes its games out of the list and shows a built-in game; its run stays with the
// runs and is back, as it was, when the pack is added again, in this window or at the next start.
void WindowPacksTest::removedPackKeepsItsRunForItsReturn() {
  QString code;
  {
    const Rig rig(15, folder->path());
    AddThroughTheDialog(rig, Incoming(QStringLiteral("farm.json"), FarmPack()));
    QTRY_COMPARE(rig.window->Packs().Entries().size(), std::size_t{1});
    rig.Games().setCurrentIndex(rig.Games().findData(StardewKey));
    rig.ClickGenerate();
    code = rig.Code().text();
    auto* packs = Opened<QDialog>("packsDialog");
    packs->findChild<QListWidget*>(QStringLiteral("packList"))->setCurrentRow(0);
    packs->findChild<QPushButton*>(QStringLiteral("removePackButton"))->click();
    Opened<QMessageBox>("removePackDialog")
        ->findChild<QPushButton*>(QStringLiteral("confirmRemoveButton"))
        ->click();
    QTRY_VERIFY(rig.window->Packs().Entries().empty());
    QCOMPARE(rig.Games().count(), Bank::GameCount);
    QVERIFY(!rig.Model().PackGameSelected());
    QCOMPARE(rig.Games().currentIndex(), static_cast<int>(rig.Model().CurrentSettings().game));
  }
  QVERIFY(QDir(PacksFolder()).entryList(QDir::Files).isEmpty());
  const Rig again(16, folder->path());
  AddThroughTheDialog(again, Incoming(QStringLiteral("farm.json"), FarmPack()));
  QTRY_COMPARE(again.window->Packs().Entries().size(), std::size_t{1});
  again.Games().setCurrentIndex(again.Games().findData(StardewKey));
  QCOMPARE(again.Code().text(), code);
  QVERIFY(ShowsTheModel(again));
}

// A pack game's title of the longest length a pack allows still leaves the game list inside a
// window 360 pixels wide; the title is whole in its tooltip.
void WindowPacksTest::longTitleFitsANarrowWindow() {
  const QString title =
      QStringLiteral("The Very Long Title of a Farming Game With Many Expansions 2");
  QCOMPARE(title.size(), 60);
  const Rig rig(17, folder->path());
  AddThroughTheDialog(rig, Incoming(QStringLiteral("farm.json"),
                                    FarmPack().replace("Stardew Valley", title.toUtf8())));
  QTRY_COMPARE(rig.window->Packs().Entries().size(), std::size_t{1});
  Opened<QDialog>("packsDialog")->reject();
  rig.Games().setCurrentIndex(rig.Games().findData(StardewKey));
  rig.ClickGenerate();
  QVERIFY(rig.window->minimumWidth() <= 360);
  rig.window->resize(360, std::max(rig.window->minimumHeight(), 700));
  QTRY_COMPARE(rig.window->width(), 360);
  QCoreApplication::processEvents();
  const QRect list(rig.Games().mapTo(rig.window.get(), QPoint(0, 0)), rig.Games().size());
  QVERIFY(rig.window->rect().contains(list));
  QVERIFY(rig.Games()
              .itemData(rig.Games().currentIndex(), Qt::ToolTipRole)
              .toString()
              .startsWith(title));
}

// A pack game with two messages in place of drawing shows them as the two headings, with no lines,
// and nothing to leave out, as Spore does.
void WindowPacksTest::gameWithMessagesShowsThem() {
  const Rig rig(18, folder->path());
  AddThroughTheDialog(rig, Incoming(QStringLiteral("sequel.json"), QByteArrayLiteral(R"(
{"format": 1, "id": "sequel", "title": "Sequel", "version": "1", "games": [{"id": "sequel",
 "title": "The sequel", "messages": {"haveTo": "Not yet", "mustNot": "Still being written"}}]})")));
  QTRY_COMPARE(rig.window->Packs().Entries().size(), std::size_t{1});
  Opened<QDialog>("packsDialog")->reject();
  rig.Games().setCurrentIndex(rig.Games().findData(QStringLiteral("sequel/sequel")));
  rig.ClickGenerate();
  QVERIFY(rig.Model().Current() != nullptr);
  QCOMPARE(rig.HaveTo().Heading().text(), QStringLiteral("Not yet"));
  QCOMPARE(rig.MustNot().Heading().text(), QStringLiteral("Still being written"));
  QVERIFY(rig.HaveTo().Rows().empty() && rig.MustNot().Rows().empty());
  QVERIFY(!rig.Button("leaveOutButton").isEnabled());
}

bool WindowPacksTest::RecordVouchesFor(const QString& name) const {
  const QString path = QDir(PacksFolder()).filePath(name);
  const QByteArray bytes = Read(path);
  const std::optional<challenges::packs::PassRecord> record =
      challenges::packs::PassRecord::Parse(Read(RecordFile()).toStdString());
  const challenges::packs::FileStamp stamp{
      static_cast<std::uint64_t>(bytes.size()), QFileInfo(path).lastModified().toMSecsSinceEpoch(),
      challenges::packs::FileDigest(
          std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))};
  return record && record->Vouches(name.toStdString(), stamp) != nullptr;
}

/// The farm pack with one warning: "Catch 10 fish" is part of another entry.
QByteArray WarnedFarmPack() {
  return FarmPack("1.0", R"(, "Catch 10 fish in the sea")");
}

// A pack that passed at one start is read at the next without its check while its file stays as
// it was; its warnings are found when the packs list opens, and show beside it and, for the
// selected pack, below the list.
void WindowPacksTest::laterStartReadsAnUnchangedPackWithoutItsCheck() {
  QVERIFY(QDir().mkpath(PacksFolder()));
  Write(QDir(PacksFolder()).filePath(QStringLiteral("farm-life.json")), WarnedFarmPack());
  Write(QDir(PacksFolder()).filePath(QStringLiteral("other.json")),
        FarmPack().replace("farm-life", "other").replace("stardew", "valley"));
  QVERIFY(!QFileInfo::exists(RecordFile()));
  {
    const Rig rig(30, folder->path());
    QVERIFY(rig.active);
    QCOMPARE(rig.window->Packs().Entries().at(0).warnings, std::size_t{1});
  }
  QVERIFY(RecordVouchesFor(QStringLiteral("farm-life.json")));
  QVERIFY(RecordVouchesFor(QStringLiteral("other.json")));
  const QByteArray record = Read(RecordFile());

  const Rig rig(31, folder->path());
  QVERIFY(rig.active);
  const challenges::packs::PackShelf& shelf = rig.window->Packs();
  QVERIFY(shelf.Entries().at(0).Loaded());
  QVERIFY(shelf.Entries().at(0).lines.empty());
  QVERIFY(rig.Games().findData(StardewKey) >= 0);

  rig.Click(rig.Button("packsButton"));
  auto* dialog = Opened<QDialog>("packsDialog");
  QVERIFY(dialog != nullptr);
  QCOMPARE(Listed(), (QStringList{QStringLiteral("Farm life 1.0 · 1 game · 1 warning"),
                                  QStringLiteral("Farm life 1.0 · 1 game")}));
  QCOMPARE(Listed(), ShelfTexts(shelf));
  auto* heading = dialog->findChild<QLabel*>(QStringLiteral("packProblemsHeading"));
  auto* lines = dialog->findChild<QPlainTextEdit*>(QStringLiteral("packProblemsText"));
  auto* list = dialog->findChild<QListWidget*>(QStringLiteral("packList"));
  QCOMPARE(list->currentRow(), 0);
  QVERIFY(heading->isVisible() && lines->isVisible());
  QCOMPARE(heading->text(), QStringLiteral("The warnings of farm-life.json:"));
  QCOMPARE(lines->toPlainText(), Joined(shelf.Entries().at(0).lines));
  QVERIFY(lines->toPlainText().contains(
      QStringLiteral("warning: part of games[0].haveTo[0][1] \"Catch 10 fish in the sea\"")));
  // A pack without warnings has nothing below the list; back on the first, its warnings return.
  list->setCurrentRow(1);
  QVERIFY(!heading->isVisible() && !lines->isVisible());
  list->setCurrentRow(0);
  QVERIFY(lines->isVisible());
  QCOMPARE(Read(RecordFile()), record);
}

void WindowPacksTest::changedPackOrUnreadableRecordIsCheckedAgain_data() {
  QTest::addColumn<bool>("editPack");
  QTest::addColumn<QByteArray>("record");
  QTest::newRow("the same size and time, other bytes") << true << QByteArray();
  QTest::newRow("a record it cannot read") << false << QByteArrayLiteral("not a record\n");
  QTest::newRow("a record of an earlier checker")
      << false
      << QByteArray::fromStdString("challenges-packs-passed 1\nchecker " +
                                   std::to_string(challenges::packs::CheckerVersion - 1) +
                                   " 1.0.0\n");
}

// A file that changed is checked at the next start even with its size and time put back, and a
// record that cannot be read, or that an earlier checker wrote, vouches for nothing and is
// written anew.
void WindowPacksTest::changedPackOrUnreadableRecordIsCheckedAgain() {
  QFETCH(bool, editPack);
  QFETCH(QByteArray, record);
  QVERIFY(QDir().mkpath(PacksFolder()));
  const QString path = QDir(PacksFolder()).filePath(QStringLiteral("farm-life.json"));
  Write(path, WarnedFarmPack());
  { const Rig rig(32, folder->path()); }
  QVERIFY(RecordVouchesFor(QStringLiteral("farm-life.json")));
  if (editPack) {
    const QDateTime modified = QFileInfo(path).lastModified();
    QByteArray edited = WarnedFarmPack();
    edited.replace("in the sea", "in the SEA");
    Write(path, edited);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(QFileInfo(path).lastModified(), modified);
    QVERIFY(!RecordVouchesFor(QStringLiteral("farm-life.json")));
  } else {
    Write(RecordFile(), record);
  }
  const Rig rig(33, folder->path());
  QVERIFY(rig.active);
  const challenges::packs::ShelfEntry entry = rig.window->Packs().Entries().at(0);
  QVERIFY(entry.Loaded());
  QCOMPARE(entry.warnings, std::size_t{1});
  QVERIFY(!entry.lines.empty());
  QCOMPARE(QString::fromStdString(entry.lines.at(0)).contains(QStringLiteral("in the SEA")),
           editPack);
  QVERIFY(RecordVouchesFor(QStringLiteral("farm-life.json")));
}

QTEST_MAIN(WindowPacksTest)
challenges::runs::Run WindowPacksTest::StorePackRuns(bool builtInLast) {
  QDir().mkpath(PacksFolder());
  Write(QDir(PacksFolder()).filePath(QStringLiteral("farm-life.json")), FarmPack());
  const Rig rig(40, folder->path());
  rig.Games().setCurrentIndex(rig.Games().findData(StardewKey));
  rig.ClickGenerate();
  rig.ClickGenerate();
  rig.Click(rig.Row(Side::HaveTo, 0).Mark());
  if (builtInLast) {
    rig.Select(Bank::Game::TheSims3, 4);
    rig.ClickGenerate();
    rig.ClickGenerate();
  }
  return rig.Model().State().packRuns.at(StardewKey.toStdString());
}

// A start whose stored selection is a game of a pack reads the packs with the runs, before the
// window is shown, and shows that game's run at once; its earlier sets follow the first paint.
void WindowPacksTest::packGameShownAtStartIsReadWithItsPack() {
  const challenges::runs::Run run = StorePackRuns(false);
  challenges::testing::FixedClock clock;
  challenges::platform::PortableRandom random(41);
  ChallengeWindow window(random, folder->path(), &clock);
  QCOMPARE(window.Packs().Entries().size(), std::size_t{1});
  QCOMPARE(window.Model().SelectedGame(), StardewKey.toStdString());
  QCOMPARE(*window.Model().Current(), run);
  QCOMPARE(window.Lines(Side::HaveTo).Rows().size(), run.set.haveTo.size());
  QVERIFY(window.Lines(Side::HaveTo).Rows().front()->Mark().isChecked());
  QVERIFY(window.StartPending());
  QVERIFY(window.Model().History().empty());
  window.show();
  QTRY_VERIFY(!window.StartPending());
  QCOMPARE(window.Model().History().size(), std::size_t{1});
  QCOMPARE(*window.Model().Current(), run);
}

// Otherwise the window is painted first and the packs and earlier sets read after it: then the
// packs' games join the list, their runs and earlier sets come back as stored, and nothing is
// written. The packs list or the earlier sets opened before that read them first.
void WindowPacksTest::packsReadAfterTheFirstPaintBringTheirRunsBack() {
  const challenges::runs::Run run = StorePackRuns(true);
  const QByteArray stored = Read(RunsFile());
  const QFileInfo before(RunsFile());
  {
    challenges::testing::FixedClock clock;
    challenges::platform::PortableRandom random(42);
    ChallengeWindow window(random, folder->path(), &clock);
    QVERIFY(window.StartPending());
    auto& games = *window.findChild<QComboBox*>(QStringLiteral("gameList"));
    QCOMPARE(games.findData(StardewKey), -1);
    QCOMPARE(window.Model().SelectedGame(), std::string{"TheSims3"});
    QVERIFY(window.Model().History().empty());
    window.show();
    QTRY_VERIFY(!window.StartPending());
    QVERIFY(games.findData(StardewKey) >= 0);
    QCOMPARE(window.Model().SelectedGame(), std::string{"TheSims3"});
    QCOMPARE(window.Model().History().size(), std::size_t{2});
    QCOMPARE(QString::fromStdString(window.Model().History().back().set.pack.value().pack),
             QStringLiteral("farm-life"));
    games.setCurrentIndex(games.findData(StardewKey));
    QCOMPARE(*window.Model().Current(), run);
    QCOMPARE(window.Lines(Side::HaveTo).Rows().size(), run.set.haveTo.size());
    QVERIFY(window.Lines(Side::HaveTo).Rows().front()->Mark().isChecked());
    games.setCurrentIndex(0);
    QCOMPARE(window.Model().SelectedGame(), std::string{"TheSims3"});
  }
  QCOMPARE(Read(RunsFile()), stored);
  QCOMPARE(QFileInfo(RunsFile()).lastModified(), before.lastModified());

  for (const char* button : {"packsButton", "historyButton"}) {
    challenges::testing::FixedClock clock;
    challenges::platform::PortableRandom random(43);
    ChallengeWindow window(random, folder->path(), &clock);
    QVERIFY(window.StartPending());
    window.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    QVERIFY(!window.StartPending());
    QCOMPARE(window.Model().History().size(), std::size_t{2});
    QVERIFY(window.findChild<QComboBox*>(QStringLiteral("gameList"))->findData(StardewKey) >= 0);
  }
  QCOMPARE(Read(RunsFile()), stored);
}

// Runs that do not read in full (two runs of a pack's game, an earlier set whose code is damaged)
// are refused once the packs and earlier sets are read after the first paint, as a start that read
// everything first refuses them: the same notice, the file kept aside, the window afresh.
void WindowPacksTest::runsThatDoNotReadInFullAreKeptAside_data() {
  QTest::addColumn<bool>("earlierSet");
  QTest::newRow("two runs of the pack's game") << false;
  QTest::newRow("an earlier set of a built-in game that does not read") << true;
}

void WindowPacksTest::runsThatDoNotReadInFullAreKeptAside() {
  QFETCH(const bool, earlierSet);
  StorePackRuns(true);
  QByteArray damaged = Read(RunsFile());
  if (earlierSet) {
    const qsizetype start = damaged.indexOf("\nhistory ") + 1;
    const qsizetype end = damaged.indexOf('\n', start);
    QVERIFY(start > 0 && !damaged.mid(start, end - start).contains("farm-life:"));
    damaged[end - 2] = damaged[end - 2] == 'Z' ? 'Y' : 'Z';
  } else {
    const qsizetype code = damaged.indexOf(" farm-life:");
    const qsizetype start = damaged.lastIndexOf('\n', code) + 1;
    const QByteArray record = damaged.mid(start, damaged.indexOf('\n', code) + 1 - start);
    QVERIFY(record.startsWith("run "));
    damaged += record;
  }
  Write(RunsFile(), damaged);
  challenges::packs::PackShelf shelf;
  shelf.Load({{"farm-life.json", FarmPack().toStdString()}});
  const std::string damagedText = damaged.toStdString();
  challenges::platform::NullLog log;
  challenges::platform::PortableRandom random(44);
  challenges::testing::FixedClock clock;
  challenges::runs::Runs first(random, challenges::Bank::Get(random, log), clock);
  first.SetPacks(shelf.Loaded());
  const std::optional<challenges::runs::ParseFailure> failure = first.Load(damagedText);
  QVERIFY(failure.has_value());

  const Rig rig(45, folder->path());
  QVERIFY(rig.started);
  QVERIFY(rig.Notice().isVisible());
  QVERIFY(rig.Notice().text().startsWith(
      QStringLiteral("The stored runs could not be read (%1). They are kept aside, unchanged, as")
          .arg(QString::fromStdString(failure->message))));
  QCOMPARE(rig.Model().State(), challenges::runs::RunsState{});
  QVERIFY(rig.HaveTo().Rows().empty());
  QVERIFY(!QFileInfo::exists(RunsFile()));
  QStringList aside = QDir(folder->path()).entryList({QStringLiteral("runs-unreadable-*.txt")});
  QCOMPARE(aside.size(), 1);
  QCOMPARE(Read(QDir(folder->path()).filePath(aside.front())), damaged);
}

#include "window_packs_test.moc"
