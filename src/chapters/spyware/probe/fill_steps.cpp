/*
 * Turns the answers of a FactSource into the Dutch texts of the facts page, keyed by label name.
 * readFactsPage runs the fill steps, which each fill their own part of one FactsPage, and then
 * lets rewordForWhatTheSourceSees overwrite the rows whose facts the source cannot see. That
 * rewording has to come last, because it edits texts the steps have already written. A screen
 * takes the texts from captions first and the moves from labelPlacements second, since a label's
 * place depends on the width its neighbour gets from its new caption.
 */
#include "chapters/spyware/probe/fill_steps.h"

#include <algorithm>
#include <cmath>

#include "chapters/spyware/probe/shown_text.h"

namespace kd::probe {

namespace {

// A std::string can carry zero characters inside it, so the cut has to be made explicitly;
// "PC1\0xyz" becomes "PC1", and a text without a zero comes back whole.
std::string beforeZero(std::string text) {
  if (const auto zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
  return text;
}

// Blanks off both ends, the way the printer value's pieces are cleaned.
std::string trimBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  // A text of blanks alone has no first non-blank, and substr would throw on that position, so it
  // becomes "" here.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A fact the computer did not give reads as unknown, so the sentence it
// stands in keeps a word there.
std::string orUnknown(std::string text) { return text.empty() ? kUnknownFact : text; }

// The letter of a drive is its index in the list, so this is also the number of list entries that
// diskTotalText looks at.
constexpr int kDriveLetters = 22;  // A to V; W to Z are never looked at
constexpr double kGibibyte = 1073741824.0;
constexpr double kDiskDivisor = 1071576.0;

}  // namespace

// ---- toonComputerGegevens ------------------------------------------------

ComputerGegevens toonComputerGegevens(const SysteemInfo& info, const NumberFormat& format) {
  ComputerGegevens texts;
  texts.lblProcessor = info.cpuVersion();
  texts.lblBrowser = orUnknown(info.ieVersion());
  // The same kilobyte count is used twice: rounded with a unit for the label here, and as a bare
  // whole number for txtGeheugen below.
  texts.lblGeheugen = memoryText(info.memoryTotal(), format);
  texts.lblWindows = info.winName();
  texts.lblBuild = info.winVersion();
  texts.label12 = versionLeadIn(info.systemFamily());
  texts.txtGeheugen = integerText(info.memoryTotal());
  return texts;
}

std::string memoryText(std::int64_t kilobytes, const NumberFormat& format) {
  // Exactly 1000000 still takes the other branch and shows "1000 Mb". Above it two decimals are
  // kept: 1048576 / 1000000 = 1.048576, rounded to 1.05.
  if (kilobytes > 1000000)
    return decimalText(roundHalfEven(static_cast<double>(kilobytes) / 1000000.0, 2), format) +
           " Gb";
  // Whole-number division drops the remainder, so 524288 gives 524 and anything below 1000
  // kilobytes gives "0 Mb".
  return integerText(kilobytes / 1000) + " Mb";
}

std::string versionLeadIn(const std::string& systemFamily) {
  return "Je versie van " + systemFamily + " :";
}

// ---- toonLandEnTaal --------------------------------------------------------

LandEnTaal toonLandEnTaal(const SysteemInfo& info) {
  // The translation runs before orUnknown because it hands an empty name through unchanged, and
  // orUnknown can then still recognise it as missing.
  return {orUnknown(dutchCountryName(info.getCountry())), orUnknown(dutchLanguageName(info.getLanguage()))};
}

std::string dutchCountryName(const std::string& englishName) {
  if (englishName == "Belgium") return "België";
  if (englishName == "Netherlands") return "Nederland";
  return englishName;
}

std::string dutchLanguageName(const std::string& englishName) {
  if (englishName == "Dutch") return "Nederlands";
  if (englishName == "French") return "Frans";
  return englishName;
}

// ---- toonNaamComputer ------------------------------------------------------

std::string naamComputer(FactSource& source) {
  // The cut at the zero comes first, so that characters behind it never count towards the length
  // limit. The result may be empty; toonNaamComputer turns that into a word.
  return shownFact(beforeZero(source.computerName()), kNameLimit);
}

std::string toonNaamComputer(FactSource& source) { return orUnknown(naamComputer(source)); }

// ---- toonSchijfruimte ------------------------------------------------------

std::string toonSchijfruimte(FactSource& source, const NumberFormat& format) {
  return diskTotalText(source.drives(), format);
}

// The number and the unit come from different figures: the number sums the total sizes, while the
// unit follows free space and is overwritten by each later fixed drive. With 0.5 GiB free on the
// first and 2 GiB on the second the text ends in " Gb"; in the reverse order it ends in " Mb".
std::string diskTotalText(const std::vector<Drive>& drives, const NumberFormat& format) {
  double total = 0;
  // Starts empty, so without a fixed drive the text is the formatted zero with no unit behind it.
  std::string unit;
  const std::size_t letters = std::min<std::size_t>(drives.size(), kDriveLetters);
  for (std::size_t i = 0; i < letters; ++i) {
    const Drive& drive = drives[i];
    if (drive.type != DriveType::Fixed) continue;
    // A free space that cannot be read counts as less than a gibibyte;
    // exactly one gibibyte leaves the unit as it was.
    const double free = drive.freeBytes.value_or(0);
    if (!drive.freeBytes || free < kGibibyte)
      unit = " Mb";
    else if (free > kGibibyte)
      unit = " Gb";
    // A drive whose total is unreadable adds nothing to the sum, though its free space has already
    // had its say in the unit.
    if (drive.totalBytes) total += *drive.totalBytes;
  }
  // The cut to five characters is made before the unit is added; otherwise a long number would
  // push the unit off the end.
  return firstCharacters(twoDecimalText(total / kDiskDivisor, format), 5) + unit;
}

// ---- toonResolutie ---------------------------------------------------------

std::string colourDescription(int bitsPerPixel) {
  // Depths outside this table, such as 15, give an empty description; resolutionText then still
  // shows the width and height.
  switch (bitsPerPixel) {
    case 4: return "16 kleuren";
    case 8: return "256 kleuren";
    case 16: return "gemiddelde kleurenkwaliteit";
    case 24:
    case 32: return "hoogste kleurenkwaliteit";
    default: return "";
  }
}

std::string resolutionText(const std::optional<DisplayMode>& mode) {
  if (!mode) return "de pc vindt het niet !";
  // The widths are minimums that pad on the left: 768 becomes " 768", which explains the double
  // blank in "1024 x  768", while descriptions longer than 13 characters stay whole.
  return rightAligned(integerText(mode->width), 4) + " x " +
         rightAligned(integerText(mode->height), 4) + " - " +
         rightAligned(colourDescription(mode->bitsPerPixel), 13);
}

std::string toonResolutie(FactSource& source) { return resolutionText(source.displayMode()); }

// ---- toonPrinter -----------------------------------------------------------

PrinterRow printerRow(const std::string& value) {
  // The stored value is "name,driver,port"; each piece goes to the scratch
  // list, and its first entry is the name shown.
  std::vector<std::string> pieces;
  // The limit is chosen before the piece is stored, so an empty list means this is the first
  // piece, the name. Later pieces get the longer-text limit.
  const auto add = [&](const std::string& piece) {
    pieces.push_back(shownFact(trimBlanks(piece), pieces.empty() ? kNameLimit : kAddressLimit));
  };
  // An empty value must leave the list empty; without this test the last add would store one empty
  // piece.
  if (!value.empty()) {
    std::size_t start = 0;
    for (std::size_t comma; (comma = value.find(',', start)) != std::string::npos; start = comma + 1)
      add(value.substr(start, comma - start));
    // The text behind the last comma has no comma to end it and is added separately.
    // "HP,winspool,LPT1:" gives two pieces in the loop and "LPT1:" here; a value without commas is
    // a single piece.
    add(value.substr(start));
  }
  const std::string name = pieces.empty() ? std::string() : pieces.front();
  // The name decides, not the number of pieces: ",driver,port" yields three pieces but an empty
  // name, and so reads as no printer. Only a row with a name asks for lblPrinter3 to be placed.
  PrinterRow row = name.empty() ? PrinterRow{"geen", "printer", 2280, "", false, {}, {}}
                                : PrinterRow{"een", "printer, namelijk een", 2160, name, true, {}, {}};
  row.lstPrinter = std::move(pieces);
  row.txtPrinter = name;
  return row;
}

PrinterRow toonPrinter(FactSource& source) { return printerRow(source.defaultPrinter()); }

// ---- toonProcessen ---------------------------------------------------------

int processColumnWidth(int listViewWidth) { return listViewWidth * 3 / 4; }

// Each key uses the list size before its item is added, so keys count up from "first0" without
// gaps. Names that occur twice stay as two items, because the count is of processes, not of
// different programs.
ProcessList processList(const std::vector<std::string>& names) {
  ProcessList list;
  list.items.reserve(names.size());
  for (const std::string& name : names)
    list.items.push_back({kProcessColumnKey + integerText(static_cast<std::int64_t>(list.items.size())),
                          shownFact(beforeZero(name), kNameLimit)});
  // The count is the number of entries the list holds, so the pupil who
  // opens the list sees as many programs as the sentence promised.
  list.lblProcessen = integerText(static_cast<std::int64_t>(list.items.size()));
  return list;
}

ProcessList toonProcessen(FactSource& source) { return processList(source.processNames()); }

// ---- toonStartpagina -------------------------------------------------------

std::string toonStartpagina(FactSource& source) { return orUnknown(shownFact(source.startPage(), kAddressLimit)); }

// ---- what the source cannot see ------------------------------------------

std::vector<std::string> unseenProgramsLines() {
  return {
      "Een webpagina ziet niet welke programma's op je pc bezig zijn.",
      "Maar spyware zit op je pc zelf.",
      "Spyware ziet ze dus wel, allemaal!",
  };
}

// Changes the page in place and must run once, after the fill steps: a second run would put
// another "ongeveer " before the memory figure and add the time zone again. The source is asked
// afresh for facts the steps did not store, such as the processor count.
void rewordForWhatTheSourceSees(FactSource& source, FactsPage& page) {
  // The lead-in gets new words and its fact label follows it.
  const auto reword = [&](const char* leadIn, std::string text, const char* fact) {
    page.leadIns.push_back({leadIn, std::move(text)});
    page.followers.push_back({fact, leadIn, kLabelGap});
  };

  if (!source.sees(Fact::ComputerName)) page.lblPCNaam = kUnseenFact;

  if (!source.sees(Fact::ProcessorType)) {
    const int count = source.processorCount();
    // Zero means the count is unknown too, and then the row falls back to kUnseenFact. A count of
    // 1 reads "1 processor", a count of 4 "4 processors".
    if (count > 0) {
      reword("Label1", "Je computer heeft", "lblProcessor");
      page.computer.lblProcessor = integerText(count) + (count == 1 ? " processor" : " processors");
    } else {
      reword("Label1", "Je processor is", "lblProcessor");
      page.computer.lblProcessor = kUnseenFact;
    }
  }

  if (!source.sees(Fact::ExactMemory)) {
    // A known but rounded size keeps the text the step made, so "524 Mb" becomes "ongeveer 524
    // Mb". With 0 there is no figure to qualify, and the sentence is replaced.
    if (source.totalMemoryBytes() > 0) {
      page.computer.lblGeheugen = "ongeveer " + page.computer.lblGeheugen;
    } else {
      reword("Label4", "Het RAM-geheugen van je pc is", "lblGeheugen");
      page.computer.lblGeheugen = kUnseenFact;
    }
  }

  if (!source.sees(Fact::Drives)) {
    reword("Label17", "Het ROM-geheugen van je pc is", "lblROM");
    page.lblROM = kUnseenFact;
    // The label behind the figure is blanked, since the reworded sentence already ends with
    // kUnseenFact.
    page.leadIns.push_back({"lblROM2", ""});
  }

  if (!source.sees(Fact::Printer)) {
    reword("Label11", "Of je een printer hebt, is", "lblPrinter");
    // lblPrinter2Left is carried over from the old row because a screen sets that position in any
    // case; the new row is built in full before it replaces the old one.
    page.printer = PrinterRow{kUnseenFact, "", page.printer.lblPrinter2Left, "", false, {}, {}};
  }

  if (!source.sees(Fact::SystemVersion)) {
    // "Je pc werkt met Chrome OS": the system's name, without a version.
    page.computer.label12 = "Je pc werkt met";
    // Label12 has its own field in the page, so its text is set there and only the follower is
    // added here. Going through reword would list Label12 twice in captions.
    page.followers.push_back({"lblWindows", "Label12", kLabelGap});
    page.computer.lblWindows = orUnknown(shownFact(source.systemVersion().name, kNameLimit));
    page.computer.lblBuild = "";
    page.leadIns.push_back({"lblBuild2", ""});
  }

  if (!source.sees(Fact::StartPage)) page.lblStartpagina = kUnseenFact;

  if (!source.sees(Fact::Processes)) {
    // Short, for "Welke ?" stands after it: its lines tell for whom.
    reword("Label7", "Je programma's zijn", "lblProcessen");
    page.leadIns.push_back({"Label14", ">>>>"});
    page.processen.lblProcessen = "geheim";
    // Clearing first makes the keys of the explaining lines start at "first0" again. The label
    // holds a word here, so it no longer equals the number of items.
    page.processen.items.clear();
    for (std::string& line : unseenProgramsLines())
      page.processen.items.push_back(
          {kProcessColumnKey + integerText(static_cast<std::int64_t>(page.processen.items.size())), std::move(line)});
  }

  // The time zone tells where the computer is, even without a country.
  if (const std::string zone = shownFact(source.timeZone(), kNameLimit); !zone.empty()) {
    std::string& land = page.landEnTaal.lblLand;
    // With "Europe/Brussels", a known country gives "België (tijdzone Europe/Brussels)" and an
    // unknown one "de tijdzone Europe/Brussels".
    land = land == kUnknownFact ? "de tijdzone " + zone : land + " (tijdzone " + zone + ")";
  }
}

// ---- the whole page --------------------------------------------------------

FactsPage readFactsPage(FactSource& source, const NumberFormat& format) {
  FactsPage page;
  page.computer = toonComputerGegevens(SysteemInfo(source), format);
  page.landEnTaal = toonLandEnTaal(SysteemInfo(source));
  page.lblPCNaam = toonNaamComputer(source);
  page.lblROM = toonSchijfruimte(source, format);
  page.lblResolutie = toonResolutie(source);
  page.printer = toonPrinter(source);
  page.processen = toonProcessen(source);
  page.lblStartpagina = toonStartpagina(source);
  rewordForWhatTheSourceSees(source, page);
  return page;
}

// The hidden scratch values txtGeheugen, lstPrinter and txtPrinter are not among these texts. A
// label added to the page needs an entry here, or it keeps its design caption.
std::vector<LabelText> captions(const FactsPage& page) {
  std::vector<LabelText> texts = {
      {"lblProcessor", page.computer.lblProcessor},
      {"lblBrowser", page.computer.lblBrowser},
      {"lblGeheugen", page.computer.lblGeheugen},
      {"lblWindows", page.computer.lblWindows},
      {"lblBuild", page.computer.lblBuild},
      {"Label12", page.computer.label12},
      {"lblLand", page.landEnTaal.lblLand},
      {"lblTaal", page.landEnTaal.lblTaal},
      {"lblPCNaam", page.lblPCNaam},
      {"lblROM", page.lblROM},
      {"lblResolutie", page.lblResolutie},
      {"lblPrinter", page.printer.lblPrinter},
      {"lblPrinter2", page.printer.lblPrinter2},
      {"lblPrinter3", page.printer.lblPrinter3},
      {"lblProcessen", page.processen.lblProcessen},
      {"lblStartpagina", page.lblStartpagina},
  };
  texts.insert(texts.end(), page.leadIns.begin(), page.leadIns.end());
  return texts;
}

// ---- placing the labels ----------------------------------------------------

int placeAfter(int left, int width, int gap) { return left + width + gap; }

// Order matters, as each move reads the place of a label that may itself have just moved.
// Followers go first because lblBuild2 measures from lblWindows, which can be one of them. With
// lblWindows at 1000 and 900 wide, lblBuild2 lands at 1000 + 900 + 400 = 2300; if that is 600
// wide, lblBuild lands at 2300 + 600 + 120 = 3020.
std::vector<Placement> labelPlacements(const FactsPage& page) {
  std::vector<Placement> placements = page.followers;
  placements.insert(placements.end(), {
      {"lblBuild2", "lblWindows", kBuild2Gap},
      {"lblBuild", "lblBuild2", kLabelGap},
      {"lblBrowser2", "lblBrowser", kLabelGap},
      {"lblPCNaam2", "lblTaal", kLabelGap},
      {"lblPCNaam", "lblPCNaam2", kLabelGap},
      {"lblROM2", "lblROM", kLabelGap},
      {"Label14", "lblProcessen", kLabelGap},
  });
  if (page.printer.placePrinter3) placements.push_back({"lblPrinter3", "lblPrinter2", kLabelGap});
  return placements;
}

}  // namespace kd::probe
