// contact_sheet: every picture, animation and clip of the media kit on a few
// large PNG pages, for looking the kit over in one go.
//
//   contact_sheet [--assets DIR] [--page-height PX] [OUTPUT.png]
//
// Pages are written as OUTPUT-1.png, OUTPUT-2.png, ... (default
// contact-sheet-N.png in the current directory). Files that do not decode
// are shown as red cards and listed on standard error.
#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>

#include "cards.h"
#include "decode.h"
#include "sheet.h"

#ifndef CONTACT_SHEET_ASSETS
// Used when the build passes no folder of its own. The path is relative, so it is looked up from
// the current directory and a run from elsewhere needs --assets.
#define CONTACT_SHEET_ASSETS "assets"
#endif

using namespace contactsheet;

namespace {

// Gives bare names without the folder, sorted regardless of case; the cards appear in this order.
// A folder that does not exist gives an empty list, so it shows up as a section with 0 files and
// not as an error.
QStringList filesOf(const QString& folder) {
  return QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// Only what follows the last dot counts: "a.b.GIF" gives "gif", and a name without a dot gives an
// empty string.
QString kindOfName(const QString& name) {
  return QFileInfo(name).suffix().toLower();
}

// Same picture format as the file name promises?
bool suffixMatches(const QString& suffix, const QString& format) {
  // Both arguments must be lower case already. The pairs below work one way only: a .cur holding
  // "ico" passes, an .ico reported as "cur" does not.
  if (suffix == format) return true;
  if (suffix == QLatin1String("jpg") && format == QLatin1String("jpeg")) return true;
  if (suffix == QLatin1String("cur") && format == QLatin1String("ico")) return true;
  return false;
}

// Collects one line per finding, in the order found. The lines are used twice: in the title block
// of the first page and on standard error at the end.
struct Problems {
  QStringList lines;
  void add(const QString& folder, const QString& name, const QString& what) {
    lines << QStringLiteral("%1/%2: %3").arg(folder, name, what);
  }
};

// Makes one card per decoded image, so an icon file with four sizes gives four cards under the
// same name. `folder` serves both as part of the path and as the heading.
Section stillSection(const QString& root, const QString& folder, const QStringList& names,
                     Problems& problems) {
  Section section;
  section.heading = QStringLiteral("assets/") + folder;
  int pictures = 0;
  for (const QString& name : names) {
    const QString path = root + QLatin1Char('/') + folder + QLatin1Char('/') + name;
    StillFile file = loadStill(path);
    const QString suffix = kindOfName(name);
    if (!file.error.isEmpty()) problems.add(folder, name, file.error);
    for (std::size_t i = 0; i < file.images.size(); ++i) {
      Still& still = file.images[i];
      QStringList warnings;
      if (!suffixMatches(suffix, still.format))
        warnings << QStringLiteral("content is %1, name says .%2").arg(still.format, suffix);
      // A null image counts as blank too, so without the null check a failed decode would also be
      // called one colour.
      if (!still.image.isNull() && isBlank(still.image)) warnings << QStringLiteral("one colour only");
      // Only the first image's warnings reach the problem list; a misnamed icon with five sizes
      // gives one line there, not five. Later images pass their warnings to their own card alone.
      if (i == 0 && !warnings.isEmpty()) problems.add(folder, name, warnings.join("; "));
      // The file's error goes to the last card only: with three images, the one at i == 2 gets it
      // and the others get an empty string.
      section.cards.push_back(stillCard(name, still, warnings,
                                        i + 1 == file.images.size() ? file.error : QString()));
    }
    // A file without a single image still gets a card, otherwise it would be absent from the
    // sheet.
    if (file.images.empty()) section.cards.push_back(failedCard(name, file.error));
    // Counts files, not cards, so the subheading can be lower than the number of cards below it.
    ++pictures;
  }
  section.subheading = QStringLiteral("%1 files").arg(pictures);
  return section;
}

}  // namespace

int main(int argc, char** argv) {
  // Has to happen before the application object exists, because Qt picks its platform plugin while
  // constructing it. "offscreen" lets the tool run without a display; a value set by the user is
  // kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  QString assets = QStringLiteral(CONTACT_SHEET_ASSETS);
  QString output = QStringLiteral("contact-sheet.png");
  PageStyle style;
  const QStringList args = app.arguments();
  // An option that comes last without its value fails the i + 1 test and ends in the usage branch.
  // When several plain arguments are given, the last one becomes the output name.
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--assets") && i + 1 < args.size()) {
      assets = args[++i];
    } else if (args[i] == QLatin1String("--page-height") && i + 1 < args.size()) {
      // toInt gives 0 for text that is not a number, so both "abc" and "500" end up as 800.
      style.maxHeight = std::max(800, args[++i].toInt());
    } else if (args[i].startsWith(QLatin1Char('-'))) {
      std::fprintf(stderr, "usage: contact_sheet [--assets DIR] [--page-height PX] [OUTPUT.png]\n");
      return 2;
    } else {
      output = args[i];
    }
  }
  if (!QFileInfo(assets).isDir()) {
    std::fprintf(stderr, "contact_sheet: no media folder at %s\n", qPrintable(assets));
    return 1;
  }

  Problems problems;
  std::vector<Section> sections;
  QStringList titleLines;
  titleLines << QStringLiteral("Media folder: %1").arg(QDir(assets).absolutePath());

  // Pictures beside the program.
  const QStringList beeld = filesOf(assets + QStringLiteral("/Beeld"));
  sections.push_back(stillSection(assets, QStringLiteral("Beeld"), beeld, problems));

  // Pictures stored inside the program; the resource list should name
  // exactly the files of the folder.
  QStringList embedded = filesOf(assets + QStringLiteral("/embedded"));
  // The list is no picture: left in, it would be loaded as one and also be reported as not listed
  // in itself.
  embedded.removeAll(QStringLiteral("embedded.qrc"));
  {
    QFile qrc(assets + QStringLiteral("/embedded/embedded.qrc"));
    QStringList listed;
    if (qrc.open(QIODevice::ReadOnly)) {
      const QString text = QString::fromUtf8(qrc.readAll());
      static const QRegularExpression fileEntry(QStringLiteral("<file[^>]*>([^<]+)</file>"));
      for (auto m = fileEntry.globalMatch(text); m.hasNext();) listed << m.next().captured(1).trimmed();
    } else {
      problems.add(QStringLiteral("embedded"), QStringLiteral("embedded.qrc"), QStringLiteral("missing"));
    }
    // Compared in both directions and with case: "A.png" and "a.png" are different names. When the
    // list could not be opened, `listed` is empty and each picture in the folder is reported as
    // well.
    for (const QString& name : listed)
      if (!embedded.contains(name))
        problems.add(QStringLiteral("embedded"), name, QStringLiteral("listed in embedded.qrc but missing"));
    for (const QString& name : embedded)
      if (!listed.contains(name))
        problems.add(QStringLiteral("embedded"), name, QStringLiteral("not listed in embedded.qrc"));
    titleLines << QStringLiteral("embedded.qrc lists %1 files").arg(listed.size());
  }
  sections.push_back(stillSection(assets, QStringLiteral("embedded"), embedded, problems));

  // Animations, clips and the film.
  const QStringList beeld2 = filesOf(assets + QStringLiteral("/Beeld2"));
  Section anims, clips;
  anims.heading = QStringLiteral("assets/Beeld2: animations");
  clips.heading = QStringLiteral("assets/Beeld2: clips and film");
  for (const QString& name : beeld2) {
    const QString path = assets + QStringLiteral("/Beeld2/") + name;
    const QString suffix = kindOfName(name);
    if (suffix == QLatin1String("gif")) {
      Animation animation = loadAnimation(path);
      if (!animation.error.isEmpty()) problems.add(QStringLiteral("Beeld2"), name, animation.error);
      if (animation.frames.size() == 1)
        problems.add(QStringLiteral("Beeld2"), name, QStringLiteral("only one frame"));
      int empty = 0;
      for (const GifFrame& frame : animation.frames) empty += isBlank(frame.image) ? 1 : 0;
      if (empty > 0)
        problems.add(QStringLiteral("Beeld2"), name, QStringLiteral("%1 empty frame(s)").arg(empty));
      anims.cards.push_back(animationCard(name, animation));
    } else if (suffix == QLatin1String("avi") || suffix == QLatin1String("wmv")) {
      ClipFrames clip = loadClip(path);
      if (!clip.error.isEmpty()) problems.add(QStringLiteral("Beeld2"), name, clip.error);
      if (!clip.first.isNull() && isBlank(clip.first))
        problems.add(QStringLiteral("Beeld2"), name, QStringLiteral("first frame is one colour only"));
      if (!clip.middle.isNull() && isBlank(clip.middle))
        problems.add(QStringLiteral("Beeld2"), name, QStringLiteral("middle frame is one colour only"));
      clips.cards.push_back(clipCard(name, clip));
    } else {
      problems.add(QStringLiteral("Beeld2"), name, QStringLiteral("neither animation nor clip"));
      anims.cards.push_back(failedCard(name, QStringLiteral("not a GIF, AVI or WMV")));
    }
  }
  anims.subheading = QStringLiteral("%1 GIFs: first frame, then every frame with its delay")
                         .arg(anims.cards.size());
  clips.subheading = QStringLiteral("%1 files: first frame and the frame nearest the middle")
                         .arg(clips.cards.size());
  // The subheadings above count the cards, so they must be filled in before the sections are moved
  // away.
  sections.push_back(std::move(anims));
  sections.push_back(std::move(clips));

  titleLines << QStringLiteral("Beeld: %1 files   embedded: %2 pictures   Beeld2: %3 files")
                    .arg(beeld.size())
                    .arg(embedded.size())
                    .arg(beeld2.size());
  // All checks must be done by now: render reserves the title block by the number of lines, and a
  // problem added later would not be on the page.
  if (problems.lines.isEmpty())
    titleLines << QStringLiteral("Every file decoded.");
  else
    for (const QString& line : problems.lines) titleLines << QStringLiteral("CHECK  ") + line;

  const std::vector<QImage> pages =
      render(sections, QStringLiteral("Klaverdak media kit: contact sheet"), titleLines, style);

  QString base = output;
  // "out/kit.PNG" becomes "out/kit" and the first page "out/kit-1.png"; a name without the
  // extension is used whole.
  if (base.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) base.chop(4);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const QString path = QStringLiteral("%1-%2.png").arg(base).arg(i + 1);
    // The first page that cannot be written ends the run: pages already saved stay, and neither
    // the clean-up nor the check lines below are reached.
    if (!pages[i].save(path, "PNG")) {
      std::fprintf(stderr, "contact_sheet: cannot write %s\n", qPrintable(path));
      return 1;
    }
    std::printf("%s (%dx%d)\n", qPrintable(path), pages[i].width(), pages[i].height());
  }
  // Pages left over from an earlier, longer sheet would be mistaken for
  // part of this one.
  for (std::size_t i = pages.size() + 1;; ++i) {
    const QString stale = QStringLiteral("%1-%2.png").arg(base).arg(i);
    if (!QFile::exists(stale) || !QFile::remove(stale)) break;
  }
  // Problems do not change the exit status: it is 0 once the pages are written, 1 for a missing
  // folder or a failed write, and 2 for wrong arguments.
  for (const QString& line : problems.lines) std::fprintf(stderr, "check: %s\n", qPrintable(line));
  return 0;
}
