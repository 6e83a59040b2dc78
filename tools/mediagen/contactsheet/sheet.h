#pragma once
// Laying out the contact sheet: cards of fixed size flow left to right in
// rows under a heading per folder; rows are stacked onto pages of a fixed
// width and a limited height. A row never splits across two pages.
#include <functional>
#include <vector>

#include <QImage>
#include <QSize>
#include <QString>

class QPainter;

namespace contactsheet {

struct Card {
  QSize size;
  std::function<void(QPainter&, int x, int y)> paint;
  bool fullWidth = false;  // takes a row to itself
};

struct Section {
  QString heading;
  QString subheading;
  std::vector<Card> cards;
};

struct PageStyle {
  int width = 2400;
  int maxHeight = 3200;
  int margin = 40;
  int gap = 24;           // between cards and between rows
  int headingHeight = 70;
};

// Where each card goes: page index and top-left corner.
struct Placement {
  int page = 0;
  int x = 0;
  int y = 0;
};

struct SectionStart {
  int page = 0;
  int y = 0;
  bool continued = false;
};

struct Layout {
  std::vector<std::vector<Placement>> cards;   // per section, per card
  std::vector<std::vector<SectionStart>> headings;  // per section
  std::vector<int> pageHeights;
};

// Pure placement, no painting. `titleHeight` is kept free at the top of the
// first page.
Layout layOut(const std::vector<QSize>& sizesPerCard, const std::vector<int>& cardsPerSection,
              const std::vector<bool>& fullWidth, const PageStyle& style, int titleHeight);

// Lays out and paints every page.
std::vector<QImage> render(const std::vector<Section>& sections, const QString& title,
                           const QStringList& titleLines, const PageStyle& style);

}  // namespace contactsheet
