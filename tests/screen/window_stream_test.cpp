// The window on stream: the overlay follows every change of the run over its socket, the text
// files follow it on disk, and lines hidden on stream are revealed from the window.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>

#include <memory>

#include "line_row.hpp"
#include "overlay_server.hpp"
#include "stream/stream_notices.hpp"
#include "stream/stream_state.hpp"
#include "stream_dialog.hpp"
#include "stream_output.hpp"
#include "text_files_writer.hpp"
#include "window_rig.hpp"

namespace challenges::gui {

using testing::WindowRig;

class WindowStreamTest final : public QObject {
  Q_OBJECT

 private:
  /// What a screen reader was told last: the accessible name of the window's status line.
  static QString Heard(const WindowRig& rig) { return rig.Status().accessibleName(); }

  /// A socket to the window's overlay, as the page opens it, with every message it was sent.
  struct Viewer {
    explicit Viewer(quint16 port)
        : socket(std::make_unique<QWebSocket>(QStringLiteral("http://127.0.0.1:%1").arg(port))),
          messages(socket.get(), &QWebSocket::textMessageReceived) {
      socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/socket").arg(port)));
    }
    /// The next state sent, read as JSON; empty when none came.
    QJsonObject Next() {
      if (messages.isEmpty() && !messages.wait(5000)) {
        return {};
      }
      return QJsonDocument::fromJson(messages.takeFirst().at(0).toString().toUtf8()).object();
    }
    std::unique_ptr<QWebSocket> socket;
    QSignalSpy messages;
  };

 private Q_SLOTS:
  void overlayFollowsEveryChange() {
    QTemporaryDir folder;
    WindowRig rig(7, folder.path());
    StreamOutput& stream = rig.window->Stream();
    QVERIFY(!stream.Server().Listening());
    stream.SetOverlay(true);
    const quint16 port = stream.Server().Port();
    QVERIFY(port != 0);
    Viewer viewer(port);
    QCOMPARE(viewer.Next().value(QStringLiteral("set")).toBool(), false);

    rig.Select(Bank::Game::CrusaderKings2, 5);
    rig.ClickGenerate();
    QJsonObject state = viewer.Next();
    // A game or level chosen is a change too; the set comes with the last one.
    while (!state.value(QStringLiteral("set")).toBool() && !state.isEmpty()) {
      state = viewer.Next();
    }
    QCOMPARE(state.value(QStringLiteral("gameKey")).toString(), QStringLiteral("CrusaderKings2"));
    QCOMPARE(state.value(QStringLiteral("code")).toString(), rig.Code().text());

    rig.Click(rig.Row(Side::HaveTo, 0).Mark());
    state = viewer.Next();
    const QJsonObject first = state.value(QStringLiteral("haveTo"))
                                  .toObject()
                                  .value(QStringLiteral("lines"))
                                  .toArray()
                                  .at(0)
                                  .toObject();
    QCOMPARE(first.value(QStringLiteral("mark")).toString(), QStringLiteral("done"));
    QCOMPARE(state.value(QStringLiteral("score")).toString(), rig.Score().text());

    // Off closes the port at once; the choice is kept for the next start.
    stream.SetOverlay(false);
    QTcpSocket late;
    late.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(!late.waitForConnected(1000));
    stream.SetOverlay(true);
    rig.window.reset();
    WindowRig again(7, folder.path());
    QVERIFY(again.window->Stream().Server().Listening());
    QVERIFY(again.window->Stream().Options().overlay);
  }

  void textFilesFollowTheRunAndAFailureIsSaidOnce() {
    QTemporaryDir folder;
    WindowRig rig(7);
    StreamOutput& stream = rig.window->Stream();
    stream.SetTextFiles(true, folder.path());
    rig.Select(Bank::Game::CrusaderKings2, 5);
    rig.ClickGenerate();
    rig.Click(rig.Row(Side::MustNot, 0).Mark());
    const stream::TextFiles files = stream::TextFilesOf(rig.Model());
    const auto read = [&](std::string_view name) {
      return testing::Read(QDir(folder.path()).filePath(QString::fromLatin1(name.data())));
    };
    QCOMPARE(read(stream::HaveToFile), QByteArray::fromStdString(files.haveTo));
    QCOMPARE(read(stream::MustNotFile), QByteArray::fromStdString(files.mustNot));
    QVERIFY(read(stream::MustNotFile).contains("[broken] "));
    QCOMPARE(read(stream::SetFile), QByteArray::fromStdString(files.set));
    QCOMPARE(read(stream::ScoreFile), rig.Score().text().toUtf8());
    QCOMPARE(read(stream::CodeFile), rig.Code().text().toUtf8());

    // A folder that cannot be written: one notice, and the run goes on.
    const QString blocked = QDir(folder.path()).filePath(QStringLiteral("plain-file"));
    testing::Write(blocked, "x");
    stream.SetTextFiles(true, QDir(blocked).filePath(QStringLiteral("inside")));
    rig.ClickGenerate();
    const QString notice = rig.Notice().text();
    QVERIFY(notice.contains(QStringLiteral("text files could not be written")));
    rig.Click(rig.Row(Side::HaveTo, 0).Mark());
    rig.Click(rig.Row(Side::HaveTo, 0).Mark());
    QCOMPARE(rig.Notice().text(), notice);
    QVERIFY(rig.Row(Side::HaveTo, 0).Mark().isEnabled());
  }

  // Only the files whose contents changed are written again; a file that could not be written is
  // tried again at the next write.
  void textFilesWriteWhatChanged() {
    QTemporaryDir folder;
    const QDir dir(folder.path());
    const auto path = [&](std::string_view name) {
      return dir.filePath(QString::fromLatin1(name.data()));
    };
    TextFilesWriter writer;
    stream::TextFiles files{"HAVE TO:\n[ ] A", "MUST NOT:\n[ ] B", "set", "1 of 2 points", "CODE"};
    QString error;
    QVERIFY(writer.Write(folder.path(), files, error));
    QCOMPARE(testing::Read(path(stream::SetFile)), QByteArray("set"));
    // Marked by hand: the files that do not change keep the mark.
    for (const std::string_view name : {stream::HaveToFile, stream::ScoreFile}) {
      testing::Write(path(name), "by hand");
    }
    files.score = "2 of 2 points";
    QVERIFY(writer.Write(folder.path(), files, error));
    QCOMPARE(testing::Read(path(stream::HaveToFile)), QByteArray("by hand"));
    QCOMPARE(testing::Read(path(stream::ScoreFile)), QByteArray("2 of 2 points"));

    // A file in the way of one of them: that one fails, and is written once it can be.
    QVERIFY(QFile::remove(path(stream::CodeFile)));
    QVERIFY(dir.mkdir(QString::fromLatin1(stream::CodeFile.data())));
    files.code = "OTHER";
    files.set = "set 2";
    QVERIFY(!writer.Write(folder.path(), files, error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(testing::Read(path(stream::SetFile)), QByteArray("set 2"));
    QVERIFY(dir.rmdir(QString::fromLatin1(stream::CodeFile.data())));
    QVERIFY(writer.Write(folder.path(), files, error));
    QCOMPARE(testing::Read(path(stream::CodeFile)), QByteArray("OTHER"));
  }

  void hiddenLinesAreRevealedFromTheWindow() {
    QTemporaryDir folder;
    WindowRig rig(7, folder.path());
    rig.Select(Bank::Game::CrusaderKings2, 5);
    rig.ClickGenerate();
    auto& open = rig.Button("streamButton");
    rig.Click(open);
    auto* dialog = rig.window->findChild<StreamDialog*>(QStringLiteral("streamDialog"));
    QVERIFY(dialog != nullptr);
    auto* hide = dialog->findChild<QCheckBox*>(QStringLiteral("hideBox"));
    QVERIFY(!hide->isChecked());
    QVERIFY(rig.Row(Side::HaveTo, 0).Reveal().isHidden());
    QVERIFY(rig.Button("revealAllButton").isHidden());
    // Nothing to reveal: the shortcut of Reveal all does nothing either.
    QVERIFY(!rig.Child<QAction>("revealAllAction").isEnabled());
    rig.Click(*hide);
    QVERIFY(rig.Model().HideOnStream());
    QCOMPARE(Heard(rig), QString::fromUtf8(stream::HidingOnNotice));
    // The streamer still sees every line, each with its Reveal.
    QCOMPARE(rig.Row(Side::HaveTo, 0).Text().text(),
             QString::fromStdString(rig.Model().Lines(Side::HaveTo)[0].text));
    QVERIFY(!rig.Row(Side::HaveTo, 0).Reveal().isHidden());
    QVERIFY(!rig.Button("revealAllButton").isHidden());
    // Tab goes from a line's Keep to its Reveal.
    rig.Row(Side::HaveTo, 0).Keep().setFocus();
    QTest::keyClick(&rig.Row(Side::HaveTo, 0).Keep(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &rig.Row(Side::HaveTo, 0).Reveal());
    QVERIFY(QByteArray::fromStdString(stream::StateJson(rig.Model())).contains("? ? ?"));

    const QString first = rig.Row(Side::HaveTo, 0).Text().text();
    rig.Click(rig.Row(Side::HaveTo, 0).Reveal());
    QVERIFY(!rig.Model().Hidden({Side::HaveTo, 0}));
    QVERIFY(Heard(rig).startsWith(QStringLiteral("Revealed on stream: ") + first));
    QVERIFY(rig.Row(Side::HaveTo, 0).Reveal().isHidden());
    // V on the focused line reveals it.
    rig.Row(Side::MustNot, 0).Mark().setFocus();
    QTest::keyClick(&rig.Row(Side::MustNot, 0).Mark(), Qt::Key_V);
    QVERIFY(!rig.Model().Hidden({Side::MustNot, 0}));
    QVERIFY(Heard(rig).contains(rig.Row(Side::MustNot, 0).Text().text()));
    rig.Click(rig.Button("revealAllButton"));
    QVERIFY(!rig.Model().Hidden({Side::HaveTo, 1}));
    QVERIFY(rig.Button("revealAllButton").isHidden());
    QCOMPARE(Heard(rig), QString::fromUtf8(stream::AllRevealedNotice));
    // Undo hides again what the last step revealed.
    QTest::keyClick(rig.window.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(rig.Model().Hidden({Side::HaveTo, 1}));
    // Ctrl+Shift+V reveals all wherever the focus is.
    QTest::keyClick(&rig.Row(Side::HaveTo, 0).Mark(), Qt::Key_V,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!rig.Model().Hidden({Side::HaveTo, 1}));
    rig.Click(*hide);
    QCOMPARE(Heard(rig), QString::fromUtf8(stream::HidingOffNotice));
  }

  // Turning the overlay or the text files on or off from the dialog is told, the overlay with its
  // address, the text files with their folder or why they cannot be written.
  void streamChoicesAreTold() {
    QTemporaryDir folder;
    WindowRig rig(7);
    rig.Select(Bank::Game::CrusaderKings2, 5);
    rig.ClickGenerate();
    rig.Click(rig.Button("streamButton"));
    auto* dialog = rig.window->findChild<StreamDialog*>(QStringLiteral("streamDialog"));
    QVERIFY(dialog != nullptr);
    auto& overlay = *dialog->findChild<QCheckBox*>(QStringLiteral("overlayBox"));
    rig.Click(overlay);
    const StreamOutput& stream = rig.window->Stream();
    QVERIFY(stream.Server().Listening());
    QVERIFY(Heard(rig).contains(stream.Server().Address()));
    rig.Click(overlay);
    QVERIFY(!stream.Server().Listening());
    QCOMPARE(Heard(rig), QStringLiteral("The overlay is off."));

    rig.window->Stream().SetTextFiles(false, folder.path());
    // Its short text leaves the middle of the stretched box outside what a click hits.
    auto& files = *dialog->findChild<QCheckBox*>(QStringLiteral("textFilesBox"));
    files.click();
    QVERIFY(stream.Options().textFiles);
    QVERIFY(Heard(rig).contains(QDir::toNativeSeparators(folder.path())));
    files.click();
    QCOMPARE(Heard(rig), QStringLiteral("The text files are no longer written."));
    const QString blocked = QDir(folder.path()).filePath(QStringLiteral("plain-file"));
    testing::Write(blocked, "x");
    rig.window->Stream().SetTextFiles(false, QDir(blocked).filePath(QStringLiteral("inside")));
    files.click();
    QVERIFY(Heard(rig).contains(QStringLiteral("could not be written")));
  }
};

}  // namespace challenges::gui

QTEST_MAIN(challenges::gui::WindowStreamTest)
#include "window_stream_test.moc"
