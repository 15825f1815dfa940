// The picture of the set as the window paints it: both sizes written as PNG, every block of the
// core's layout drawn, the marks among them, and the two commands following the set.
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "catalogue/bank.hpp"
#include "picture/picture_content.hpp"
#include "picture/picture_layout.hpp"
#include "picture_painter.hpp"
#include "window_rig.hpp"

using challenges::Bank;
using challenges::Side;
using challenges::gui::CopyPicture;
using challenges::gui::SavePicture;
using challenges::testing::WindowRig;
namespace picture = challenges::picture;

namespace {

/// How many pixels of `box` in `image` are neither the ground nor a panel: what was drawn there.
int Inked(const QImage& image, const picture::Box& box, const picture::Layout& layout) {
  // qRgb gives a colour with alpha 0xff, so both values compare equal only to pixels brought to
  // the same alpha.
  const QRgb ground = qRgb(layout.background.red, layout.background.green, layout.background.blue);
  const QRgb panel = qRgb(layout.panel.red, layout.panel.green, layout.panel.blue);
  int count = 0;
  // Both ranges are half-open: a box at x 5 with width 10 covers columns 5 to 14. The box must lie
  // inside the image, since QImage::pixel has no valid colour for a point outside it.
  for (int y = box.y; y < box.y + box.height; ++y) {
    for (int x = box.x; x < box.x + box.width; ++x) {
      // Forces the alpha to opaque, so that a pixel differs from the ground or the panel by colour
      // alone.
      const QRgb pixel = image.pixel(x, y) | 0xff000000U;
      count += pixel != ground && pixel != panel ? 1 : 0;
    }
  }
  return count;
}

}  // namespace

// Qt Test runs these slots in order of declaration, and a slot ending in _data only fills the
// table for the test it is named after.
class WindowPictureTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void savesEachSizeWithEveryBlockDrawn_data();
  void savesEachSizeWithEveryBlockDrawn();
  void commandsFollowTheSetAndCopyPutsThePictureOnTheClipboard();
  void saveAsImageWritesTheSizeOfTheChosenType_data();
  void saveAsImageWritesTheSizeOfTheChosenType();
};

// The shape travels as an int and is cast back in the test, so the enum needs no metatype of its
// own.
void WindowPictureTest::savesEachSizeWithEveryBlockDrawn_data() {
  QTest::addColumn<int>("shape");
  QTest::addColumn<QSize>("size");
  QTest::newRow("square") << static_cast<int>(picture::Shape::Square) << QSize(1080, 1080);
  QTest::newRow("wide") << static_cast<int>(picture::Shape::Wide) << QSize(1920, 1080);
}

void WindowPictureTest::savesEachSizeWithEveryBlockDrawn() {
  QFETCH(int, shape);
  QFETCH(QSize, size);
  const auto chosen = static_cast<picture::Shape>(shape);
  WindowRig rig(20261223);
  rig.Select(Bank::Game::CrusaderKings2, 7);
  rig.ClickGenerate();
  // One mark on each side gives the picture the two signs counted at the end.
  rig.Click(rig.Row(Side::HaveTo, 0).Mark());
  rig.Click(rig.Row(Side::MustNot, 0).Mark());

  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("set.png"));
  QVERIFY(SavePicture(rig.Model(), chosen, path));
  // A file that is missing or not a PNG loads as a null image, whose size fails the next check
  // before any pixel is read.
  const QImage image(path, "PNG");
  QCOMPARE(image.size(), size);

  // Lays out the same model again to learn where each block should be; the boxes are then looked
  // up in the saved pixels.
  const picture::Layout layout = picture::LayOut(picture::ContentOf(rig.Model()), chosen);
  int signs = 0;
  for (const picture::Block& block : layout.blocks) {
    QVERIFY2(Inked(image, block.box, layout) > 20, block.text.c_str());
    if (!block.sign.empty()) {
      ++signs;
      QVERIFY2(Inked(image, block.signBox, layout) > 10, block.text.c_str());
    }
  }
  // Without this count the loop would also pass if no block carried a sign.
  QCOMPARE(signs, 2);
}

void WindowPictureTest::commandsFollowTheSetAndCopyPutsThePictureOnTheClipboard() {
  WindowRig rig(7);
  QPushButton& save = rig.Button("saveImageButton");
  QPushButton& copy = rig.Button("copyImageButton");
  // Before the first Generate there is no set: the buttons are off, and the functions behind them
  // report failure when called directly.
  QVERIFY(!save.isEnabled());
  QVERIFY(!copy.isEnabled());
  QVERIFY(!CopyPicture(rig.Model()));
  QVERIFY(!SavePicture(rig.Model(), picture::Shape::Square, QStringLiteral("unused.png")));

  rig.Select(Bank::Game::TheSims3, 3);
  rig.ClickGenerate();
  QVERIFY(save.isEnabled());
  QVERIFY(copy.isEnabled());
  // Emptied first, so that a picture left from earlier cannot satisfy the size check.
  QGuiApplication::clipboard()->clear();
  rig.Click(copy);
  QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(1080, 1080));
  QCOMPARE(rig.Status().text(), QStringLiteral("Copied the picture of the set."));
}

void WindowPictureTest::saveAsImageWritesTheSizeOfTheChosenType_data() {
  // An index into the dialog's name filters, so the rows depend on the order of the filters.
  QTest::addColumn<int>("type");
  QTest::addColumn<QSize>("size");
  QTest::newRow("square") << 0 << QSize(1080, 1080);
  QTest::newRow("16:9") << 1 << QSize(1920, 1080);
}

// "Save as image…" asks for a file; its type decides the size, and the status says where it went.
void WindowPictureTest::saveAsImageWritesTheSizeOfTheChosenType() {
  QFETCH(int, type);
  QFETCH(QSize, size);
  WindowRig rig(11);
  rig.Select(Bank::Game::TheSims3, 5);
  rig.ClickGenerate();
  rig.Click(rig.Button("saveImageButton"));
  QFileDialog* dialog = nullptr;
  // Handles events until the dialog is up, and fails if the wait runs out, so the pointer is not
  // null below.
  QVERIFY(QTest::qWaitFor([&] {
    dialog = rig.window->findChild<QFileDialog*>(QStringLiteral("pictureDialog"));
    return dialog != nullptr && dialog->isVisible();
  }));
  QVERIFY(dialog->selectedFiles().value(0).endsWith(QStringLiteral("-square.png")));
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("picture.png"));
  // The file name says nothing of a shape, so the size can come only from the filter chosen here.
  dialog->selectNameFilter(dialog->nameFilters().at(type));
  dialog->selectFile(path);
  // QFileDialog::accept is protected, so it is called by name through the meta-object.
  QMetaObject::invokeMethod(dialog, "accept");
  QCOMPARE(QImage(path, "PNG").size(), size);
  QVERIFY(rig.Status().text().startsWith(QStringLiteral("Saved the picture as ")));
}

QTEST_MAIN(WindowPictureTest)
#include "window_picture_test.moc"
