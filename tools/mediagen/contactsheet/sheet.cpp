/*
 * Places cards on pages first and paints them afterwards, in two separate passes. render flattens
 * the sections into parallel lists of sizes and flags, and layOut turns those into page numbers
 * and coordinates without touching an image. The result is indexed by section and card just as the
 * input is, which is how the painting loops find the position of each card. One painter per page
 * stays open throughout, because a section may run on over several pages.
 */
#include "sheet.h"

#include <algorithm>
#include <memory>

#include <QFont>
#include <QPainter>

namespace contactsheet {
namespace {

const QColor kBackground(0xF6, 0xF3, 0xEC);
const QColor kHeading(0x2B, 0x4A, 0x6F);
const QColor kRule(0xC9, 0xC2, 0xB2);

// A run of neighbouring cards on one line, as high as its tallest card.
struct Row {
  std::size_t first = 0;  // index into the section's cards
  std::size_t count = 0;
  int height = 0;
};

}  // namespace

// `sizes` and `fullWidth` hold one entry per card, section after section, and `cardsPerSection`
// tells how many belong to each. The counts must add up to the length of both lists, as the
// indexing is not checked.
Layout layOut(const std::vector<QSize>& sizes, const std::vector<int>& cardsPerSection,
              const std::vector<bool>& fullWidth, const PageStyle& style, int titleHeight) {
  Layout layout;
  const int right = style.width - style.margin;
  int page = 0;
  int y = style.margin + titleHeight;
  int pageTop = y;  // nothing placed on this page yet while y == pageTop
  layout.pageHeights.push_back(0);
  auto newPage = [&] {
    // y already lies one gap below the last row, so that gap is taken off before the bottom margin
    // is added. The height must be stored before `page` moves on.
    layout.pageHeights[std::size_t(page)] = y - style.gap + style.margin;
    ++page;
    layout.pageHeights.push_back(0);
    y = pageTop = style.margin;
  };

  std::size_t base = 0;
  for (int count : cardsPerSection) {
    const std::size_t n = std::size_t(count);
    // Cut the section into rows.
    std::vector<Row> rows;
    for (std::size_t i = 0; i < n;) {
      Row row{i, 0, 0};
      int x = style.margin;
      while (i < n) {
        const QSize s = sizes[base + i];
        const bool alone = fullWidth[base + i];
        // The first card of a row is accepted whatever its width, so the loop always advances.
        // With a width of 400, margin 10 and gap 10, a second card of 200 would run from 220 to
        // 420, past 390, and starts a new row.
        if (row.count > 0 && (alone || x + s.width() > right)) break;
        row.height = std::max(row.height, s.height());
        x += s.width() + style.gap;
        ++row.count;
        ++i;
        // Together with the test above this closes the row on both sides of a full-width card.
        if (alone) break;
      }
      rows.push_back(row);
    }

    std::vector<Placement> placed(n);
    std::vector<SectionStart> starts;
    // The heading stays with the section's first row.
    const int firstRow = rows.empty() ? 0 : rows.front().height;
    // On a page that is still empty a break would gain no room and leave a blank page, hence y >
    // pageTop.
    if (y > pageTop && y + style.headingHeight + firstRow > style.maxHeight - style.margin)
      newPage();
    starts.push_back({page, y, false});
    y += style.headingHeight;
    for (const Row& row : rows) {
      // A row directly under the heading at the top of a page stays there even if it is too high;
      // that page then grows beyond maxHeight. Moving it would only leave a heading with nothing
      // under it.
      if (y + row.height > style.maxHeight - style.margin && y > pageTop + style.headingHeight) {
        newPage();
        starts.push_back({page, y, true});
        y += style.headingHeight;
      }
      int x = style.margin;
      for (std::size_t k = 0; k < row.count; ++k) {
        placed[row.first + k] = {page, x, y};
        x += sizes[base + row.first + k].width() + style.gap;
      }
      y += row.height + style.gap;
    }
    y += style.gap;  // a little air before the next folder
    // A section without cards adds an entry to both lists too, so their indices keep matching the
    // sections.
    layout.cards.push_back(std::move(placed));
    layout.headings.push_back(std::move(starts));
    base += n;
  }
  layout.pageHeights[std::size_t(page)] = y - style.gap + style.margin;
  return layout;
}

std::vector<QImage> render(const std::vector<Section>& sections, const QString& title,
                           const QStringList& titleLines, const PageStyle& style) {
  std::vector<QSize> sizes;
  std::vector<int> counts;
  std::vector<bool> full;
  for (const Section& section : sections) {
    counts.push_back(int(section.cards.size()));
    for (const Card& card : section.cards) {
      // A full-width card's own width is ignored: with the default style it counts as 2400 - 2 *
      // 40 = 2320.
      sizes.push_back(card.fullWidth ? QSize(style.width - 2 * style.margin, card.size.height())
                                     : card.size);
      full.push_back(card.fullWidth);
    }
  }
  // Four lines give 60 + 104 + 20 = 184. The 26 must equal the line step used when drawing the
  // title below, or the text runs into the first heading.
  const int titleHeight = 60 + 26 * int(titleLines.size()) + 20;
  const Layout layout = layOut(sizes, counts, full, style, titleHeight);

  std::vector<QImage> pages;
  for (int h : layout.pageHeights) {
    QImage page(style.width, std::max(h, 200), QImage::Format_RGB32);
    page.fill(kBackground);
    pages.push_back(std::move(page));
  }
  // Painters keep a pointer to their image, so `pages` must be complete by now: growing it later
  // could move the images.
  std::vector<std::unique_ptr<QPainter>> painters;
  for (QImage& page : pages) {
    painters.push_back(std::make_unique<QPainter>(&page));
    painters.back()->setRenderHint(QPainter::Antialiasing);
    painters.back()->setRenderHint(QPainter::TextAntialiasing);
    painters.back()->setRenderHint(QPainter::SmoothPixmapTransform);
  }

  {
    QPainter& p = *painters.front();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(40);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kHeading);
    p.drawText(style.margin, style.margin + 40, title);
    font.setPixelSize(18);
    font.setBold(false);
    p.setFont(font);
    p.setPen(Qt::black);
    int y = style.margin + 80;
    for (const QString& line : titleLines) {
      p.drawText(style.margin, y, line);
      y += 26;
    }
  }

  for (std::size_t s = 0; s < sections.size(); ++s) {
    const Section& section = sections[s];
    for (const SectionStart& start : layout.headings[s]) {
      QPainter& p = *painters[std::size_t(start.page)];
      p.setPen(QPen(kRule, 2));
      p.drawLine(style.margin, start.y + 4, style.width - style.margin, start.y + 4);
      QFont font(QStringLiteral("DejaVu Sans"));
      font.setPixelSize(32);
      font.setBold(true);
      p.setFont(font);
      p.setPen(kHeading);
      const QString text = start.continued ? section.heading + QStringLiteral(" (continued)")
                                           : section.heading;
      p.drawText(style.margin, start.y + 42, text);
      // Measured while the large bold font is still set, since the subheading starts where the
      // heading text ends.
      const int textWidth = p.fontMetrics().horizontalAdvance(text);
      font.setPixelSize(18);
      font.setBold(false);
      p.setFont(font);
      p.setPen(Qt::darkGray);
      p.drawText(style.margin + textWidth + 24, start.y + 42, section.subheading);
    }
    for (std::size_t c = 0; c < section.cards.size(); ++c) {
      const Placement& at = layout.cards[s][c];
      QPainter& p = *painters[std::size_t(at.page)];
      // A card's paint function may change pen, font or transform; restoring keeps that from
      // reaching the next card on the same page.
      p.save();
      section.cards[c].paint(p, at.x, at.y);
      p.restore();
    }
  }

  for (std::size_t i = 0; i < pages.size(); ++i) {
    QPainter& p = *painters[i];
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    p.setFont(font);
    p.setPen(Qt::darkGray);
    // Falls inside the bottom margin that layOut leaves below the last row.
    p.drawText(QRect(0, pages[i].height() - 30, style.width - style.margin, 24),
               Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("page %1 of %2").arg(i + 1).arg(pages.size()));
  }
  // Ends all drawing before the images go to the caller.
  painters.clear();
  return pages;
}

}  // namespace contactsheet
