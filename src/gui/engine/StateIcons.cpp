/*
 * Draws the status images with QPainter instead of loading them: every state but Warnings is a
 * coloured disc with a white mark (a cross for Errors, a tick for Success, three dots for Writing,
 * a dash for NoData), and Warnings is a yellow triangle with an exclamation mark. StateIcon
 * bundles a 16- and a 32-pixel image into one icon.
 */
#include "engine/StateIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace girn::gui {

QPixmap StateImage(FileState state, int size) {
  QPixmap pixmap(size, size);
  // A new QPixmap's contents are undefined, so it is cleared first; a state matching no case comes
  // back fully transparent.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  const QRectF disc(1, 1, s - 2, s - 2);
  // Every coordinate and pen width is a fraction of the size, so each size draws the same picture:
  // at 16 the cross runs from (5.12, 5.12) to (10.88, 10.88) with a 2-pixel pen.
  QPen mark(Qt::white, s / 8.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  switch (state) {
  case FileState::Errors:
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawEllipse(disc);
    p.setPen(mark);
    p.drawLine(QPointF(s * 0.32, s * 0.32), QPointF(s * 0.68, s * 0.68));
    p.drawLine(QPointF(s * 0.68, s * 0.32), QPointF(s * 0.32, s * 0.68));
    break;
  case FileState::Success:
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 150, 60));
    p.drawEllipse(disc);
    p.setPen(mark);
    p.drawPolyline(
        QPolygonF({QPointF(s * 0.28, s * 0.52), QPointF(s * 0.44, s * 0.68), QPointF(s * 0.72, s * 0.34)}));
    break;
  case FileState::Writing:
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 100, 200));
    p.drawEllipse(disc);
    p.setBrush(Qt::white);
    for (int i = 0; i < 3; ++i)
      p.drawEllipse(QPointF(s * (0.3 + 0.2 * i), s * 0.5), s / 14.0, s / 14.0);
    break;
  case FileState::NoData:
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(140, 140, 140));
    p.drawEllipse(disc);
    p.setPen(mark);
    p.drawLine(QPointF(s * 0.3, s * 0.5), QPointF(s * 0.7, s * 0.5));
    break;
  case FileState::Warnings: {
    QPainterPath triangle;
    triangle.moveTo(s * 0.5, 1);
    triangle.lineTo(s - 1, s - 1.5);
    triangle.lineTo(1, s - 1.5);
    triangle.closeSubpath();
    p.setPen(QPen(QColor(150, 110, 0), 1));
    p.setBrush(QColor(250, 200, 30));
    p.drawPath(triangle);
    p.setPen(QPen(Qt::black, s / 9.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.5, s * 0.38), QPointF(s * 0.5, s * 0.66));
    p.drawPoint(QPointF(s * 0.5, s * 0.8));
    break;
  }
  }
  return pixmap;
}

QIcon StateIcon(FileState state) {
  QIcon icon;
  icon.addPixmap(StateImage(state, 16));
  icon.addPixmap(StateImage(state, 32));
  return icon;
}

} // namespace girn::gui
