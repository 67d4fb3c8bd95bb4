/*
 * Writes the tool's files through QSaveFile, which writes to a temporary file and replaces the
 * target only on commit, so a failed write leaves any old file unchanged. SavePng and SaveText
 * encode, then write. SaveIco first encodes each image as PNG in memory, then builds the ICO
 * header, directory and data, and hands the bytes to SaveBytes. Each failure prints the path on
 * stderr and returns false.
 */
#include "Output.h"

#include <QBuffer>
#include <QByteArray>
#include <QSaveFile>
#include <QtEndian>
#include <cstdio>

namespace draw_theme {

bool SavePng(const QImage& image, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
    std::fprintf(stderr, "draw_theme: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

namespace {

void Append16(QByteArray& bytes, quint16 value) {
  // ICO fields are little-endian; converting first gives the same bytes on any host.
  value = qToLittleEndian(value);
  bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void Append32(QByteArray& bytes, quint32 value) {
  value = qToLittleEndian(value);
  bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

bool SaveBytes(const QByteArray& bytes, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    std::fprintf(stderr, "draw_theme: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

bool SaveIco(const QList<QImage>& images, const QString& path) {
  // The icon directory (6 bytes), one 16-byte entry per image, then the
  // images; an entry's size 0 means 256.
  QList<QByteArray> pngs;
  for (const QImage& image : images) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
      std::fprintf(stderr, "draw_theme: cannot encode an icon image for %s\n", qPrintable(path));
      return false;
    }
    pngs.append(png);
  }
  QByteArray bytes;
  // The header is a reserved 0, then type 1 for an icon, then the image count.
  Append16(bytes, 0);
  Append16(bytes, 1);
  Append16(bytes, static_cast<quint16>(images.size()));
  // Image data starts after the header and the directory; with six images, the first PNG starts at
  // 6 + 96 = 102, and each later offset adds the previous PNG's length.
  quint32 offset = static_cast<quint32>(6 + 16 * images.size());
  for (qsizetype i = 0; i < images.size(); ++i) {
    // Keeping only the low byte stores 256 as 0, which ICO reads as 256.
    bytes.append(static_cast<char>(images[i].width() & 0xff));
    bytes.append(static_cast<char>(images[i].height() & 0xff));
    bytes.append('\0');  // no palette
    bytes.append('\0');
    Append16(bytes, 1);   // colour planes
    Append16(bytes, 32);  // bits per pixel
    Append32(bytes, static_cast<quint32>(pngs[i].size()));
    Append32(bytes, offset);
    offset += static_cast<quint32>(pngs[i].size());
  }
  for (const QByteArray& png : pngs) bytes.append(png);
  return SaveBytes(bytes, path);
}

bool SaveText(const QString& text, const QString& path) {
  QSaveFile file(path);
  const QByteArray bytes = text.toUtf8();
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    std::fprintf(stderr, "draw_theme: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace draw_theme
