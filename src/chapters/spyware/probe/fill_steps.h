#pragma once
// The fill steps of the facts page: each reads its facts and returns the
// texts the screen writes into its labels, by label name. Nothing here knows
// the screen; placing the labels that follow a text of variable length is
// left to the screen, by the rules at the end of this file, once the labels
// have sized themselves to their new captions.
//
// The screen's Load runs, in this order:
//   toonComputerGegevens, toonLandEnTaal, toonNaamComputer, toonSchijfruimte,
//   toonResolutie, toonPrinter, toonProcessen, toonStartpagina
// then rewords the rows for what its fact source cannot see, or does all of
// it at once with readFactsPage.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chapters/spyware/probe/fact_source.h"
#include "chapters/spyware/probe/number_format.h"
#include "chapters/spyware/probe/systeem_info.h"

namespace kd::probe {

// ---- toonComputerGegevens ------------------------------------------------

struct ComputerGegevens {
  std::string lblProcessor;
  std::string lblBrowser;
  std::string lblGeheugen;
  std::string lblWindows;
  std::string lblBuild;
  std::string label12;  // the lead-in of the version row, naming the system's family
  std::string txtGeheugen;  // hidden scratch box: the kilobyte count as text
};
ComputerGegevens toonComputerGegevens(const SysteemInfo& info, const NumberFormat& format);

// Kilobytes as "524 Mb" or "1,05 Gb". The thresholds are decimal while a
// kilobyte counts 1024 bytes, so 1 GiB shows "1,05 Gb".
std::string memoryText(std::int64_t kilobytes, const NumberFormat& format);

// "Je versie van Windows :", with the system's family word in it.
std::string versionLeadIn(const std::string& systemFamily);

// ---- toonLandEnTaal --------------------------------------------------------

struct LandEnTaal {
  std::string lblLand;
  std::string lblTaal;
};
LandEnTaal toonLandEnTaal(const SysteemInfo& info);

// "Belgium" -> "België", "Netherlands" -> "Nederland"; other names stay.
std::string dutchCountryName(const std::string& englishName);
// "Dutch" -> "Nederlands", "French" -> "Frans"; other names stay.
std::string dutchLanguageName(const std::string& englishName);

// ---- toonNaamComputer ------------------------------------------------------

// The computer name up to a zero character, at most a name's length.
std::string naamComputer(FactSource& source);
// The text of lblPCNaam: the name, or "(onbekend)".
std::string toonNaamComputer(FactSource& source);

// ---- toonSchijfruimte ------------------------------------------------------

// The text of lblROM.
std::string toonSchijfruimte(FactSource& source, const NumberFormat& format);
// Over the drives for the letters A to V: the fixed ones' total bytes
// divided by 1,071,576, the first five characters of it in the "#,##.00"
// pattern, then the unit the last fixed drive's free space gives.
std::string diskTotalText(const std::vector<Drive>& drives, const NumberFormat& format);

// ---- toonResolutie ---------------------------------------------------------

// The text of lblResolutie.
std::string toonResolutie(FactSource& source);
// "1024 x  768 - hoogste kleurenkwaliteit"; "de pc vindt het niet !"
// when the mode is unknown.
std::string resolutionText(const std::optional<DisplayMode>& mode);
std::string colourDescription(int bitsPerPixel);

// ---- toonPrinter -----------------------------------------------------------

struct PrinterRow {
  std::string lblPrinter;        // "een" or "geen"
  std::string lblPrinter2;       // "printer, namelijk een" or "printer"
  int lblPrinter2Left = 0;       // twips: 2160 or 2280
  std::string lblPrinter3;       // the printer's name, or ""
  bool placePrinter3 = false;    // lblPrinter3 goes after lblPrinter2
  std::vector<std::string> lstPrinter;  // hidden scratch list: the value's pieces, trimmed, as shown
  std::string txtPrinter;               // hidden scratch box: the printer's name
};
PrinterRow toonPrinter(FactSource& source);
// From the stored value "name,driver,port".
PrinterRow printerRow(const std::string& value);

// ---- toonProcessen ---------------------------------------------------------

inline constexpr const char* kProcessColumnKey = "first";
inline constexpr const char* kProcessColumnHeader = "Processen";
// The one column of lvwProcessen is three quarters of the list's width.
int processColumnWidth(int listViewWidth);

struct ProcessItem {
  std::string key;   // "first0", "first1", ...
  std::string text;  // the program's name, as shownFact gives it
};
struct ProcessList {
  std::string lblProcessen;  // the number of items, "0" when there are none
  std::vector<ProcessItem> items;
};
ProcessList toonProcessen(FactSource& source);
ProcessList processList(const std::vector<std::string>& names);

// ---- toonStartpagina -------------------------------------------------------

// The text of lblStartpagina: the address, at most an address's length, or
// "(onbekend)".
std::string toonStartpagina(FactSource& source);

// ---- the whole page --------------------------------------------------------

// A label with its new caption.
struct LabelText {
  const char* label;
  std::string text;
};

// A label placed after another one, once that one has sized itself.
struct Placement {
  const char* label;  // the label to move
  const char* after;  // the label it follows
  int gap;
};

struct FactsPage {
  ComputerGegevens computer;
  LandEnTaal landEnTaal;
  std::string lblPCNaam;
  std::string lblROM;
  std::string lblResolutie;
  PrinterRow printer;
  ProcessList processen;
  std::string lblStartpagina;
  // Rows reworded for what the source cannot see: the new texts of their
  // lead-in labels, and the fact labels that now follow a lead-in.
  std::vector<LabelText> leadIns;
  std::vector<Placement> followers;
};
// The eight steps in the Load's order, then the rows reworded for what the
// source cannot see. Each step makes its own probe instance where it needs
// one, as the screen always did.
FactsPage readFactsPage(FactSource& source, const NumberFormat& format);

// Every fact label with its new caption, in the order the steps fill them,
// then the lead-ins of reworded rows; the design captions ("we weten het
// niet", "00" ...) never stay.
std::vector<LabelText> captions(const FactsPage& page);

// ---- what the source cannot see ------------------------------------------

// What a row says of a fact its source cannot see at all, as a web page
// cannot see the computer's name, its disks, printer or programs.
inline constexpr const char* kUnseenFact = "geheim voor een webpagina";

// The lines behind "Welke ?" when the source cannot see the programs.
std::vector<std::string> unseenProgramsLines();

// Rewords the rows the eight steps filled for what `source` cannot see.
// A row whose fact is unseen says so around kUnseenFact; the processor row
// counts the processors where their type is unseen; the memory row calls a
// rounded figure approximate; the version row names the system alone where
// its version is unseen; the country row adds the time zone where the source
// gives one. A source that sees everything and gives no time zone keeps the
// page as the steps filled it.
void rewordForWhatTheSourceSees(FactSource& source, FactsPage& page);

// ---- placing the labels ----------------------------------------------------

inline constexpr int kLabelGap = 120;   // twips between a text and the one after it
inline constexpr int kBuild2Gap = 400;  // "versie :" keeps further from the system name

// The left of a label that follows a label at `left` that is `width` wide
// (its width after sizing itself to its caption).
int placeAfter(int left, int width, int gap = kLabelGap);

// The labels to move, in order (the followers of reworded lead-ins first),
// once their captions are set and lblPrinter2 has taken its fixed left from
// the printer row. A screen fills its page so:
//   for (auto& [label, text] : captions(page)) setCaption(label, text);
//   setLeft("lblPrinter2", page.printer.lblPrinter2Left);
//   for (auto& p : labelPlacements(page))
//     setLeft(p.label, placeAfter(left(p.after), width(p.after), p.gap));
std::vector<Placement> labelPlacements(const FactsPage& page);

}  // namespace kd::probe
