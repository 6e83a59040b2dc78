/*
 * Finds a picture's Dutch text by an exact lookup on its file name. The folder part is cut off,
 * the rest is put in lower case, and that key is sought in one constant table. The picture itself
 * is not opened, so a known name gets its text whether or not the file exists. The table is the
 * only state: it is built once and then just read, so calls may come in whatever order.
 */
#include "media/picture_descriptions.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace kd {

namespace {

// Works on a copy, so the caller's text stays as it is and the length does not change. Bytes are
// changed one at a time under the C locale in force, which by default covers A to Z only:
// "CASINO.JPG" becomes "casino.jpg". An accented letter, as in "café.gif", therefore has to arrive
// in the same case and encoding as in the table.
std::string lowered(std::string_view s) {
  std::string out(s);
  // The lambda takes unsigned char because tolower is defined only for that range and EOF. Where
  // char is signed, a byte such as 0xC3, which starts the é in UTF-8, would otherwise reach it as
  // a negative number, which is undefined behaviour; here it arrives as 195.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// File name (lower case) -> what the picture shows.
const std::map<std::string, std::string, std::less<>>& descriptions() {
  // Built on the first call, and the language makes that first build happen once even when several
  // threads arrive together. Keys must be in lower case, since the name sought has been lowered
  // and a capital A to Z in a key would never match. The extension is part of the key, so
  // "background.gif" and "background.bmp" need a row each. A map holds one entry per key, so a
  // repeated name would silently lose one of its texts.
  static const std::map<std::string, std::string, std::less<>> table = {
      // Pictures beside the program.
      {"bloot2.gif", "Een gecensureerde foto met een zwarte balk"},
      {"bloot3.gif", "Een gecensureerde foto met een zwarte balk"},
      {"boeien.gif", "Handboeien"},
      {"boekhandel.jpg", "Een boekenwinkel"},
      {"café.gif", "Een café"},
      {"carcrash.jpg", "Een getekend auto-ongeluk"},
      {"casino.jpg", "Een casino met fiches"},
      {"casino2.gif", "Een gokautomaat"},
      {"cd.gif", "Een cd"},
      {"chatkamer.gif", "Een chatpagina"},
      {"chatkamer2.gif", "Afspreken op een drukke, openbare plaats"},
      {"chatten1.gif", "Kinderen die chatten"},
      {"chatten2.gif", "Kinderen die chatten"},
      {"computer.gif", "Een computer"},
      {"computer2.gif", "Een computer waarmee alles weer goed is"},
      {"computervirus.gif", "Een computervirus als stripfiguur"},
      {"dierenleed.jpg", "Een waarschuwing voor dierenleed"},
      {"download1.gif", "Een downloadvenster met Uitvoeren, Opslaan en Annuleren"},
      {"download2.gif", "Een venster om een map te kiezen om in op te slaan"},
      {"download3.gif", "Een venster dat toont hoe ver het downloaden is"},
      {"drankje.wmf", "Een drankje"},
      {"fietser2.gif", "Een fietser"},
      {"fietswinkel.jpg", "Een fietsenwinkel"},
      {"geweld.jpg", "Een waarschuwing voor geweld"},
      {"gordijn.gif", "Een rood theatergordijn"},
      {"hondje.gif", "Een hondje"},
      {"hotline.gif", "Een dure telefoonlijn"},
      {"illegaal.jpg", "Een doorgestreepte illegale cd"},
      {"internet.gif", "Een website op een computerscherm"},
      {"internet2.gif", "Een wereldbol met computers die met elkaar verbonden zijn"},
      {"internet3.jpg", "Een kind en een ouder aan de computer"},
      {"internet7.gif", "Kinderen aan een computer"},
      {"kinderen2.gif", "Kinderen samen, met respect voor elkaar"},
      {"kleurplaat.gif", "Een kleurplaat"},
      {"kleurplaat2.gif", "Een kleurplaat"},
      {"kluis.gif", "Een kluis"},
      {"monitora.gif", "Een computerscherm dat wacht"},
      {"monitorb.gif", "Een computerscherm dat bezig is"},
      {"monitorc.gif", "Een computerscherm met een aangekomen bestand"},
      {"naakt1.jpg", "Een gecensureerde foto met een zwarte balk"},
      {"naakt4.jpg", "Een gecensureerde foto met een zwarte balk"},
      {"oorlog.jpg", "Een waarschuwing voor oorlogsbeelden"},
      {"pcmuis.gif", "Een computermuis"},
      {"pijld.gif", "Een pijl naar beneden"},
      {"pijld2.gif", "Een pijl naar boven"},
      {"pijld3.gif", "Een gele pijl naar boven en naar beneden"},
      {"pijld4.gif", "Een grote pijl naar beneden: downloaden"},
      {"pijld5.gif", "Een grote pijl naar boven: versturen"},
      {"pijlu.gif", "Een pijl naar boven"},
      {"popup.gif", "Een reclamevenster"},
      {"popup2.gif", "Een venster: Wil je een gratis CD ?"},
      {"popup5.gif", "Een venster dat een prijs belooft"},
      {"popup6.gif", "Een venster dat tot ziens zegt"},
      {"popup7.gif", "Een leeg venster"},
      {"registreren.gif", "Een formulier om je te registreren"},
      {"rekenweb.gif", "Sommen"},
      {"schoenen.gif", "Schoenen"},
      {"schoenmaker.jpg", "Een schoenmaker"},
      {"schrik.jpg", "Een waarschuwing voor griezelige beelden"},
      {"sluiten.gif", "Een rood kruis om te sluiten"},
      {"smiley.gif", "Een smiley"},
      {"sofieke.gif", "Een meisje"},
      {"softfout.wmf", "Een softwaredoos met een rood kruis"},
      {"softok.wmf", "Een softwaredoos met een groen vinkje"},
      {"spook.wmf", "Een spook"},
      {"surfen.gif", "Een kind dat op een golf over het internet surft"},
      {"surfen2.gif", "Een surfer met een computer"},
      {"surfsafe.gif", "Veilig surfen"},
      {"tong.gif", "Een gezicht dat de tong uitsteekt"},
      {"vampier.wmf", "Een vampier"},
      {"virus3.gif", "Een computervirus als stripfiguur"},
      {"virus4.gif", "Een computervirus als stripfiguur"},
      {"virus5.jpg", "Een computervirus als stripfiguur"},
      {"volgende.gif", "Een knop om verder te gaan"},
      {"vorige.gif", "Een knop om terug te gaan"},
      {"warning.gif", "Een waarschuwingsbord"},
      {"webcam1.jpg", "Een webcam"},
      {"webcam2.jpg", "Een webcam"},
      {"webcam3.gif", "Een webcam"},
      {"website.gif", "Een browservenster"},
      {"websitea.gif", "De bovenkant van een browservenster"},
      {"websitea2.gif", "De bovenkant van een browservenster"},
      {"websiteb.gif", "De statusbalk van een browser"},
      {"websitec.gif", "Een schuifbalk"},
      {"zabo8.gif", "Een achtergrond van lichtblauw naar wit"},
      // Animations.
      {"pornalert.gif", "Een knipperend waarschuwingsbord"},
      {"band.gif", "Een muziekgroep die speelt"},
      {"beer.gif", "Een beer"},
      {"book.gif", "Een boek waarvan de bladzijden omslaan"},
      {"copyrights.gif", "Het copyrightteken"},
      {"cyberhate.gif", "Een boos bericht"},
      {"educator.gif", "Een leraar die iets aanwijst"},
      {"fiezie.gif", "Een vreemde die grijnst"},
      {"globe.gif", "Een draaiende wereldbol"},
      {"grappig.gif", "Een lachend gezicht"},
      {"kleuren.gif", "Kleurpotloden die kleuren"},
      {"leejoo.gif", "Een figuurtje dat knipoogt"},
      {"man.gif", "Een man met geld"},
      {"plopogen.gif", "Ogen die open- en dichtgaan"},
      {"rekenen.gif", "Sommen die verschijnen"},
      {"schedel2.gif", "Een schedel als stripfiguur"},
      {"telefoon.gif", "Een telefoon die rinkelt"},
      {"webmaster.gif", "Iemand aan een computer"},
      // Stored with the screens.
      {"logo.gif", "Het logo van de makers"},
      {"police.gif", "Het logo van de politie"},
      {"childprotection.jpg", "Het logo van een organisatie die kinderen beschermt"},
      {"hand.cur", "Een wijzende hand"},
      {"background.gif", "Een achtergrond van lichtblauw naar wit"},
      {"background.bmp", "Een achtergrond van lichtblauw naar wit"},
      {"fileshare1.gif", "Het icoon van een programma om bestanden te delen"},
      {"fileshare2.gif", "Het icoon van een programma om bestanden te delen"},
      {"fileshare3.gif", "Het icoon van een programma om bestanden te delen"},
      {"fileshare4.gif", "Het icoon van een programma om bestanden te delen"},
      {"fileshare5.gif", "Het icoon van een programma om bestanden te delen"},
      {"linkicon01.gif", "Een schild met een zwaard"},
      {"linkicon02.gif", "Speelkaarten"},
      {"linkicon03.gif", "Twee dobbelstenen"},
      {"linkicon04.gif", "Een raceauto met een geblokte vlag"},
      {"linkicon05.gif", "Een puzzelstuk"},
      {"linkicon06.gif", "Toneelmaskers"},
      {"linkicon07.gif", "Een tovenaar met een toverstaf"},
      {"linkicon08.gif", "Een spaceshuttle"},
      {"linkicon09.gif", "Een figuurtje met een verfborstel"},
      {"linkicon10.gif", "Een raceauto met een geblokte vlag"},
  };
  // The reference stays good until the program's static objects are destroyed, so a caller need
  // not copy the table.
  return table;
}

}  // namespace

// Only the last part of the path counts, so a picture gets the same text from whichever folder it
// is loaded, and two different pictures with one name cannot be told apart. For "Beeld\Hondje.GIF"
// the backslash is at 5, the name becomes "hondje.gif" and the result is "Een hondje".
std::string pictureDescription(std::string_view path) {
  // The colon is in the set so that a drive-relative name such as "C:cd.gif" also loses its
  // prefix. In ":/logo.gif" the last match is the slash at 1, which leaves "logo.gif".
  const size_t slash = path.find_last_of("/\\:");
  // A path that ends in a separator gives an empty name here, which no row has, so it ends as an
  // unknown picture.
  const std::string name = lowered(slash == std::string_view::npos ? path : path.substr(slash + 1));
  const auto& table = descriptions();
  auto it = table.find(name);
  // No row has an empty text, so a caller can take an empty result to mean that the name is not
  // listed. The text is copied out of the table, and the caller may change it.
  return it == table.end() ? std::string() : it->second;
}

}  // namespace kd
