/*
 * Chooses how button labels are written, then writes them. The constructor tries four preferred
 * families and then every installed one. It keeps the first family that is installed and whose
 * bold 16-pixel font resolves back to that same family. If none qualifies, or strokes are forced,
 * family_ stays empty. Centred then draws in that font or falls back to StrokeFont glyphs, and
 * Description reports which was chosen.
 */
#include "Labels.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>
#include <vector>

#include "StrokeFont.h"

namespace draw_theme {

LabelWriter::LabelWriter(bool forceStrokes) {
  if (forceStrokes) return;
  QStringList candidates = {"DejaVu Sans", "Liberation Sans", "FreeSans", "Noto Sans"};
  candidates += QFontDatabase::families();
  for (const QString& family : candidates) {
    // family_ is set before the test because HasLetters builds its font from family_.
    family_ = family;
    if (QFontDatabase::families().contains(family) && HasLetters()) return;
  }
  family_.clear();
}

QString LabelWriter::Description() const {
  return family_.isEmpty() ? QStringLiteral("stroke letters (no font found)")
                           : QStringLiteral("font \"%1\"").arg(family_);
}

QFont LabelWriter::Font(qreal pixelSize, bool bold) const {
  QFont font(family_);
  font.setPixelSize(qRound(pixelSize));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

void LabelWriter::Centred(QPainter& p, const QRectF& box, const QString& text, const QColor& color,
                          qreal capHeight) const {
  if (HasFont()) {
    // Works out the pixel size from the wanted cap height; 14-pixel capitals ask for a 19-pixel
    // font (14 / 0.73 ≈ 19.2, rounded).
    QFont font = Font(capHeight / 0.73, true);  // DejaVu's capitals are 0.73 em high
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(text);
    const QPointF baseline(box.center().x() - width / 2,
                           box.center().y() + metrics.capHeight() / 2);
    p.setFont(font);
    p.setPen(color);
    p.drawText(baseline, text);
    return;
  }
  // Glyphs are scaled by capHeight / 10, and 2.1 units of spacing go between letters but not after
  // the last; the 1.7 pen width scales along with them.
  const qreal scale = capHeight / 10;
  const qreal spacing = 2.1;
  std::vector<Glyph> glyphs;
  qreal width = 0;
  for (const QChar c : text) {
    glyphs.push_back(StrokeLetter(c));
    width += glyphs.back().advance;
  }
  width += spacing * (glyphs.size() - 1);
  p.save();
  p.translate(box.center().x() - width * scale / 2, box.center().y() - capHeight / 2);
  p.scale(scale, scale);
  p.setPen(QPen(color, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  for (const Glyph& glyph : glyphs) {
    p.drawPath(glyph.path);
    p.translate(glyph.advance + spacing, 0);
  }
  p.restore();
}

bool LabelWriter::HasLetters() const { return QFontInfo(Font(16, true)).family() == family_; }

}  // namespace draw_theme
