// The metafile writer: the bytes follow the placeable WMF layout, and what it
// draws comes out where it was put when the program's reader plays it back.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <map>

#include "platform/qt/wmf_reader.h"
#include "wmfwriter.h"

namespace {

using mediagen::WmfWriter;

uint16_t le16(const QByteArray& b, qsizetype at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}
uint32_t le32(const QByteArray& b, qsizetype at) { return le16(b, at) | (uint32_t{le16(b, at + 2)} << 16); }

struct Record {
  uint16_t function;
  std::vector<uint16_t> params;
};

QByteArray saved(const WmfWriter& wmf) {
  QTemporaryDir dir;
  const QString path = dir.filePath("picture.wmf");
  EXPECT_TRUE(wmf.save(path));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

// Walks the records after the two headers; fails the test on a bad size.
std::vector<Record> records(const QByteArray& bytes) {
  std::vector<Record> out;
  qsizetype at = 22 + 18;
  while (at + 6 <= bytes.size()) {
    const uint32_t words = le32(bytes, at);
    EXPECT_GE(words, 3u);
    if (words < 3 || at + 2 * qsizetype{words} > bytes.size()) {
      ADD_FAILURE() << "record overruns the file at " << at;
      break;
    }
    Record r{le16(bytes, at + 4), {}};
    for (uint32_t i = 3; i < words; ++i) r.params.push_back(le16(bytes, at + 2 * i));
    out.push_back(r);
    at += 2 * qsizetype{words};
    if (r.function == 0) break;
  }
  EXPECT_EQ(at, bytes.size()) << "bytes after the end-of-file record";
  return out;
}

QImage played(const QByteArray& bytes) {
  return kd::media::renderWmf(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size()));
}

TEST(WmfWriter, HeadersDescribeTheFile) {
  WmfWriter wmf(465, 300);
  wmf.setPen(Qt::black, 2);
  wmf.setBrush(Qt::red);
  wmf.rectangle(QRect(10, 10, 50, 40));
  wmf.setBrush(Qt::blue);  // replaces the red brush
  wmf.polygon(QPolygon({QPoint(0, 0), QPoint(30, 0), QPoint(15, 20)}));
  wmf.text(QPoint(5, 5), "Hallo", 20, Qt::darkGreen, true);
  const QByteArray b = saved(wmf);

  // Placeable header: key, bounding box, 96 units per inch, XOR checksum.
  ASSERT_GE(b.size(), 40);
  EXPECT_EQ(le32(b, 0), 0x9AC6CDD7u);
  EXPECT_EQ(le16(b, 6), 0);
  EXPECT_EQ(le16(b, 8), 0);
  EXPECT_EQ(le16(b, 10), 465);
  EXPECT_EQ(le16(b, 12), 300);
  EXPECT_EQ(le16(b, 14), 96);
  uint16_t checksum = 0;
  for (int i = 0; i < 10; ++i) checksum ^= le16(b, 2 * i);
  EXPECT_EQ(le16(b, 20), checksum);

  // Metafile header: memory metafile, 9 words, version 3, sizes in words.
  EXPECT_EQ(le16(b, 22), 1);
  EXPECT_EQ(le16(b, 24), 9);
  EXPECT_EQ(le16(b, 26), 0x0300);
  EXPECT_EQ(le32(b, 28) * 2, static_cast<uint32_t>(b.size() - 22));
  const auto recs = records(b);
  ASSERT_FALSE(recs.empty());
  EXPECT_EQ(recs.back().function, 0);
  EXPECT_TRUE(recs.back().params.empty());
  uint32_t largest = 0;
  for (const Record& r : recs) largest = std::max<uint32_t>(largest, 3 + static_cast<uint32_t>(r.params.size()));
  EXPECT_EQ(le32(b, 34), largest);
  // Pen and brush, and for a moment the brush that replaces the red one; the
  // font then takes the freed slot.
  EXPECT_EQ(le16(b, 32), 3);
}

TEST(WmfWriter, ObjectsAreSelectedAndDeletedByTheirSlot) {
  WmfWriter wmf(100, 100);
  wmf.setPen(Qt::black, 1);   // slot 0
  wmf.setBrush(Qt::red);      // slot 1
  wmf.setPen(Qt::green, 3);   // slot 2, then slot 0 freed
  wmf.setBrush(Qt::blue);     // takes slot 0, slot 1 freed
  wmf.setBrush(Qt::blue);     // the same brush again: nothing new
  wmf.ellipse(QRect(0, 0, 10, 10));
  const auto recs = records(saved(wmf));

  // Replay the object table as a reader does and check every reference.
  std::map<int, uint16_t> live;  // slot -> creating function
  int created = 0;
  for (const Record& r : recs) {
    if (r.function == 0x02FA || r.function == 0x02FC || r.function == 0x02FB) {
      int slot = 0;
      while (live.count(slot)) ++slot;
      live[slot] = r.function;
      ++created;
    } else if (r.function == 0x012D) {
      EXPECT_TRUE(live.count(r.params.at(0))) << "select of an empty slot " << r.params.at(0);
    } else if (r.function == 0x01F0) {
      EXPECT_EQ(live.erase(r.params.at(0)), 1u) << "delete of an empty slot " << r.params.at(0);
    }
  }
  EXPECT_EQ(created, 4);
  EXPECT_TRUE(live.empty()) << "objects left alive at the end";
}

TEST(WmfWriter, ShapesKeepGdiParameterOrder) {
  WmfWriter wmf(200, 200);
  wmf.rectangle(QRect(10, 20, 30, 40));
  wmf.roundRect(QRect(1, 2, 3, 4), 5, 6);
  wmf.pie(QRect(0, 0, 100, 50), QPoint(100, 25), QPoint(50, 0));
  wmf.moveTo(QPoint(7, 8));
  wmf.polyPolygon({QPolygon({QPoint(1, 1), QPoint(2, 2), QPoint(3, 1)}), QPolygon({QPoint(-5, 4), QPoint(6, 7), QPoint(8, 9), QPoint(0, 0)})});
  wmf.text(QPoint(11, 12), "caf\u00e9", 14, Qt::black, false);
  std::map<uint16_t, std::vector<uint16_t>> byFunction;
  for (const Record& r : records(saved(wmf))) byFunction[r.function] = r.params;

  // Boxes are bottom, right, top, left with right and bottom exclusive.
  EXPECT_EQ(byFunction[0x041B], (std::vector<uint16_t>{60, 40, 20, 10}));
  EXPECT_EQ(byFunction[0x061C], (std::vector<uint16_t>{12, 10, 6, 4, 2, 1}));
  EXPECT_EQ(byFunction[0x081A], (std::vector<uint16_t>{0, 50, 25, 100, 50, 100, 0, 0}));
  EXPECT_EQ(byFunction[0x0214], (std::vector<uint16_t>{8, 7}));
  // Poly-polygon: count, the points per polygon, then all points; negatives as two's complement.
  EXPECT_EQ(byFunction[0x0538],
            (std::vector<uint16_t>{2, 3, 4, 1, 1, 2, 2, 3, 1, 0xFFFB, 4, 6, 7, 8, 9, 0, 0}));
  // Text: length, Windows-1252 bytes padded to a word, then y and x.
  EXPECT_EQ(byFunction[0x0521], (std::vector<uint16_t>{4, 'c' | ('a' << 8), 'f' | (0xE9 << 8), 12, 11}));
}

TEST(WmfWriter, TheProgramPlaysItBackInPlace) {
  WmfWriter wmf(120, 80);
  wmf.setNullPen();
  wmf.setBrush(QColor(255, 0, 0));
  wmf.rectangle(QRect(10, 10, 40, 30));
  wmf.setBrush(QColor(0, 0, 255));
  wmf.ellipse(QRect(70, 20, 40, 40));
  wmf.setPen(QColor(0, 160, 0), 4);
  wmf.moveTo(QPoint(0, 75));
  wmf.lineTo(QPoint(119, 75));
  const QImage image = played(saved(wmf));
  ASSERT_EQ(image.size(), QSize(120, 80));
  EXPECT_EQ(QColor(image.pixel(30, 25)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(image.pixel(90, 40)), QColor(0, 0, 255));
  EXPECT_EQ(QColor(image.pixel(60, 75)), QColor(0, 160, 0));
  EXPECT_EQ(qAlpha(image.pixel(60, 10)), 0) << "nothing drawn between the shapes";
  EXPECT_EQ(qAlpha(image.pixel(72, 22)), 0) << "the ellipse's corner stays empty";
}

TEST(WmfWriter, SaveFailsWhereNoFileCanBeMade) {
  QTemporaryDir dir;
  WmfWriter wmf(10, 10);
  EXPECT_FALSE(wmf.save(dir.filePath("missing/folder/picture.wmf")));
}

}  // namespace
