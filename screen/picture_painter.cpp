/*
 * Turns the core's layout of a set into pixels and brings the picture to a PNG file or the
 * clipboard. PictureOf has the core gather the content and lay it out, and PaintPicture draws the
 * background, the panels and then the text blocks, taking the layout's numbers as pixels. Saving
 * and copying both go through PictureOf and take its null image as the sign that there is no set.
 * No picture is kept, so each call paints the runs as they are at that moment.
 */
#include "picture_painter.hpp"

#include <QClipboard>
#include <QColor>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <utility>

#include "core_text.hpp"
#include "picture/picture_content.hpp"

namespace challenges::gui {

namespace {

/// The corners of a side's panel.
constexpr qreal PanelRadius = 16;

QColor ColourOf(picture::Colour colour) {
  return {colour.red, colour.green, colour.blue};
}

QRect RectOf(const picture::Box& box) {
  return {box.x, box.y, box.width, box.height};
}

/// The rows of `text` in `width` pixels of `metrics`, every word whole.
QStringList Wrapped(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList rows;
  QString row;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString longer = row.isEmpty() ? word : row + QLatin1Char(' ') + word;
    // A row is filled until the next word would pass the width: in 100 pixels, words of 40, 50 and
    // 30 with spaces of 5 give a row of 95 and then one of 30. The first word of a row is taken
    // unmeasured, so a word wider than the box gets a row to itself.
    if (!row.isEmpty() && metrics.horizontalAdvance(longer) > width) {
      rows.append(row);
      row = word;
    } else {
      row = longer;
    }
  }
  if (!row.isEmpty()) {
    rows.append(row);
  }
  return rows;
}

// True when there are too many rows or one is too wide; from Wrapped, a row too wide is a single
// long word, which a smaller font may still fit.
bool Overflows(const QStringList& rows, const QFontMetrics& metrics, int width, int maxRows) {
  return rows.size() > maxRows || std::any_of(rows.begin(), rows.end(), [&](const QString& row) {
           return metrics.horizontalAdvance(row) > width;
         });
}

/// The block's font as drawn and its rows: its font while the text fits in its rows, smaller down
/// to its least font, and then the last row shortened with "…".
std::pair<QFont, QStringList> Fitted(QFont font, const picture::Block& block) {
  const QString text = FromCore(block.text);
  int size = block.font;
  font.setPixelSize(size);
  QStringList rows = Wrapped(text, QFontMetrics(font), block.box.width);
  // The text is wrapped anew at each size, since smaller letters move the breaks. The loop ends at
  // the least font even if the text still does not fit.
  while (size > block.leastFont &&
         Overflows(rows, QFontMetrics(font), block.box.width, block.maxRows)) {
    font.setPixelSize(--size);
    rows = Wrapped(text, QFontMetrics(font), block.box.width);
  }
  // The rows beyond the limit are joined to the last one allowed, so that the shortening below has
  // the whole rest to cut: of 5 rows with a limit of 3, rows 0 and 1 stay and rows 2 to 4 become
  // one. This needs a limit of at least 1.
  if (rows.size() > block.maxRows) {
    QStringList rest = rows.mid(block.maxRows - 1);
    rows = rows.mid(0, block.maxRows - 1);
    rows.append(rest.join(QLatin1Char(' ')));
  }
  if (!rows.isEmpty()) {
    rows.last() = QFontMetrics(font).elidedText(rows.last(), Qt::ElideRight, block.box.width);
  }
  return {font, rows};
}

// Draws the block's sign, if it has one, at the full font size in its own box, then the fitted
// rows from the top of the text box down.
void PaintBlock(QPainter& painter, const picture::Block& block) {
  // The painter may still hold the font of the block before; size and weight are set anew so that
  // neither carries over.
  QFont font = painter.font();
  font.setPixelSize(block.font);
  font.setBold(block.bold);
  // Taken from the block's own font and not the fitted one, so the rows keep their distance when
  // the text shrinks: a font of 40 gives rows of 50 pixels.
  const int rowHeight = block.font * 5 / 4;
  if (!block.sign.empty()) {
    painter.setFont(font);
    painter.setPen(ColourOf(block.signColour));
    painter.drawText(RectOf(block.signBox), Qt::AlignHCenter | Qt::AlignVCenter,
                     FromCore(block.sign));
  }
  const auto [fitted, rows] = Fitted(font, block);
  painter.setFont(fitted);
  const QFontMetrics metrics(fitted);
  painter.setPen(ColourOf(block.colour));
  const Qt::Alignment across = block.align == picture::Align::Center  ? Qt::AlignHCenter
                               : block.align == picture::Align::Right ? Qt::AlignRight
                                                                      : Qt::AlignLeft;
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const QRect row(block.box.x, block.box.y + (static_cast<int>(i) * rowHeight), block.box.width,
                    rowHeight);
    painter.drawText(row, static_cast<int>(across | Qt::AlignVCenter), rows.at(i));
    if (block.struck) {
      const int width = metrics.horizontalAdvance(rows.at(i));
      // The line covers the text and not the whole row, so its start follows the alignment. In a
      // row at x 100, 200 wide, a text of 60 starts at 239 on the right (the row's last pixel is
      // 299), at 169 in the centre and at 100 on the left. It is 2 pixels thick, and more from a
      // font of 36 up.
      const int left = across == Qt::AlignRight     ? row.right() - width
                       : across == Qt::AlignHCenter ? row.center().x() - (width / 2)
                                                    : row.left();
      painter.fillRect(QRect(left, row.center().y(), width, std::max(2, fitted.pixelSize() / 12)),
                       ColourOf(block.colour));
    }
  }
}

}  // namespace

QImage PaintPicture(const picture::Layout& layout) {
  QImage image(layout.width, layout.height, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so the fill must come before all painting.
  image.fill(ColourOf(layout.background));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (const picture::Box& panel : layout.panels) {
    QPainterPath path;
    path.addRoundedRect(RectOf(panel), PanelRadius, PanelRadius);
    painter.fillPath(path, ColourOf(layout.panel));
  }
  for (const picture::Block& block : layout.blocks) {
    PaintBlock(painter, block);
  }
  // Ended by hand so that the painter no longer works on the image when it is returned.
  painter.end();
  return image;
}

QImage PictureOf(const runs::Runs& runs, picture::Shape shape) {
  if (runs.Current() == nullptr) {
    return {};
  }
  return PaintPicture(picture::LayOut(picture::ContentOf(runs), shape));
}

bool SavePicture(const runs::Runs& runs, picture::Shape shape, const QString& path) {
  const QImage image = PictureOf(runs, shape);
  if (image.isNull()) {
    return false;
  }
  QSaveFile file(path);
  // QSaveFile puts the file in place only at commit, so a failure in opening or encoding leaves an
  // earlier picture at `path` as it was.
  return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}

void AskToSavePicture(QWidget* parent, const runs::Runs& runs,
                      const std::function<void(const QString&)>& said) {
  if (runs.Current() == nullptr) {
    return;
  }
  const QString square = QStringLiteral("Square picture, 1080 × 1080 (*.png)");
  const QString wide = QStringLiteral("16:9 picture, 1920 × 1080 (*.png)");
  const picture::PictureContent content = picture::ContentOf(runs);
  auto* dialog = new QFileDialog(
      parent, QStringLiteral("Save as image"),
      QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QLatin1Char('/') +
          FromCore(picture::FileName(content, picture::Shape::Square)),
      square + QStringLiteral(";;") + wide);
  dialog->setObjectName(QStringLiteral("pictureDialog"));
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setDefaultSuffix(QStringLiteral("png"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The size follows the file type chosen; the set is the one shown when the file is chosen.
  QObject::connect(
      dialog, &QFileDialog::fileSelected, dialog, [dialog, &runs, said, wide](const QString& path) {
        const picture::Shape shape =
            dialog->selectedNameFilter() == wide ? picture::Shape::Wide : picture::Shape::Square;
        said(SavePicture(runs, shape, path)
                 ? QStringLiteral("Saved the picture as %1.").arg(QDir::toNativeSeparators(path))
                 : QStringLiteral("The picture could not be written to %1.")
                       .arg(QDir::toNativeSeparators(path)));
      });
  dialog->open();
}

bool CopyPicture(const runs::Runs& runs) {
  const QImage image = PictureOf(runs, picture::Shape::Square);
  if (image.isNull()) {
    return false;
  }
  QGuiApplication::clipboard()->setImage(image);
  return true;
}

}  // namespace challenges::gui
