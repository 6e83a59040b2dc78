// The probe of the spyware chapter through a fake fact source: every fact
// turned into the texts of the facts page, under a Belgian number setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "chapters/spyware/probe/fill_steps.h"
#include "chapters/spyware/probe/shown_text.h"
#include "fake_facts.h"

namespace kd::test {
namespace {

using probe::Drive;
using probe::DriveType;

// Inputs are built from powers of 1024, while the memory caption divides by powers of 1000. That
// is why round inputs give uneven texts: 512 * kMiB is 524288 kB and shows as 524.
constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::uint64_t kGiB = 1024 * kMiB;

// FixedNumberFormat takes the decimal separator first and the thousands separator second.
// decimalText drops decimals that are zero, so 2.0 gives "2", while twoDecimalText keeps two
// decimals, groups thousands and omits a zero before the separator, so 0.5 gives ",50". The disk
// total depends on that last rule for its ",00".
TEST(ProbeNumbers, TextsFollowTheRegionalSeparators) {
  const probe::FixedNumberFormat english(".", ",");
  const auto& belgian = belgianNumbers();
  EXPECT_EQ(probe::decimalText(1.05, belgian), "1,05");
  EXPECT_EQ(probe::decimalText(1.05, english), "1.05");
  EXPECT_EQ(probe::decimalText(2.0, belgian), "2");
  EXPECT_EQ(probe::twoDecimalText(74656.3877, belgian), "74.656,39");
  EXPECT_EQ(probe::twoDecimalText(1234567.5, english), "1,234,567.50");
  EXPECT_EQ(probe::twoDecimalText(0, belgian), ",00");
  EXPECT_EQ(probe::twoDecimalText(0.5, belgian), ",50");
  EXPECT_EQ(probe::integerText(-1), "-1");
  // The width is a minimum: "16" gets two blanks to reach 4, while a text already longer than the
  // width comes back whole. The resolution line needs both halves of this rule.
  EXPECT_EQ(probe::rightAligned("16", 4), "  16");
  EXPECT_EQ(probe::rightAligned("hoogste kleurenkwaliteit", 13), "hoogste kleurenkwaliteit");
  // Separators of more than one byte still count as one character each.
  const probe::FixedNumberFormat french(",", "\u202f");
  // The narrow space takes three bytes in UTF-8, so these five characters are seven bytes. Cutting
  // at five bytes would end right after the separator and lose the "65".
  EXPECT_EQ(probe::firstCharacters(probe::twoDecimalText(74656.39, french), 5), "74\u202f65");
}

// Up to and including 1,000,000 kB the figure is kB / 1000 without decimals; above that it is kB /
// 1,000,000 with at most two. So 976 MiB is 999424 kB and shows "999 Mb", 1000 MiB is 1024000 kB
// and shows "1,02 Gb", and 2 GiB is 2097152 kB and shows "2,1 Gb" because a closing zero is
// dropped.
TEST(ProbeMemory, KilobytesBecomeMegabytesOrGigabytes) {
  struct Case {
    std::uint64_t bytes;
    const char* text;
  };
  const Case cases[] = {
      {512 * kMiB, "524 Mb"},      {976 * kMiB, "999 Mb"},   {1000 * kMiB, "1,02 Gb"},
      {1 * kGiB, "1,05 Gb"},       {2 * kGiB, "2,1 Gb"},     {16 * kGiB, "16,78 Gb"},
      {1000000 * 1024ull, "1000 Mb"},  // exactly 1,000,000 kB is not above the threshold
      {0, "0 Mb"},
  };
  for (const Case& c : cases) {
    FakeFacts facts;
    facts.memoryBytes = c.bytes;
    // The Belgian format is passed in with each call, so the result does not hang on the regional
    // setting of the machine that runs the test.
    EXPECT_EQ(probe::toonComputerGegevens(probe::SysteemInfo(facts), belgianNumbers()).lblGeheugen,
              c.text)
        << c.bytes;
  }
}

// The halves are the telling rows: 1536 bytes is 1.5 kB and goes up to 2, 2560 is 2.5 and goes
// down to 2, 3584 is 3.5 and goes up to 4. Rounding halves upward would give 3 for 2560. The 64
// GiB row is 2^36 bytes, too large for a 32-bit byte count.
TEST(ProbeMemory, BytesRoundToTheNearestKilobyteHalfToEven) {
  struct Case {
    std::uint64_t bytes;
    std::int64_t kilobytes;
  };
  const Case cases[] = {{1535, 1}, {1536, 2}, {2560, 2}, {2561, 3}, {3584, 4}, {64 * kGiB, 64 * 1024 * 1024}};
  for (const Case& c : cases) {
    FakeFacts facts;
    facts.memoryBytes = c.bytes;
    EXPECT_EQ(probe::SysteemInfo(facts).memoryTotal(), c.kilobytes) << c.bytes;
  }
}

// The fixed disks are summed, divided by 1071576, written with two decimals and cut to five
// characters. For 80e9 bytes that is 74656.39, then "74.656,39", then "74.65". The unit is chosen
// apart from the figure, from the free space of the disks in list order.
TEST(ProbeDisks, TotalOfTheFixedDisksWithTheLastOnesUnit) {
  // Drive lists the free space before the total, but this helper takes the total first. Rows that
  // build a Drive directly must therefore swap the two numbers.
  const auto fixed = [](double total, std::optional<double> free) {
    return Drive{DriveType::Fixed, free, total, ""};
  };
  const double gib = static_cast<double>(kGiB);
  struct Case {
    const char* what;
    std::vector<Drive> drives;
    const char* text;
  };
  // Free space above 1 GiB sets Gb and below it sets Mb; exactly 1 GiB leaves the unit as it was,
  // which is none for a first disk. Unreadable free space counts as below the limit, and an
  // unreadable total adds zero while its disk still sets the unit. Drives of other kinds add
  // nothing and leave the unit alone, so the place of a fixed disk among them does not matter.
  const Case cases[] = {
      {"one disk, 30 GB free", {fixed(80e9, 30e9)}, "74.65 Gb"},
      {"one disk, 500 MB free", {fixed(8e9, 500e6)}, "7.465 Mb"},
      {"a small disk", {fixed(500e6, 100e6)}, "466,6 Mb"},
      {"no fixed disk", {}, ",00"},
      {"C: 5 GB free, D: 200 MB free", {fixed(40e9, 5e9), fixed(10e9, 200e6)}, "46.66 Mb"},
      {"D: decides, not C:", {fixed(10e9, 200e6), fixed(40e9, 5e9)}, "46.66 Gb"},
      {"exactly 1 GiB free keeps the unit", {fixed(8e9, 500e6), fixed(1e9, gib)}, "8.398 Mb"},
      {"exactly 1 GiB free alone", {fixed(8e9, gib)}, "7.465"},
      {"free space unreadable", {fixed(8e9, std::nullopt)}, "7.465 Mb"},
      {"total unreadable", {Drive{DriveType::Fixed, 30e9, std::nullopt, ""}}, ",00 Gb"},
      {"other kinds change nothing",
       {Drive{DriveType::Network, 5e9, 1e12, ""}, Drive{DriveType::CdRom, 0, 7e8, ""},
        Drive{DriveType::RamDisk, 5e9, 1e9, ""}, Drive{DriveType::Removable, 5e9, 1e9, ""},
        Drive{DriveType::Unknown, 5e9, 1e9, ""}, fixed(8e9, 500e6)},
       "7.465 Mb"},
  };
  for (const Case& c : cases) {
    FakeFacts facts;
    facts.driveList = c.drives;
    EXPECT_EQ(probe::toonSchijfruimte(facts, belgianNumbers()), c.text) << c.what;
  }

  // Only the letters A to V are looked at: a 23rd drive is not counted.
  std::vector<Drive> many(22, fixed(1071576.0, 2 * gib));
  EXPECT_EQ(probe::diskTotalText(many, belgianNumbers()), "22,00 Gb");
  // This disk would change both halves of the text if it were counted: the sum would become 23,00,
  // and its 100 free bytes would turn the unit into Mb. An unchanged text thus shows that neither
  // its total nor its free space was used.
  many.push_back(fixed(1071576.0, 100));
  EXPECT_EQ(probe::diskTotalText(many, belgianNumbers()), "22,00 Gb");
}

TEST(ProbeVersion, SystemNameAndVersionRow) {
  struct Case {
    probe::SystemVersion system;
    const char* name;
    const char* version;
    const char* leadIn;
  };
  // The lead-in carries the first text of the system, so a Linux source gets "Je versie van Linux
  // :". The second text, when filled, is the name shown for Linux; when it is empty the first text
  // takes its place.
  const char* windows = "Je versie van Windows :";
  const Case cases[] = {
      {{"Windows", "", {5, 1}}, "Windows XP ", "5.1", windows},
      {{"Windows", "", {5, 2}}, "Windows 2000 ", "5.2", windows},
      {{"Windows", "", {5, 0}}, "Windows 2000 ", "5.0", windows},
      {{"Windows", "", {4, 10}}, "Windows ME ", "4.10", windows},
      {{"Windows", "", {4, 90}}, "Windows ME ", "4.90", windows},
      {{"Windows", "", {4, 1}}, "Windows 98 ", "4.1", windows},
      {{"Windows", "", {4, 0}}, "Windows NT ", "4.0", windows},
      {{"Windows", "", {3, 5}}, "Windows NT ", "3.5", windows},
      {{"Windows", "", {3, 51}}, "Windows ", "3.51", windows},
      {{"Windows", "", {6, 0}}, "Windows - onbekende versie", "6.0", windows},
      {{"Windows", "", {0, 0}}, "Windows - onbekende versie", "0.0", windows},
      {{"Linux", "Debian GNU/Linux", {6, 1}}, "Debian GNU/Linux ", "6.1", "Je versie van Linux :"},
      {{"Linux", "", {5, 15}}, "Linux ", "5.15", "Je versie van Linux :"},
  };
  for (const Case& c : cases) {
    FakeFacts facts;
    facts.system = c.system;
    const auto texts = probe::toonComputerGegevens(probe::SysteemInfo(facts), belgianNumbers());
    EXPECT_EQ(texts.lblWindows, c.name) << c.system.version.major << "." << c.system.version.minor;
    EXPECT_EQ(texts.lblBuild, c.version);
    EXPECT_EQ(texts.label12, c.leadIn);
  }
}

// Codes are matched exactly against a fixed list. Both 0, which FakeFacts gives when nothing is
// set, and a code outside the list, such as 8664, end in "(onbekend)" and not in an empty caption.
TEST(ProbeProcessor, TypeCodeNamesTheProcessor) {
  struct Case {
    int code;
    const char* name;
  };
  const Case cases[] = {{386, "Intel 386"},   {486, "Intel 486"},         {586, "Intel Pentium"},
                        {4000, "MIPS R4000"}, {21064, "DEC Alpha 21064"}, {0, "(onbekend)"},
                        {8664, "(onbekend)"}};
  for (const Case& c : cases) {
    FakeFacts facts;
    facts.processor = c.code;
    EXPECT_EQ(probe::toonComputerGegevens(probe::SysteemInfo(facts), belgianNumbers()).lblProcessor,
              c.name);
  }
}

// The name decides first: without one the text is "(onbekend)" even if a version is present. A
// version that is absent leaves just the name with no blank after it, whereas a version of 0.0 is
// a real value and is printed.
TEST(ProbeBrowser, NameAndVersion) {
  struct Case {
    probe::BrowserVersion browser;
    const char* text;
  };
  const Case cases[] = {
      {{"Internet Explorer", probe::VersionNumber{6, 0}}, "Internet Explorer 6.0"},
      {{"Internet Explorer", probe::VersionNumber{0, 0}}, "Internet Explorer 0.0"},
      {{"Firefox ESR", probe::VersionNumber{115, 3}}, "Firefox ESR 115.3"},
      {{"Chromium", std::nullopt}, "Chromium"},
      {{"", std::nullopt}, "(onbekend)"},
      {{"", probe::VersionNumber{1, 0}}, "(onbekend)"},  // a version without a browser
  };
  for (const Case& c : cases) {
    FakeFacts facts;
    facts.browser = c.browser;
    EXPECT_EQ(probe::toonComputerGegevens(probe::SysteemInfo(facts), belgianNumbers()).lblBrowser,
              c.text);
  }
}

TEST(ProbeDisplay, ResolutionLineWithRightAlignedFields) {
  struct Case {
    std::optional<probe::DisplayMode> mode;
    std::string text;
  };
  // A colour depth without a text of its own still fills its field of 13 positions with blanks, so
  // the line keeps its closing blanks after the dash.
  const std::string noColours(13, ' ');
  // Width and height are right-aligned in 4 positions and the colour text in 13. "16 kleuren" has
  // 10 characters, so it gets 3 blanks, plus the one that belongs to the dash. Longer values push
  // the line wider and are not cut, as with 10240 and "gemiddelde kleurenkwaliteit". Without a
  // display mode the whole line is replaced by a sentence.
  const Case cases[] = {
      {probe::DisplayMode{640, 480, 4}, " 640 x  480 -    16 kleuren"},
      {probe::DisplayMode{800, 600, 8}, " 800 x  600 -   256 kleuren"},
      {probe::DisplayMode{1024, 768, 16}, "1024 x  768 - gemiddelde kleurenkwaliteit"},
      {probe::DisplayMode{1024, 768, 24}, "1024 x  768 - hoogste kleurenkwaliteit"},
      {probe::DisplayMode{1920, 1080, 32}, "1920 x 1080 - hoogste kleurenkwaliteit"},
      {probe::DisplayMode{1280, 1024, 15}, "1280 x 1024 - " + noColours},
      {probe::DisplayMode{10240, 4320, 30}, "10240 x 4320 - " + noColours},
      {std::nullopt, "de pc vindt het niet !"},
  };
  for (const Case& c : cases) {
    FakeFacts facts;
    facts.display = c.mode;
    EXPECT_EQ(probe::toonResolutie(facts), c.text);
  }
}

// The stored value is split at its commas and each piece is trimmed. Only the first piece decides
// whether there is a printer: blanks or nothing before the first comma mean "geen", even when a
// driver and a port follow.
TEST(ProbePrinter, PrinterRowFromTheStoredValue) {
  struct Case {
    const char* value;
    const char* printer;
    const char* printer2;
    int printer2Left;
    const char* printer3;
    std::vector<std::string> pieces;
  };
  // An empty value gives an empty list, not a list with one empty piece, while ",winspool,Ne01:"
  // keeps its empty first piece. The second label also moves with the outcome: its left edge is
  // 2160 when a printer is named and 2280 when none is.
  const Case cases[] = {
      {"Laser 1,winspool,Ne01:", "een", "printer, namelijk een", 2160, "Laser 1",
       {"Laser 1", "winspool", "Ne01:"}},
      {"  Kantoor  ,HP LaserJet ,ipp://localhost/printers/Kantoor", "een", "printer, namelijk een",
       2160, "Kantoor", {"Kantoor", "HP LaserJet", "ipp://localhost/printers/Kantoor"}},
      {"Alleen", "een", "printer, namelijk een", 2160, "Alleen", {"Alleen"}},
      {"", "geen", "printer", 2280, "", {}},
      {",winspool,Ne01:", "geen", "printer", 2280, "", {"", "winspool", "Ne01:"}},
      {"   ,winspool", "geen", "printer", 2280, "", {"", "winspool"}},
  };
  for (const Case& c : cases) {
    FakeFacts facts;
    facts.printer = c.value;
    const probe::PrinterRow row = probe::toonPrinter(facts);
    EXPECT_EQ(row.lblPrinter, c.printer) << c.value;
    EXPECT_EQ(row.lblPrinter2, c.printer2);
    EXPECT_EQ(row.lblPrinter2Left, c.printer2Left);
    EXPECT_EQ(row.lblPrinter3, c.printer3);
    // The third label has to be placed only when it holds a name, so the flag must be false
    // exactly when the expected text is empty.
    EXPECT_EQ(row.placePrinter3, *c.printer3 != '\0');
    EXPECT_EQ(row.lstPrinter, c.pieces);
    EXPECT_EQ(row.txtPrinter, c.printer3);
  }
}

// Only names on the screen's own list are translated; any other name passes through as the source
// gave it. An empty answer is the one case that becomes "(onbekend)".
TEST(ProbeLocale, CountryAndLanguageInDutchWhereTheScreenKnowsThem) {
  struct Case {
    const char* country;
    const char* language;
    const char* land;
    const char* taal;
  };
  const Case cases[] = {
      {"Belgium", "Dutch", "België", "Nederlands"},
      {"Netherlands", "French", "Nederland", "Frans"},
      {"Germany", "English", "Germany", "English"},
      {"belgium", "dutch", "belgium", "dutch"},  // the comparison is exact
      {"", "", "(onbekend)", "(onbekend)"},  // LANG=C: the sentence keeps a word
  };
  for (const Case& c : cases) {
    FakeFacts facts;
    facts.country = c.country;
    facts.language = c.language;
    const auto texts = probe::toonLandEnTaal(probe::SysteemInfo(facts));
    EXPECT_EQ(texts.lblLand, c.land);
    EXPECT_EQ(texts.lblTaal, c.taal);
  }
}

// SysteemInfo reads the processor when it is built and keeps the answer, but goes back to the
// source on each getCountry call. It therefore depends on the source staying alive for as long as
// it is used.
TEST(ProbeLocale, AskedAfreshAtEveryCallUnlikeTheCreationFacts) {
  FakeFacts facts;
  facts.country = "Belgium";
  const probe::SysteemInfo info(facts);
  EXPECT_EQ(info.getCountry(), "Belgium");
  // Both facts change after info was built. Only the country may show the change; the processor
  // must stay "(onbekend)", although 586 would now give "Intel Pentium".
  facts.country = "Netherlands";
  facts.processor = 586;
  EXPECT_EQ(info.getCountry(), "Netherlands");
  EXPECT_EQ(info.cpuVersion(), "(onbekend)");
  // The counters prove what the texts alone cannot: one read of the processor at construction, and
  // one read of the country for each of the two calls.
  EXPECT_EQ(facts.asked["processor"], 1);
  EXPECT_EQ(facts.asked["country"], 2);
}

// The limit counts the ellipsis too. A name of 65 characters keeps its first 63 and gets the
// ellipsis as the 64th, while one of exactly 64 stays whole.
TEST(ProbeComputerName, WholeUpToSixtyFourCharacters) {
  const std::string longest = "klaslokaal-3-" + std::string(51, 'x');  // 64, as long as Linux allows
  struct Case {
    std::string name;
    std::string shown;
  };
  // The name with a NUL in it needs its length of 13 spelled out, since a string built from the
  // bare literal would already stop at the NUL. The shown name must end there too, so "rest" is
  // dropped.
  const Case cases[] = {
      {"KLAS-PC-LOKAAL3", "KLAS-PC-LOKAAL3"},
      {"een-veel-te-lange-naam", "een-veel-te-lange-naam"},
      {longest, longest},
      {longest + "y", longest.substr(0, 63) + "…"},
      {std::string("leerling\0rest", 13), "leerling"},
      {"", "(onbekend)"},
  };
  for (const Case& c : cases) {
    FakeFacts facts;
    facts.name = c.name;
    EXPECT_EQ(probe::toonNaamComputer(facts), c.shown) << c.name.size();
  }
}

// Keys are "first" plus the position counted from 0, so 25 entries run from first0 to first24 and
// the last key is one below the count shown.
TEST(ProbeProcesses, TheCountIsTheNumberOfEntriesInTheList) {
  FakeFacts facts;
  for (int i = 0; i < 25; ++i) facts.processes.push_back("programma" + std::to_string(i) + ".exe");
  const probe::ProcessList list = probe::toonProcessen(facts);
  EXPECT_EQ(list.lblProcessen, "25");
  ASSERT_EQ(list.items.size(), 25u);
  EXPECT_EQ(list.items.front().key, "first0");
  EXPECT_EQ(list.items.front().text, "programma0.exe");
  EXPECT_EQ(list.items.back().key, "first24");
  EXPECT_EQ(list.items.back().text, "programma24.exe");

  // The same source is filled anew and asked again, so the count has to come from the current list
  // and not from an earlier call.
  facts.processes = {"init"};
  EXPECT_EQ(probe::toonProcessen(facts).lblProcessen, "1");
  facts.processes.clear();
  const probe::ProcessList none = probe::toonProcessen(facts);
  EXPECT_EQ(none.lblProcessen, "0");
  EXPECT_TRUE(none.items.empty());

  EXPECT_EQ(probe::processColumnWidth(9255), 6941);
}

// Each unwanted character is replaced by one U+FFFD and not removed, so a reader can see that
// something stood there. Only the character itself goes: after an escape character the "[2J" stays
// as plain, harmless text.
TEST(ProbeShownText, CharactersThatWouldActAreShownAsReplacements) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const std::string r = "\uFFFD";
  // Invalid UTF-8 is replaced byte by byte. \xC3 lacks its second byte and gives one replacement,
  // and the "(" after it survives. \xFF gives one more, the three bytes of an encoded surrogate
  // give three, and the two bytes of an overlong form give two, which makes six after the bracket.
  const Case cases[] = {
      {"firefox-esr", "firefox-esr"},
      {"Citroën – één", "Citroën – één"},       // letters and dashes stay
      {"twee\nprogramma's", "twee" + r + "programma's"},
      {"a\tb\rc\x1b[2Jd\x7f", "a" + r + "b" + r + "c" + r + "[2Jd" + r},
      {"\u202Egpj.exe", r + "gpj.exe"},           // right-to-left override
      {"a\u200Fb\u2066c\u2069d\u200Be\uFEFF", "a" + r + "b" + r + "c" + r + "d" + r + "e" + r},
      {"regel\u2028regel\u0085", "regel" + r + "regel" + r},  // separators and NEL
      {"\xC3(\xFF\xED\xA0\x80\xC0\xAF", r + "(" + r + r + r + r + r + r},  // invalid UTF-8
      {"\xE2\x82", r + r},                        // cut off in the middle of a character
  };
  for (const Case& c : cases) EXPECT_EQ(probe::shownFact(c.text, probe::kNameLimit), c.shown) << c.text;
}

// A text that fits is left alone; a longer one keeps limit - 1 characters and ends in the
// ellipsis, so the result is never longer than the limit. A replacement counts as one character:
// "ab\ncdef" at limit 5 keeps a, b, U+FFFD and c. The row of ten million characters shows that
// kAddressLimit is 200.
TEST(ProbeShownText, LongTextsEndInAnEllipsisAtTheLimit) {
  struct Case {
    std::string text;
    int limit;
    std::string shown;
  };
  const Case cases[] = {
      {"abcde", 5, "abcde"},
      {"abcdef", 5, "abcd\u2026"},
      {"ëëëëëë", 5, "ëëëë\u2026"},           // characters, not bytes
      {"ab\ncdef", 5, "ab\uFFFDc\u2026"},
      {std::string(10'000'000, 'w'), probe::kAddressLimit, std::string(199, 'w') + "\u2026"},
      {"", 5, ""},
  };
  // The message is cut to 20 bytes, because a failure on the longest row would otherwise print ten
  // million characters.
  for (const Case& c : cases) EXPECT_EQ(probe::shownFact(c.text, c.limit), c.shown) << c.text.substr(0, 20);
}

// Every caption of a page read from a source whose answers were made to
// break it: no caption acts on the text, none is longer than its fact's limit.
TEST(ProbePage, FactsFromOutsideCannotBreakThePage) {
  // Each text pairs a character that acts with a length beyond its limit, so replacing and cutting
  // are tested together. If a new fact is added to the page, give it such a text here, or this
  // test says nothing about it.
  FakeFacts facts;
  const std::string longName(500, 'n');
  facts.system = {"Linux", "Debian\nGNU/Linux " + longName, {6, 1}};
  facts.browser = {"\u202Eexe.xoferif " + longName, probe::VersionNumber{115, 3}};
  facts.language = "Neder\tlands" + longName;
  facts.country = "Belg\u200Eië" + longName;
  facts.name = "pc\n" + longName;
  facts.printer = "Laser\u2067 1" + longName + ",driver,ipp://" + std::string(1000, 'p');
  facts.processes = {"kwaad\nnep", "\u202Egpj.exe", longName};
  facts.homepage = "https://example.org/\n" + std::string(3'000'000, 's');

  const probe::FactsPage page = probe::readFactsPage(facts, belgianNumbers());
  // Counts characters by skipping UTF-8 continuation bytes, which have the form 10xxxxxx. A plain
  // size() would count the ellipsis and U+FFFD as three each and fail captions that do keep to the
  // limit.
  const auto characters = [](const std::string& text) {
    return std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
  };
  // The list holds the characters used in the facts above. A new kind of acting character in a
  // fact has to be added here as well, or it would pass unnoticed.
  const auto acts = [](const std::string& text) {
    for (const char* bad : {"\n", "\t", "\u202E", "\u200E", "\u2067"})
      if (text.find(bad) != std::string::npos) return true;
    return false;
  };
  // The process items and the printer pieces are shown texts too, but they are not among the
  // captions, so they have to be gathered separately.
  std::vector<std::string> shown;
  for (const probe::LabelText& caption : probe::captions(page)) shown.push_back(caption.text);
  for (const probe::ProcessItem& item : page.processen.items) shown.push_back(item.text);
  for (const std::string& piece : page.printer.lstPrinter) shown.push_back(piece);
  for (const std::string& text : shown) {
    EXPECT_FALSE(acts(text)) << text;
    EXPECT_LE(characters(text), probe::kAddressLimit) << text.substr(0, 40);
  }
  // Names keep to the name limit; the version still follows the browser's name.
  for (const std::string& name : {page.computer.lblWindows, page.landEnTaal.lblLand, page.landEnTaal.lblTaal,
                                  page.lblPCNaam, page.printer.lblPrinter3, page.processen.items[2].text})
    EXPECT_LE(characters(name), probe::kNameLimit + 1) << name;  // the system's name ends in a blank
  // The name is cut before the version is added. U+FFFD, "exe.xoferif" and a blank make 13
  // characters, 50 times n makes 63, and the ellipsis is the 64th; " 115.3" comes on top, so this
  // caption may exceed the name limit. Cutting the joined text would lose the version.
  EXPECT_EQ(page.computer.lblBrowser, "\uFFFDexe.xoferif " + longName.substr(0, 50) + "\u2026 115.3");
  EXPECT_EQ(page.processen.lblProcessen, "3");  // a line end makes no second program
  EXPECT_EQ(page.processen.items[0].text, "kwaad\uFFFDnep");
  EXPECT_EQ(characters(page.lblStartpagina), probe::kAddressLimit);
  EXPECT_TRUE(page.lblStartpagina.ends_with("s\u2026"));
}

// The comparison covers the order as well as the names. The test that compares two pages caption
// by caption relies on each fact label keeping its position, so a new label changes this list and
// that test's ground.
TEST(ProbePage, EveryFactLabelGetsANewCaption) {
  FakeFacts facts;  // even a source that knows nothing replaces the design captions
  const probe::FactsPage page = probe::readFactsPage(facts, belgianNumbers());
  std::vector<std::string> labels;
  for (const auto& caption : probe::captions(page)) labels.push_back(caption.label);
  const std::vector<std::string> expected = {
      "lblProcessor", "lblBrowser", "lblGeheugen", "lblWindows", "lblBuild",   "Label12",
      "lblLand",      "lblTaal",    "lblPCNaam",   "lblROM",     "lblResolutie", "lblPrinter",
      "lblPrinter2",  "lblPrinter3", "lblProcessen", "lblStartpagina"};
  EXPECT_EQ(labels, expected);
}

TEST(ProbePlacement, LabelsFollowTheTextBeforeThemAfterSizing) {
  // The new left edge is the left edge of the text before it, plus its width, plus a gap that is
  // 120 unless given: 4080 + 2000 + 120 = 6200. With kBuild2Gap, which is 400, it becomes 6480.
  EXPECT_EQ(probe::placeAfter(4080, 2000), 6200);
  EXPECT_EQ(probe::placeAfter(4080, 2000, probe::kBuild2Gap), 6480);

  FakeFacts facts;
  facts.printer = "Laser 1,winspool,Ne01:";
  probe::FactsPage page = probe::readFactsPage(facts, belgianNumbers());
  const auto withPrinter = probe::labelPlacements(page);
  struct Expected {
    const char* label;
    const char* after;
    int gap;
  };
  // The order matters where labels form a chain: lblBuild follows lblBuild2, which itself follows
  // lblWindows. Placing lblBuild first would measure from a position that is still going to move.
  // The same holds for lblPCNaam after lblPCNaam2.
  const Expected expected[] = {
      {"lblBuild2", "lblWindows", 400}, {"lblBuild", "lblBuild2", 120},
      {"lblBrowser2", "lblBrowser", 120}, {"lblPCNaam2", "lblTaal", 120},
      {"lblPCNaam", "lblPCNaam2", 120}, {"lblROM2", "lblROM", 120},
      {"Label14", "lblProcessen", 120},   {"lblPrinter3", "lblPrinter2", 120},
  };
  // This check must stop the test, because the loop below indexes both lists with the same counter
  // and would run past the end of the shorter one.
  ASSERT_EQ(withPrinter.size(), std::size(expected));
  for (std::size_t i = 0; i < withPrinter.size(); ++i) {
    EXPECT_STREQ(withPrinter[i].label, expected[i].label);
    EXPECT_STREQ(withPrinter[i].after, expected[i].after);
    EXPECT_EQ(withPrinter[i].gap, expected[i].gap);
  }

  // Without a printer the placement of lblPrinter3 disappears and the other seven stay, so the
  // label is not moved for a text that is not there.
  facts.printer.clear();
  page = probe::readFactsPage(facts, belgianNumbers());
  const auto without = probe::labelPlacements(page);
  EXPECT_EQ(without.size(), std::size(expected) - 1);
  for (const auto& p : without) EXPECT_STRNE(p.label, "lblPrinter3");
}

// Each step has its own test above; this one checks that readFactsPage puts every result in the
// right field and asks the source no more than it needs.
TEST(ProbePage, AllEightStepsFromOneSource) {
  FakeFacts facts;
  facts.system = {"Windows", "", {5, 1}};
  facts.processor = 586;
  facts.memoryBytes = 1 * kGiB;
  facts.browser = {"Internet Explorer", probe::VersionNumber{6, 0}};
  facts.country = "Belgium";
  facts.language = "Dutch";
  facts.name = "KLAS-PC-LOKAAL3";
  facts.driveList = {Drive{DriveType::Fixed, 30e9, 80e9, "C:"}};
  facts.display = probe::DisplayMode{1024, 768, 32};
  facts.printer = "Laser 1,winspool,Ne01:";
  facts.processes = {"System", "explorer.exe", "klaverdak.exe"};
  facts.homepage = "http://www.klaverdak.example/start";

  const probe::FactsPage page = probe::readFactsPage(facts, belgianNumbers());
  EXPECT_EQ(page.computer.lblProcessor, "Intel Pentium");
  EXPECT_EQ(page.computer.lblBrowser, "Internet Explorer 6.0");
  EXPECT_EQ(page.computer.lblGeheugen, "1,05 Gb");
  EXPECT_EQ(page.computer.lblWindows, "Windows XP ");
  EXPECT_EQ(page.computer.lblBuild, "5.1");
  // txtGeheugen holds the plain number of kilobytes, without separators or unit: 1 GiB is 1048576
  // kB. The caption beside it shows the same amount as "1,05 Gb".
  EXPECT_EQ(page.computer.txtGeheugen, "1048576");
  EXPECT_EQ(page.landEnTaal.lblLand, "België");
  EXPECT_EQ(page.landEnTaal.lblTaal, "Nederlands");
  EXPECT_EQ(page.lblPCNaam, "KLAS-PC-LOKAAL3");
  EXPECT_EQ(page.lblROM, "74.65 Gb");
  EXPECT_EQ(page.lblResolutie, "1024 x  768 - hoogste kleurenkwaliteit");
  EXPECT_EQ(page.printer.lblPrinter3, "Laser 1");
  EXPECT_EQ(page.processen.lblProcessen, "3");
  EXPECT_EQ(page.lblStartpagina, "http://www.klaverdak.example/start");
  // Each step reads its own facts once; the language and country once each.
  for (const char* fact : {"name", "drives", "display", "printer", "processes", "startPage",
                           "language", "country"})
    EXPECT_EQ(facts.asked[fact], 1) << fact;
}

// These texts are part of the contract: a fact that is not known still yields a caption. The
// fallbacks differ by row, so memory shows a zero amount, the disks show ",00" without a unit
// since no disk sets one, and the resolution row has its own sentence.
TEST(ProbePage, ASourceThatKnowsNothingGivesTheFallbacks) {
  FakeFacts facts;  // every answer is the "nothing known" value
  const probe::FactsPage page = probe::readFactsPage(facts, belgianNumbers());
  EXPECT_EQ(page.computer.lblProcessor, "(onbekend)");
  EXPECT_EQ(page.computer.lblBrowser, "(onbekend)");
  EXPECT_EQ(page.computer.lblGeheugen, "0 Mb");
  EXPECT_EQ(page.computer.lblWindows, "Windows - onbekende versie");
  EXPECT_EQ(page.computer.lblBuild, "0.0");
  EXPECT_EQ(page.landEnTaal.lblLand, "(onbekend)");
  EXPECT_EQ(page.landEnTaal.lblTaal, "(onbekend)");
  EXPECT_EQ(page.lblPCNaam, "(onbekend)");
  EXPECT_EQ(page.lblROM, ",00");
  EXPECT_EQ(page.lblResolutie, "de pc vindt het niet !");
  EXPECT_EQ(page.printer.lblPrinter, "geen");
  EXPECT_EQ(page.printer.lblPrinter2, "printer");
  EXPECT_EQ(page.processen.lblProcessen, "0");
  EXPECT_EQ(page.lblStartpagina, "(onbekend)");
}

// What a web page sees: no fact it cannot see shows as unknown, and what the
// browser tells or keeps back picks the row's words.
TEST(ProbeWebPage, TheRowsSayWhatTheBrowserTellsOrKeepsBack) {
  // Builds a fresh source for each case, so a change made by one case cannot leak into the next.
  // Unseen facts and known values stand side by side: the exact memory is unseen, yet memoryBytes
  // is filled and leads to "ongeveer".
  const auto webPage = [] {
    FakeFacts facts;
    facts.unseen = {probe::Fact::ComputerName, probe::Fact::ProcessorType, probe::Fact::ExactMemory,
                    probe::Fact::Drives,       probe::Fact::Printer,       probe::Fact::SystemVersion,
                    probe::Fact::StartPage,    probe::Fact::Processes};
    facts.system = {"Windows", "Windows", {}};
    facts.memoryBytes = 8 * kGiB;
    facts.processors = 4;
    facts.country = "Nederland";
    facts.zone = "Europe/Amsterdam";
    return facts;
  };
  struct Case {
    const char* what;
    void (*change)(FakeFacts&);
    std::map<std::string, std::string> captions;  // the labels this case looks at
  };
  // When the type or the exact figure is unseen, the row falls back on what is still known, and
  // only without that does it say "geheim voor een webpagina". 8 GiB is 8388608 kB and shows as
  // "ongeveer 8,39 Gb". The country and the time zone give four combinations, each with its own
  // wording, and the zone goes through the same replacement of acting characters as other facts.
  const Case cases[] = {
      {"as the browser tells", [](FakeFacts&) {},
       {{"Label1", "Je computer heeft"}, {"lblProcessor", "4 processors"},
        {"lblGeheugen", "ongeveer 8,39 Gb"}, {"lblLand", "Nederland (tijdzone Europe/Amsterdam)"},
        {"Label12", "Je pc werkt met"}, {"lblWindows", "Windows"}, {"lblBuild", ""}, {"lblBuild2", ""}}},
      {"one processor", [](FakeFacts& f) { f.processors = 1; }, {{"lblProcessor", "1 processor"}}},
      {"no processor count",
       [](FakeFacts& f) { f.processors = 0; },
       {{"Label1", "Je processor is"}, {"lblProcessor", "geheim voor een webpagina"}}},
      {"a small memory", [](FakeFacts& f) { f.memoryBytes = kGiB / 2; }, {{"lblGeheugen", "ongeveer 524 Mb"}}},
      {"no memory figure",
       [](FakeFacts& f) { f.memoryBytes = 0; },
       {{"Label4", "Het RAM-geheugen van je pc is"}, {"lblGeheugen", "geheim voor een webpagina"}}},
      {"a time zone without a country",
       [](FakeFacts& f) { f.country = ""; },
       {{"lblLand", "de tijdzone Europe/Amsterdam"}}},
      {"neither", [](FakeFacts& f) { f.country = f.zone = ""; }, {{"lblLand", "(onbekend)"}}},
      {"no system named", [](FakeFacts& f) { f.system = {}; }, {{"lblWindows", "(onbekend)"}}},
      {"a time zone that would act",
       [](FakeFacts& f) { f.zone = "Europe/\u202ERome\n"; },
       {{"lblLand", "Nederland (tijdzone Europe/\uFFFDRome\uFFFD)"}}},
  };
  for (const Case& c : cases) {
    FakeFacts facts = webPage();
    c.change(facts);
    std::map<std::string, std::string> shown;
    for (const probe::LabelText& caption : probe::captions(probe::readFactsPage(facts, belgianNumbers())))
      shown[caption.label] = caption.text;  // a reworded lead-in comes last
    for (const auto& [label, text] : c.captions) EXPECT_EQ(shown[label], text) << c.what << ": " << label;
  }
}

// A source that sees everything keeps the lesson's page, nothing reworded;
// each fact a source cannot see rewords its own row and no other.
TEST(ProbeWebPage, EachUnseenFactRewordsItsOwnRowOnly) {
  struct Case {
    probe::Fact fact;
    std::vector<std::string> leadIns;
    std::vector<std::string> changed;  // fact labels whose text changes
  };
  // leadIns are fixed labels that get other words only in this situation; changed holds labels
  // that carry a fact on every page. Label12 belongs to the second group although it reads like a
  // lead-in, because captions lists it among the facts. The order within each list counts.
  const Case cases[] = {
      {probe::Fact::ComputerName, {}, {"lblPCNaam"}},
      {probe::Fact::ProcessorType, {"Label1"}, {"lblProcessor"}},
      {probe::Fact::ExactMemory, {}, {"lblGeheugen"}},
      {probe::Fact::Drives, {"Label17", "lblROM2"}, {"lblROM"}},
      {probe::Fact::Printer, {"Label11"}, {"lblPrinter", "lblPrinter2", "lblPrinter3"}},
      {probe::Fact::SystemVersion, {"lblBuild2"}, {"lblWindows", "lblBuild", "Label12"}},
      {probe::Fact::StartPage, {}, {"lblStartpagina"}},
      {probe::Fact::Processes, {"Label7", "Label14"}, {"lblProcessen"}},
  };
  // Every fact that a case hides is filled in here. A fact left at its empty value could give the
  // same text seen or unseen, and the comparison would then miss the change.
  const auto computer = [] {
    FakeFacts facts;
    facts.system = {"Linux", "Debian GNU/Linux", {6, 1}};
    facts.processor = 586;
    facts.memoryBytes = 2 * kGiB;
    facts.processors = 2;
    facts.name = "klaslokaal-3";
    facts.driveList = {Drive{DriveType::Fixed, 30e9, 80e9, "/"}};
    facts.printer = "Laser 1,winspool,Ne01:";
    facts.processes = {"bash"};
    facts.homepage = "https://www.example.org/";
    return facts;
  };
  // This page is the yardstick for all cases. It has to come from the same values as the pages it
  // is compared with, so that the hidden fact is the only difference.
  FakeFacts seeing = computer();
  const probe::FactsPage whole = probe::readFactsPage(seeing, belgianNumbers());
  EXPECT_TRUE(whole.leadIns.empty());
  EXPECT_TRUE(whole.followers.empty());
  const std::vector<probe::LabelText> lesson = probe::captions(whole);

  for (const Case& c : cases) {
    FakeFacts facts = computer();
    facts.unseen = {c.fact};
    const probe::FactsPage page = probe::readFactsPage(facts, belgianNumbers());
    std::vector<std::string> leadIns;
    for (const probe::LabelText& leadIn : page.leadIns) leadIns.push_back(leadIn.label);
    // The enumerator is turned into a number so that a failure message can tell which case went
    // wrong.
    const int fact = static_cast<int>(c.fact);
    EXPECT_EQ(leadIns, c.leadIns) << fact;
    const std::vector<probe::LabelText> texts = probe::captions(page);
    std::vector<std::string> changed;
    // Compares by position and stops at the length of the unaltered page. This works because the
    // fact labels come first and in a fixed order; the reworded lead-ins come after them and are
    // checked on their own above.
    for (std::size_t i = 0; i < lesson.size(); ++i)
      if (texts[i].text != lesson[i].text) changed.push_back(texts[i].label);
    EXPECT_EQ(changed, c.changed) << fact;
  }
}

}  // namespace
}  // namespace kd::test
