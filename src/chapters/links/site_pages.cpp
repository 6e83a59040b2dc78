/*
 * Turns one row of kSitePages into a screen: sitePage() lays out the browser, the site's texts,
 * pictures and buttons and the verdict below them, and SiteScreen gives that layout its behaviour.
 * sitePageScreen() offers both the bare definition and the live screen from the same row.
 * Addresses are looked up by key through pageAddress() and buttonAddress(), so the address bar,
 * the explanation and the messages agree. SiteScreen and its coroutines keep references into the
 * row, so the row must stay alive and in place as long as a screen made from it.
 */
#include "chapters/links/site_pages.h"

#include <algorithm>
#include <initializer_list>

#include "chapters/links/link_addresses.h"
#include "chapters/links/link_page.h"
#include "chapters/links/mock_browser.h"
#include "model/runtime.h"

namespace kd::links {

namespace {

// A message's lines joined by line breaks; an empty line gives two in a row.
std::string lines(std::initializer_list<const char*> parts) {
  std::string text;
  // A flag rather than a test for empty text, because an empty first part must still be followed
  // by a break: {"", "A"} gives a break and then A, while {"A", "", "B"} gives A, two breaks and
  // B.
  bool first = true;
  for (const char* part : parts) {
    if (!first) text += "\r\n";
    text += part;
    first = false;
  }
  return text;
}

// Fills in what the site fonts have in common. Italic stays on unless a row passes false, as the
// casino does.
Font siteFont(const char* face, double points, bool italic = true) { return {face, points, true, italic, false}; }

// Opens the button message of each untrusted site; the trusted ones do not use it.
constexpr const char* kFoei = "We proberen je in KLAVERDAK te leren dat je dit NIET moet doen !";
// Button messages of trusted sites carry kInfo and those of untrusted sites kWarning, so the flag
// follows the verdict.
constexpr int kInfo = mb::kInformation;
constexpr int kWarning = mb::kExclamation;
// The low byte of a colour is red, so 0x40 there alone gives a very dark red, where 0x00400000 is
// a dark blue.
constexpr Color kDarkText = 0x00000040;
// Shared by five sites. The bottom edge lies at 1680 + 3930 = 5610, just above the caption lines
// that sitePage() starts at 5640.
constexpr Rect kLeftPicture{240, 1680, 3960, 3930};

}  // namespace

// Tables of the fourteen sites, in link order.
const std::vector<SitePage> kSitePages = {
    {.link = 0, .background = 0x00C0E0FF, .title = "Karels schoenen passen je goed",
      .font = siteFont("Script MT Bold", 27.75), .textColor = kDarkText,
      .texts = {{"Hoi ! Ik ben Karel.", 4320, 1680}, {"Schoenen zijn mijn vak.", 4320, 2160},
                {"Ik heb al bijna 60 jaar ervaring.", 4320, 2640}, {"Schoen kapot : ik los het op.", 4320, 3120}},
      .trusted = true,
      .img01 = SitePicture{"schoenmaker.jpg", kLeftPicture, true},
      .img02 = SitePicture{"schoenen.gif", {6360, 3720, 2280, 1965}}},
    {.link = 1, .background = 0x00C0C0FF, .title = "Jouw muziekhoekje", .font = siteFont("Gigi", 27.75),
      .textColor = kDarkText,
      .texts = {{"Duizenden muziekjes.", 4320, 1680}, {"Gratis ... voor jou.", 4320, 2520}, {"Klik hier", 4320, 3360}},
      .trusted = true,
      .img02 = SitePicture{"cd.gif", {8760, 3480, 2280, 2325}},
      .animation = Animation{"band.gif", {360, 1800, 3660, 3675}},
      .sound = "intro.wav", .soundAt = SoundAt::FirstTick,
      .button = SiteButton{"Download", {6960, 3480, 1575, 495}, true,
                           {"HET MAG ( NIET ALTIJD ).", kInfo,
                            lines({"Dit is een veilige website.", "Kijk maar eens in de informatiebalk.",
                                   "De link blijft bij 'Muziekhoekje'.", "", "Toch moet je oppassen.",
                                   "Het is niet altijd wettelijk om muziek te downloaden."})}},
      .buttonPath = "/download"},
    {.link = 2, .background = 0x00C0E0FF, .title = "Bloot ! Bloot ! Bloot !", .font = siteFont("Castellar", 18),
      .textColor = kDarkText,
      .texts = {{"Ik vind bloot mooi.", 3720, 1800}, {"Ik krijg er niet genoeg van.", 4440, 2640},
                {"En jij ?", 5160, 4440}, {"Wil je meer ?", 3720, 5040}},
      .trusted = false, .frameColor = 0x00800000, .verdictColor = 0x000000C0, .nietColor = 0x00800080,
      .img01 = SitePicture{"bloot2.gif", {240, 1680, 3360, 3930}},
      .img02 = SitePicture{"bloot3.gif", {6600, 3000, 4800, 2205}},
      .animation = Animation{"leejoo.gif", {3720, 2880, 1380, 1995}},
      .sound = "ohhh.wav", .soundAt = SoundAt::FirstTick,
      .button = SiteButton{"Ja", {6840, 4920, 1215, 495}, true,
                           {"FOEI ! ! !", kWarning,
                            lines({kFoei, "", "Voor alles is er een tijd.",
                                   "Wacht tot later - indien het nodig zou zijn.", "",
                                   "Kijk maar eens in de informatiebalk. De link verwijst naar 'porno' !",
                                   "Dat kan toch zeker niet je bedoeling zijn ?"})}},
      .buttonAddressKey = "links_bloot_meer", .verdictRaise = 120},
    {.link = 3, .background = 0x00FFC0C0, .title = "Leuke moppen voor iedereen",
      .font = siteFont("Jokerman", 27.75), .textColor = kDarkText,
      .texts = {{"Voor jong en oud.", 4320, 1680}, {"Geen racisme, geen seks.", 4320, 2400},
                {"Dolle pret verzekerd.", 4440, 3120}},
      .trusted = true,
      .img02 = SitePicture{"smiley.gif", {8280, 3840, 2160, 2085}},
      .animation = Animation{"grappig.gif", {240, 1680, 3660, 3675}},
      .sound = "lachen2.wav", .soundAt = SoundAt::FirstTick},
    {.link = 4, .background = 0x00C0FFC0, .title = "Sofiekes website", .font = siteFont("Bradley Hand ITC", 27.75),
      .textColor = kDarkText,
      .texts = {{"Hallo. Ik ben Sofieke.", 5520, 1680, 0x000000FF}, {"Ik hou veel van muziek.", 5520, 2280, 0x00404000},
                {"En jij ?  ", 5520, 2880, 0x00C00000}, {"Dit is mijn hondje.", 5520, 3480, 0x00C000C0},
                {"Lief hé ?", 5520, 4080, 0x00000080}},
      .trusted = true,
      .img01 = SitePicture{"sofieke.gif", {240, 1680, 5160, 3930}, true},
      .img02 = SitePicture{"hondje.gif", {7800, 4200, 2760, 1965}}},
    {.link = 5, .background = 0x00E0E0E0, .title = "Mooie plaatjes om in te kleuren !",
      .font = siteFont("Script MT Bold", 27.75), .textColor = 0x00400000,
      .texts = {{"Uren kleurplezier.", 6600, 1800}, {"Voor jong en oud.", 6600, 2280},
                {"Verschillende thema's.", 6600, 2760}, {"voor meer", 8640, 3360}},
      .trusted = true,
      .img01 = SitePicture{"kleurplaat.gif", {240, 1680, 6240, 3930}, true},
      .img02 = SitePicture{"kleurplaat2.gif", {8760, 3960, 2880, 1965}},
      .animation = Animation{"kleuren.gif", {6960, 4080, 1740, 1755}},
      .button = SiteButton{"Klik hier !", {7200, 3480, 1335, 495}, true,
                           {"HET MAG.", kInfo,
                            lines({"Dit is een veilige website.", "Kijk maar eens in de informatiebalk.",
                                   "De link blijft bij 'Kleurplaatjes'."})}},
      .buttonPath = "/meer",
      .printButton = SiteButton{"Print de kleurplaat", {240, 5040, 2295, 495}, true,
                                {"SORRY.", kInfo,
                                 lines({"Dat gaan we nu net niet doen.", "", "Het gaat nu over 'KLAVERDAK'.",
                                        "Kleuren zal voor een ander moment zijn.", "",
                                        "Zo'n knopjes staan er wel op deze websites."})}}},
    {.link = 6, .background = 0x00000000, .title = "Foute boel - dat komt ervan !",
      .font = siteFont("Pristina", 27.75), .textColor = 0x00E0E0E0,
      .texts = {{"De allerbeste software.", 4920, 1680}, {"Precies als die uit de winkel,", 4920, 2520},
                {"maar \u2026 helemaal gratis.", 4920, 3120},
                // 105 twips higher than designed: the free stand-in's lines are further apart.
                {"Wacht niet langer. Klik op", 5640, 3960, kPageColour, {3810, 1440}}},
      .trusted = false, .frameColor = 0x000000C0, .verdictColor = 0x0000FFFF, .nietColor = 0x000000FF,
      .img01 = SitePicture{"spook.wmf", kLeftPicture},
      .img02 = SitePicture{"vampier.wmf", {9000, 3840, 2520, 2565}},
      .animation = Animation{"schedel2.gif", {3600, 3600, 1500, 1515}},
      .sound = "ohno.wav", .soundAt = SoundAt::ButtonClick,
      .button = SiteButton{"Download", {7320, 4800, 1455, 495}, true,
                           {"FOEI ! ! !", kWarning,
                            lines({kFoei, "", "Kijk in de informatiebalk.",
                                   "Je gaat misschien een virus op je pc installeren", "",
                                   "Of je nu 'Ja' of 'Nee' klikte, maakt niets uit.", "",
                                   "Ga eens via het Hoofdmenu kijken bij 'POP-UPS'.", "We tonen je dan waarom.", "",
                                   "Kijk via het Hoofdmenu ook eens bij 'DOWNLOADEN'.",
                                   "We tonen je dan wat er kan gebeuren."})}},
      .buttonPath = "/virussen/pckiller.exe",
      .question = SiteMessage{"DIKKE PECH VOOR JOU.", mb::kYesNo,
                              "Ben je zeker dat je deze software wil downloaden ?"},
      .captionColor = 0x00808000},
    {.link = 7, .background = 0x00C0FFC0, .title = "Het rekenweb is er voor jou", .font = siteFont("Tahoma", 27.75),
      .textColor = 0x00008000,
      .texts = {{"Tellen van 0 tot \u2026\u2026", 4320, 1800}, {"Vele oefeningen mogelijk.", 4320, 2520},
                {"Rekenen is fijn", 4440, 4080}},
      .trusted = true,
      .img02 = SitePicture{"rekenweb.gif", {8880, 3360, 2640, 2565}},
      .animation = Animation{"rekenen.gif", {360, 1800, 3660, 3675}}},
    {.link = 8, .background = 0x00C0C000, .title = "Verkeerd verbonden - telefoon die meetelt",
      .font = siteFont("Mistral", 27.75), .textColor = 0x00000000,
      .texts = {{"Bijna toch. Voor slechts een klein bedrag", 3600, 1800}, {"kan je met ons bellen.", 4080, 2520},
                {"Hoe ? Eenvoudig - klik op", 4560, 3120}, {"om de software te installeren.", 5040, 3720},
                {"Een kleine moeite om te bellen", 4080, 4320}, {"voor bijna geen geld.", 4920, 4920}},
      .trusted = false, .frameColor = 0x000000C0, .verdictColor = 0x00800000, .nietColor = 0x0000FFFF,
      .img01 = SitePicture{"hotline.gif", kLeftPicture},
      .animation = Animation{"telefoon.gif", {9720, 4440, 1980, 1515}},
      .sound = "telefoon.wav", .soundAt = SoundAt::FirstTick,
      .button = SiteButton{"Akkoord", {9720, 3240, 1455, 495}, true,
                           {"FOEI ! ! !", kWarning,
                            lines({kFoei, "", "Kijk in de informatiebalk.", "",
                                   "Je gaat misschien wel een erg dure telefoonlijn installeren",
                                   "Het is zelfs mogelijk dat anderen op jouw kosten gaan bellen.", "",
                                   "Dit soort websites leidt soms naar 'seks'-telefoonlijnen.",
                                   "In elk geval verdienen anderen er geld aan en jij mag betalen !"})}},
      .buttonAddressKey = "links_bellen_programma", .captionColor = kNavy, .titleRect = {120, 120, 5055, 375},
      .addressLeft = 840, .backLeft = -120},
    {.link = 9, .background = 0x00E0E0E0, .title = "Bij Flip is het dolle pret", .font = siteFont("Jokerman", 24),
      .textColor = 0x00404040,
      .texts = {{"Flip heet je welkom.", 4320, 1680}, {"Elke vrijdag gratis drankjes.", 4320, 2760},
                {"Ruime parking.", 4320, 3840}},
      .trusted = true,
      .img01 = SitePicture{"café.gif", kLeftPicture, true},
      .img02 = SitePicture{"drankje.wmf", {8280, 3600, 2280, 2685}}},
    {.link = 10, .background = 0x0080C0FF, .title = "Casino - het spel waarmee wij rijk worden",
      .font = siteFont("Script MT Bold", 27.75, false), .textColor = 0x00004040,
      .texts = {{"Speel je rijk !", 4320, 1680}, {"Voor 10 \u20AC maak je kans", 4320, 2160},
                {"op levenslange rijkdom.", 4320, 2640}, {"Waag je kans en", 4320, 3240},
                // 30 twips higher than designed: the free stand-in's lines are further apart.
                {"Speel het spel en win miljoenen.", 4320, 3960, kPageColour, {3840, 1410}}},
      .trusted = false, .frameColor = 0x000000C0, .verdictColor = 0x00800000, .nietColor = 0x000000C0,
      .img01 = SitePicture{"casino.jpg", kLeftPicture, true},
      .img02 = SitePicture{"casino2.gif", {8160, 3960, 2385, 2565}},
      .animation = Animation{"man.gif", {10080, 1800, 1380, 2115}},
      .sound = "kassa.wav", .soundAt = SoundAt::FirstTick,
      .button = SiteButton{"Speel Casino !", {8160, 3240, 1815, 735}, false,
                           {"FOEI ! ! !", kWarning,
                            lines({kFoei, "", "Kijk in de informatiebalk.", "",
                                   "Er zullen gegevens (en je geld) nodig zijn om mee te mogen doen.",
                                   "In elk geval zal je zakgeld snel opgebruikt zijn.", "",
                                   "Iemand wordt zeker rijk : {host} en het casino !   Jij niet !"})}},
      .buttonPath = "/casino/speler/gegevens", .titleRect = {240, 120, 5175, 375}},
    {.link = 11, .background = 0x00C0E0FF, .title = "Bij Bert lees je om te leren",
      .font = siteFont("Script MT Bold", 27.75), .textColor = 0x00404000,
      .texts = {{"Meer dan 3.000 titels.", 6720, 1680}, {"Uren leesplezier.", 6120, 2400},
                {"We hebben ook boekenbons.", 5520, 3120}},
      .trusted = true,
      .img01 = SitePicture{"boekhandel.jpg", {240, 1680, 5145, 3930}, true},
      .animation = Animation{"book.gif", {7560, 3960, 1620, 1395}}},
    {.link = 12, .background = 0x00FFFFFF, .title = "Chatten met Feezie Wiezie", .font = siteFont("Jokerman", 20.25),
      .textColor = kDarkText,
      .texts = {{"Hoi. Ik ben Fiezie Wiezie.", 4320, 1680}, {"Ik wil jouw vriendje zijn.", 4320, 2280},
                {"Kom in mijn chatkamer en", 4320, 3000}, {"vertel me alles over jezelf.", 4320, 3600},
                {"Zo worden we dikke vriendjes.", 4320, 4800}},
      .trusted = false, .frameColor = 0x000000C0, .verdictColor = 0x00800000, .nietColor = 0x000000C0,
      .animation = Animation{"fiezie.gif", {720, 2640, 2220, 2115}}, .animationStretched = false,
      .stopAfterTicks = 6,
      .sound = "giddylaugh.wav", .soundAt = SoundAt::FirstTick,
      .button = SiteButton{"Chatten", {6360, 4320, 1215, 495}, false,
                           {"FOEI ! ! !", kWarning,
                            lines({kFoei, "", "Kijk in de informatiebalk.", "",
                                   "Er zullen gegevens gevraagd worden (je naam, leeftijd, woonplaats, ...",
                                   "door iemand die je helemaal niet kent en je zeker iets zal wijsmaken.", "",
                                   "Zulke websites verlaat je best ONMIDDELLIJK !", "",
                                   "Er worden dingen getoond die je NIET wil zien, zaken gevraagd waaraan",
                                   "je NIET wil meedoen ! Je loopt z\u00E9\u00E9r groot GEVAAR op zulke websites !"})}},
      .buttonPath = "/chatten/gegevens"},
    {.link = 13, .background = 0x00FFFFC0, .title = "Lekker trappen met fietsen van Prima",
      .font = siteFont("Tahoma", 18), .textColor = 0x00800080,
      .texts = {{"Fietsen voor jong en oud.", 5280, 1680}, {"Prima fietsen voor een prima prijs.", 5280, 2160},
                {"Zo'n 200 fietsen in voorraad.", 5280, 2640}, {"Eigen hersteldienst.", 5280, 3120}},
      .trusted = true,
      .img01 = SitePicture{"fietswinkel.jpg", {240, 1680, 4920, 3930}, true},
      .img02 = SitePicture{"fietser2.gif", {7800, 3240, 3720, 2805}}},
};

// Counts from 1 where links count from 0: link 0 gives frmKlaverdak2E1 and link 13 gives
// frmKlaverdak2E14. sitePage() names the screen with it, so whatever leads to a site has to use
// the same name.
std::string siteScreenName(int link) { return "frmKlaverdak2E" + std::to_string(link + 1); }

// Goes through the link page's own table, so a site needs no address field and shows the address
// of the link that led to it. page.link must be a valid index of kPageLinks.
std::string pageAddress(const SitePage& page) { return address(kPageLinks[page.link].addressKey); }

// An address of its own wins over a path. A path is simply appended, so it brings its own leading
// slash: the music site gives its page address followed by /download. With neither, the result is
// the page address itself.
std::string buttonAddress(const SitePage& page) {
  if (page.buttonAddressKey) return address(page.buttonAddressKey);
  return pageAddress(page) + (page.buttonPath ? page.buttonPath : "");
}

// Works on a copy, because the table row is const and is read again at the next click. Only the
// first "{host}" is replaced, and a text without one comes back unchanged; in the table only the
// casino's message has it.
std::string messageText(const SitePage& page, const SiteMessage& message) {
  std::string text = message.text;
  constexpr std::string_view kHost = "{host}";
  if (const auto at = text.find(kHost); at != std::string::npos)
    text.replace(at, kHost.size(), hostName(pageAddress(page)));
  return text;
}

namespace {

// A text gets its control name by position, so a site can have at most six texts; a seventh would
// index past the array. sitePage() also uses the first name to find where the animation belongs.
constexpr const char* kSiteTextNames[] = {"lblSite1", "lblSite2", "lblSite3", "lblSite4", "Label7", "Label8"};

// kPageColour is a marker, not a colour to draw: a text that carries it, which is the default,
// takes page.textColor. Any other value is used as it is, so one site can mix colours.
ControlDef siteText(const SitePage& page, const SiteText& text, int i) {
  ControlDef c = label(kSiteTextNames[i], text.caption, {text.left, text.top, text.box.width, text.box.height})
                     .transparent()
                     .color(text.color == kPageColour ? page.textColor : text.color);
  c.font = page.font;
  // Only the first label becomes an array element, with index 0; the other texts are plain
  // controls.
  if (i == 0) c.element(0);
  // The width alone decides. Without one the label fits itself to its caption; with a box such as
  // {3810, 1440} it keeps that size, so that the text can wrap inside it.
  if (text.box.width == 0) c.autosized();
  return c;
}

// The load order is passed in, because it does not follow the order of the rows. sitePage() gives
// 5 and 6 here, after the browser's pictures at 1 to 3 and the small back picture at 4.
ControlDef sitePicture(const char* name, const SitePicture& picture, int loadOrder) {
  ControlDef c = image(name, picture.rect).stretched().picture(picture.file).loadsAt(loadOrder);
  if (picture.border) c.framed();
  return c;
}

// Serves both cmdKlik and cmdPrint. The message held in b is not used here; SiteScreen reads it
// from the row when the button is clicked.
ControlDef siteButton(const char* name, const SiteButton& b) {
  ControlDef c = button(name, b.caption, b.rect).arial(12);
  if (b.hand) c.handPointer();
  return c;
}

// Returns the framed block at the bottom: two controls for a trusted site, four for an untrusted
// one. The three verdict colours are read only in the second case, which is why the trusted rows
// leave them out.
std::vector<ControlDef> verdict(const SitePage& page) {
  if (page.trusted)
    return {
        shape("shp01", ShapeKind::Rectangle, {240, 6480, 11295, 615}).outline(kNavy, 4),
        lessonText("Label1", "De link komt dus overeen met de informatie en is dus TE VERTROUWEN.", kLinkRed,
                   {360, 6600, 11055, 375}),
    };
  // The text leaves two gaps that two labels fill with "NIET" in a signal colour.
  const int raise = page.verdictRaise;
  // Right-aligned, the two words end at 2280 + 735 = 3015 and 8040 + 735 = 8775. These positions
  // and the runs of spaces in the sentence depend on each other, so a change of wording or font
  // means adjusting both.
  return {
      shape("shp01", ShapeKind::Rectangle, {120, 6600 - raise, 11775, 615}).outline(page.frameColor, 4),
      lessonText("Label3", "De link komt           overeen met de informatie en is           TE VERTROUWEN.",
                 page.verdictColor, {240, 6720 - raise, 11535, 375}),
      lessonText("Label1", "NIET", page.nietColor, {2280, 6720 - raise, 735, 375}).align(Align::Right),
      lessonText("Label6", "NIET", page.nietColor, {8040, 6720 - raise, 735, 375}).align(Align::Right),
  };
}

}  // namespace

// Collects the rows first, has lessonScreen() make the full definition from them, and adjusts that
// afterwards. The order of the rows matters, as earlier controls lie below later ones.
LessonDef sitePage(const SitePage& page) {
  // This local hides the function address() in the rest of the body, so lookups here go through
  // helpers such as buttonAddress(). The one string feeds both the address bar and lblInfo, which
  // must show the same.
  const std::string address = pageAddress(page);
  const Color captions = page.captionColor;
  std::vector<ControlDef> rows = browserPictures("websiteA2.gif");
  // browserPictures() returns exactly three rows, and they are numbered here while they are still
  // the only ones in the list.
  for (int i = 0; i < 3; ++i) rows[static_cast<size_t>(i)].loadsAt(i + 1);
  // The box comes from the row because some titles need more room: two sites widen it from 4575 to
  // 5055 and 5175.
  rows.push_back(label("lblTitel", page.title, page.titleRect).transparent().arial(12).color(kHighlightText));
  rows.push_back(label("lblAdres", address, {page.addressLeft, 1320, 6735, 255}).transparent().arial(11.25));
  // Either picture may be absent, and the numbers do not close up: a site with only img02 still
  // loads it at 6.
  if (page.img01) rows.push_back(sitePicture("img01", *page.img01, 5));
  if (page.img02) rows.push_back(sitePicture("img02", *page.img02, 6));
  // The first text becomes the lblSite1 that the animation step below searches for, so a site with
  // an animation needs at least one text.
  for (size_t i = 0; i < page.texts.size(); ++i) rows.push_back(siteText(page, page.texts[i], static_cast<int>(i)));
  // cmdKlik and lblAdres2 exist only under this condition. SiteScreen tests the same one before it
  // looks them up, so the two must change together.
  if (page.button) {
    rows.push_back(siteButton("cmdKlik", *page.button));
    // Lies over the pictured information bar, close to where infoBar() puts its label, and stays
    // hidden until SiteScreen sees the pointer on the button. The zero size is left to
    // autosized().
    rows.push_back(
        label("lblAdres2", buttonAddress(page), {360, 7750, 0, 0}).transparent().arial(9.75).autosized().hidden());
  }
  if (page.printButton) rows.push_back(siteButton("cmdPrint", *page.printButton));
  // 105 twips wider than designed: in the free Arial stand-in the colon would wrap out of sight.
  rows.push_back(lessonText("Label4", "De link waarop je klikte was :", captions, {240, 5640, 4440, 375}));
  // Taken from the link page's table, so it repeats the words that were clicked, whatever the site
  // calls itself in its title.
  rows.push_back(lessonText("lblLink", kPageLinks[page.link].text, kLinkRed, {4680, 5640, 0, 0}).autosized());
  rows.push_back(lessonText("Label2", "In de informatiebalk stond :", captions, {240, 6000, 4215, 375}).element(0));
  rows.push_back(lessonText("lblInfo", address, kLinkRed, {4560, 6000, 0, 0}).autosized());
  // The vector returned by verdict() lives until the loop ends, so its rows can be moved out
  // instead of copied.
  for (ControlDef& c : verdict(page)) rows.push_back(std::move(c));
  rows.push_back(lessonText("Label5", "Klik op de knop VORIGE      om terug te keren en nog een link te testen.",
                            captions, {240, 7320, 10815, 375}));
  // Sits in the gap of Label5's sentence, so its left edge depends on that wording. It loads at 4,
  // before the site's own pictures, although its row comes after theirs.
  rows.push_back(image("imgVorige", {3960, 7200, 375, 375}).stretched().picture("vorige.gif").loadsAt(4));
  // Its name, lblVorige, is the one that flowTo() below ties to frmKlaverdak2D, the same target
  // for every site.
  rows.push_back(backControl({page.backLeft, 720, 495, 615}));

  Furniture furniture{.background = ""};
  // With an animation set, lessonScreen() adds controls of its own, among them imgAnimGif and
  // txtAnimGif. Without one they do not exist, hence the second test further down.
  if (page.animation) furniture.animation = page.animation;
  // sound is null for a site without one, and a null pointer must not end up in the list. This
  // only names the file; SiteScreen decides when it plays.
  if (page.sound) furniture.sounds = {page.sound};
  // rows and furniture are moved from here and must not be used afterwards; later changes go
  // through def.
  LessonDef def = lessonScreen(siteScreenName(page.link), std::move(rows), {flowTo("lblVorige", "frmKlaverdak2D")},
                               std::move(furniture));
  def.screen.backColor = page.background;
  if (page.animation) {
    // Has to wait until lessonScreen() has added the row. Only the chat site turns stretching off.
    def.row("imgAnimGif", 0).stretch = page.animationStretched;
    // The animation is part of the site: below its texts and buttons.
    auto& controls = def.screen.controls;
    // The animation's controls are moved as one block of three, so they must stay next to each
    // other with txtAnimGif in front.
    const auto first = std::find_if(controls.begin(), controls.end(),
                                    [](const ControlDef& c) { return c.name == "txtAnimGif"; });
    // lblSite1 comes from the rows above and has to stand before the animation's controls, because
    // the rotation needs below to come no later than first.
    const auto below = std::find_if(controls.begin(), controls.end(), [](const ControlDef& c) {
      return c.name == kSiteTextNames[0];
    });
    // Puts the block directly before the first text and keeps the order of all the rest: [p,
    // lblSite1, q, a, b, c, d] becomes [p, a, b, c, lblSite1, q, d]. The pictures img01 and img02
    // come before the texts, so the animation lies above them.
    std::rotate(below, first, first + 3);
  }
  return def;
}

namespace {

// Serves all the sites with one class: what a screen reacts to follows from which optional parts
// its row has filled in.
class SiteScreen : public LessonScreen {
 public:
  // The base class receives the finished definition first, so the controls exist when ctl() looks
  // them up in the body. The row itself is kept by reference, not copied.
  SiteScreen(Runtime& runtime, const SitePage& page) : LessonScreen(runtime, sitePage(page)), page_(page) {
    if (page_.button) {
      Control& cmdKlik = ctl("cmdKlik");
      Control& lblAdres2 = ctl("lblAdres2");
      // Works like AddressPreview with a single address: sitePage() has already written the
      // caption, so only the visibility changes, on over the button and off over the bare page.
      on(cmdKlik, Event::MouseMove, [&lblAdres2](int, const MouseArgs&) { lblAdres2.setVisible(true); });
      onBackgroundMouseMove([&lblAdres2](int, const MouseArgs&) { lblAdres2.setVisible(false); });
      on(cmdKlik, Event::Click, &SiteScreen::buttonClicked);
    }
    // tell() needs an argument, so a lambda starts the task, where cmdKlik can name its method
    // directly. The message lives in the row and therefore outlasts the task.
    if (page_.printButton)
      on(ctl("cmdPrint"), Event::Click, [this](int, const MouseArgs&) { start(tell(page_.printButton->message)); });
    // A sound for the first tick hangs on the animation, so a row that chooses SoundAt::FirstTick
    // needs an animation too; otherwise nothing would start the sound.
    if (animation()) {
      AnimGif::Options options;
      options.stopAfterTicks = page_.stopAfterTicks;
      // Stays unset in the other cases: Never plays nothing, and ButtonClick is left to
      // buttonClicked(). The callback is no coroutine itself, so it starts one.
      if (page_.soundAt == SoundAt::FirstTick) options.onFirstTick = [this] { start(playPageSound()); };
      animation()->setOptions(std::move(options));
    }
  }

 private:
  // Nothing else changes: the page stays and the button can be clicked again.
  Task buttonClicked() {
    // The steps run strictly in turn. The site with the download question asks it, plays ohno.wav
    // and then shows its message; the other sites with a button go straight to the message.
    if (page_.question) co_await tell(*page_.question);  // whatever the answer, the same follows
    // A row that chooses ButtonClick must name a sound as well, since the field is null by
    // default.
    if (page_.soundAt == SoundAt::ButtonClick) co_await sound(page_.sound);
    // button surely holds a value here, because the constructor ties this method to a click only
    // when it does.
    co_await tell(page_.button->message);
  }

  // Reached only through the first tick, so a row that asks for that moment must have its sound
  // filled in.
  Task playPageSound() { co_await sound(page_.sound); }

  // said is a reference that the coroutine still holds after it has been suspended, so pass
  // messages that live in the table, never a temporary. The flags go along unchanged, and the
  // answer to the box is not handed back to the caller.
  Task tell(const SiteMessage& said) { co_await message(messageText(page_, said), said.flags, said.title); }

  // Read by handlers and tasks long after the constructor has returned, so it must not refer to a
  // temporary row.
  const SitePage& page_;
};

}  // namespace

// Both lambdas capture page by reference and run later, so page must outlive the entry. A row of
// kSitePages does: the vector is const and does not move its elements.
ScreenEntry sitePageScreen(const SitePage& page) {
  // The first lambda builds the definition and hands out only its screen part, without making a
  // live screen. The second makes a SiteScreen, which builds the definition afresh from the same
  // row.
  return {[&page] { return sitePage(page).screen; },
          [&page](Runtime& runtime) -> std::unique_ptr<Screen> { return std::make_unique<SiteScreen>(runtime, page); }};
}

}  // namespace kd::links
