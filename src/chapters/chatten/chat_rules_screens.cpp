// Six rules for safe chatting, one screen each, and a side screen on forms
// that ask for personal details. They are one family: lesson texts, pictures
// or an animation (framed), and one green button to the next screen.
#include <vector>

#include "chapters/chatten/chat_screens.h"
#include "lesson/picture_page.h"
#include "model/runtime.h"

namespace kd {

namespace {

// Describes seven screens as plain PicturePage values and registers them, with no screen class of
// their own. ruleScreens fills a vector with each page's pictures, texts, forward button and flow;
// registerChatRules then moves each page into a small function that calls picturePage on it. The
// path is set by the flow entries, not by the vector: 6C leads to 6D and so on up to 6H, which
// goes to the menu, while 6C2 is a detour that returns to 6C. Positions are absolute, so a text,
// its neighbours and the picture beside it have to be adjusted together.
constexpr Color kPurple = 0x00800080;

// Shared by the five screens that lead on to a next rule, so the button stays in the same place
// from one to the next. 6C2 and 6H, which close instead, make their own "Sluiten" button. The
// flows address both kinds as cmdVolgende, whatever the caption says.
ControlDef nextButton() { return volgendeButton("Volgende", 5040, 7200); }

// The yellow "Meer info" button of rule 1, to the side screen on forms.
ControlDef infoButton() {
  // The name cmdInfo is what the flow of 6C refers to, so the two have to change together. The
  // left edge, 5760, is exactly where Label5 beside it ends (240 + 5520), and the bottom, 3795,
  // stays above Label4 at 4080.
  return button("cmdInfo", "Meer info", {5760, 3120, 1815, 675}).arial(18, false).handPointer().coloured(kYellow);
}

// A field of the pictured registration form: small, plain, on the form.
ControlDef formText(std::string name, std::string caption, int left, int top, int index = -1) {
  // Width and height are 0 because autosized() fits the label to its caption. An index of -1
  // stands for a label outside a control array; the five labels named Label8 on the form share one
  // name and are told apart by the indexes 0 to 4, so a further Label8 needs an unused number.
  return label(std::move(name), std::move(caption), {left, top, 0, 0})
      .transparent()
      .arial(9, false)
      .autosized()
      .element(index);
}

// The pages use designated initialisers, which C++ requires in the order the fields are declared;
// a field left out keeps its default. So 6E simply has no pictures, and pages without an animation
// don't mention one. The texts list takes other controls too, such as the info button on 6C and
// the rectangle on 6C2.
std::vector<PicturePage> ruleScreens() {
  std::vector<PicturePage> screens;
  // The one page here with two exits. cmdInfo opens 6C2, whose button comes back to this page, and
  // cmdVolgende goes on to 6D, so the side screen can be skipped or visited more than once. The
  // heading replaces the usual lesson font size with 18 points. The labels are listed from top to
  // bottom, not by the number in their names.
  screens.push_back({
      .name = "frmKlaverdak6C",
      .pictures = {image("img01", {7560, 2520, 4395, 5415}).stretched().picture("chatten2.gif")},
      .texts = {
          lessonText("Label1",
                     "Gebruik de volgende tips om het chatten aangenaam te houden en allerlei problemen "
                     "te vermijden.",
                     kDarkRed, {240, 240, 11640, 960})
              .arial(18)
              .underline(),
          lessonText("Label2",
                     "1. Geef nooit zomaar je achternaam, adres, (mobiele)  telefoonnummer, MSN, E-mailadres "
                     "of foto aan iemand die je hebt leren kennen via het internet, zelfs als deze daar om "
                     "vraagt. Je weet namelijk nooit zeker wie de personen met wie je chat precies zijn.",
                     kDarkBlue, {240, 1320, 11640, 1545}),
          lessonText("Label5", "Dat geldt trouwens voor alle vragen die gesteld worden in een website ! ",
                     kDarkOlive, {240, 3120, 5520, 945}),
          lessonText("Label4",
                     "Soms is het verplicht een ASL te vermelden om te kunnen chatten. De A staat voor je "
                     "leeftijd, de S voor je geslacht (mannelijk of vrouwelijk) en de L voor je woonplaats "
                     "(de provincie, stad of gemeente waarin je woont, niet je straat !). Deze gegevens "
                     "dienen om de anderen in de 'kamers' een beeld te geven wie je bent. Met een A van 12 "
                     "jaar bijv. heeft het geen zin in een kamer vol volwassenen te chatten.",
                     kDarkRed, {240, 4080, 7275, 3600}),
          infoButton(),
      },
      .forward = nextButton(),
      .flow = {flowTo("cmdInfo", "frmKlaverdak6C2"), flowTo("cmdVolgende", "frmKlaverdak6D")},
  });
  // The form is a picture with labels placed on it. The picture covers 7320 to 11835 across and
  // 3960 to 8175 down, and the formText positions fall inside it, from "Naam :" at 7560, 4530 to
  // "Registreren" at 9600, 7845. Moving the picture means moving each of those labels by the same
  // distance. Shape1 is the frame around Label1: the text starts 120 inside its left and top edges
  // and ends at 7155 and 7080, before the frame's 7215 and 7095. Although it is the page's forward
  // button, "Sluiten" leads back to 6C.
  screens.push_back({
      .name = "frmKlaverdak6C2",
      .pictures = {image("img01", {7320, 3960, 4515, 4215}).stretched().picture("registreren.gif")},
      .texts = {
          lessonText("Label2",
                     "Soms vraagt men je in een formulier om informatie over jezelf of over anderen (ouders, "
                     "vrienden, \u2026). Vraag je steeds af of ze al die informatie wel nodig hebben. Jij "
                     "beslist wat je wilt beantwoorden.",
                     kDarkBlue, {240, 120, 11640, 1185}),
          lessonText("Label4",
                     "Je hebt ook het recht om te weten wat er gebeurt met de informatie die jij geeft. Je "
                     "moet dus steeds de mogelijkheid hebben om die informatie te bekijken (bv. je gegevens "
                     "opvragen) en fouten te verbeteren.",
                     kDarkRed, {240, 1320, 11715, 1200}),
          lessonText("Label5",
                     "Als iemand jou bijv. reclame per E-mail of SMS wil sturen, dan moet hij je eerst "
                     "toestemming vragen. Voor andere informatie (bijv. je postadres), heb je het recht om "
                     "hen te zeggen dat je geen reclame wil ontvangen. Op een website vind je meestal "
                     "informatie over je rechten bij 'gebruiksvoorwaarden', 'privacy', \u2026",
                     kDarkOlive, {240, 2520, 11760, 1905}),
          shape("Shape1", ShapeKind::Rectangle, {240, 4680, 6975, 2415}).outline(kNavy, 5),
          lessonText("Label1",
                     "Dus : zuinig zijn met je gegevens en met die van anderen. Vul niet te snel alle "
                     "veldjes van een formulier in en geef niet zomaar jouw contactgegevens door. Geef "
                     "enkel die informatie waarvan jij denkt dat zij het echt nodig hebben om jou te "
                     "contacteren.",
                     kDarkRed, {360, 4800, 6795, 2280}),
          formText("Label3", "Naam :", 7560, 4530),
          formText("Label6", "Voornaam :", 7560, 4920),
          formText("Label7", "Adres :", 7560, 5310),
          formText("Label8", "Gehuwd :", 7560, 5730, 0),
          formText("Label9", "ja", 9600, 5730),
          formText("Label10", "neen", 10320, 5730),
          formText("Label11", "Geboortedatum :", 7560, 6150),
          formText("Label13", "1", 9360, 6150),
          formText("Label8", "april", 9840, 6150, 1),
          formText("Label14", "06", 10920, 6150),
          formText("Label8", "Land :", 7560, 6585, 2),
          formText("Label8", "Belgi\u00EB", 9360, 6585, 3),
          formText("Label12", "Stad / Gemeente :", 7560, 6975),
          formText("Label15", "Hasselt", 9360, 6975),
          formText("Label8", "Ik ga akkoord met de voorxwaarden", 7800, 7350, 4),
          formText("Label16", "Registreren", 9600, 7845),
      },
      .forward = volgendeButton("Sluiten", 5280, 7320, 1695),
      .flow = {flowTo("cmdVolgende", "frmKlaverdak6C")},
      .background = ":/background.bmp",
  });
  // The first two texts use the full width and end at 3585 (2040 + 1545), just above the picture,
  // which starts at 3600; the two below are narrower because the picture takes the right side.
  // Label5 ends at 7155, 45 above the button at 7200, so a longer text there would run into it.
  screens.push_back({
      .name = "frmKlaverdak6D",
      .pictures = {image("img01", {7080, 3600, 4755, 4335}).stretched().picture("kluis.gif")},
      .texts = {
          lessonText("Label8",
                     "2. Veel kinderwebsites en chatwebsites vragen om persoonlijke gegevens alvorens "
                     "toegang te verlenen (tot bepaalde informatie). Het is belangrijk om te weten wanneer "
                     "je wel en niet je priv\u00E9-gegevens kunt geven. Spreek daarom met je ouders af dat je "
                     "alleen gegevens verstrekt met hun toestemming.",
                     kDarkBlue, {240, 120, 11640, 1905}),
          lessonText("Label6",
                     "Je chat-naam en het paswoord (wachtwoord) zijn strikt persoonlijk, verklap ze aan "
                     "niemand. Het is een beetje zoals de sleutels van je huis : die geef je ook niet aan "
                     "gelijk wie. Geef dus geen informatie over je echte naam of leeftijd via je chat-naam.",
                     kDarkOlive, {240, 2040, 11640, 1545}),
          lessonText("Label7",
                     "Geef je E-mailadres enkel aan personen die je vertrouwt. Gebruik anders een "
                     "gemakkelijk te vervangen (gratis) E-mailadres. Als je dan teveel reclame of andere "
                     "E-mails ontvangt die je niet leuk vindt, dan kun je dat E-mailadres afsluiten.",
                     kDarkRed, {240, 3720, 7035, 2160}),
          lessonText("Label5",
                     "Verzin een wachtwoord dat erg lastig door anderen te raden is en gebruik bijvoorbeeld "
                     "ook cijfers of leestekens tussen de letters.",
                     kDarkOlive, {240, 5880, 7080, 1275}),
      },
      .forward = nextButton(),
      .flow = {flowTo("cmdVolgende", "frmKlaverdak6E")},
      .background = ":/background.bmp",
  });
  // There is no still picture here, the animation takes its place. The last two texts end at 7515
  // and 7680, left of the animation's edge at 8040, which is why they are narrower than those
  // above. The six points under "Kijk dus of :" repeat olive, purple and dark red, so neighbouring
  // points differ in colour; a point inserted between them shifts that pattern.
  screens.push_back({
      .name = "frmKlaverdak6E",
      .texts = {
          lessonText("Label8",
                     "3. Bezoek enkel chat-websites die bepaalde regels opleggen aan hun gebruikers en die "
                     "ook controleren.",
                     kDarkBlue, {240, 120, 11640, 825}),
          lessonText("Label1", "Kijk dus of :", kDarkRed, {240, 1200, 11640, 345}).underline(),
          lessonText("Label6",
                     "- er informatie gegeven wordt over hoe je moet chatten of waar je informatie vindt",
                     kDarkOlive, {240, 1800, 11640, 825}),
          lessonText("Label7",
                     "- er een mogelijkheid (knop) is om andere (vervelende) chatters te negeren of te "
                     "blokkeren ",
                     kPurple, {240, 2640, 11595, 840}),
          lessonText("Label5", "- er moderators aanwezig zijn in de 'kamer'. Hoe meer moderators, hoe beter.",
                     kDarkRed, {240, 3480, 11640, 435}),
          lessonText("Label3", "- er een scheldwoordenfilter aanwezig is", kDarkOlive, {240, 4080, 11640, 465}),
          lessonText("Label4", "- er een 'Help' aanwezig is waar je naar toe kunt als er problemen zijn", kPurple,
                     {240, 4680, 7275, 960}),
          lessonText("Label2",
                     "- je ergens klachten kan indienen en er beschreven wordt wat er met je klacht gebeurt",
                     kDarkRed, {240, 5640, 7440, 915}),
      },
      .forward = nextButton(),
      .flow = {flowTo("cmdVolgende", "frmKlaverdak6F")},
      .animation = Animation{"educator.gif", {8040, 3960, 3180, 3915}},
      .framedAnimation = true,
  });
  // This page has both a picture and an animation, one above the other on the right. The animation
  // ends at 3675 (2160 + 1515) and the picture starts at 3720, which leaves 45 between them.
  // Label7 is cut to a width of 8835 so that it ends at 9075, just before the animation at 9120.
  screens.push_back({
      .name = "frmKlaverdak6F",
      .pictures = {image("img01", {7320, 3720, 4275, 4215}).stretched().picture("kinderen2.gif")},
      .texts = {
          lessonText("Label8",
                     "4. Blijf altijd fatsoenlijk en doe niets dat andere personen kan kwetsen of "
                     "ongemakkelijk maakt : geen (persoonlijk) geruzie of pesten en ook geen onbeleefd "
                     "(schelden en vloeken) of beledigend taalgebruik.",
                     kDarkBlue, {240, 120, 11640, 1185}),
          lessonText("Label6",
                     "Toon respect voor andere mensen : geweld, bedreigingen, racisme, discriminatie en seks "
                     "('pornografie') zijn ongewenst.",
                     kDarkOlive, {240, 1560, 11640, 825}),
          lessonText("Label7",
                     "Bij pesten en andere vormen van bedreiging of belediging meld je dat aan de moderator. "
                     "Blokkeer (indien mogelijk) de dader. ",
                     kPurple, {240, 2640, 8835, 1200}),
          lessonText("Label5",
                     "Be\u00EBindig de chat en verwittig ouders, leerkracht(en), vrienden, ... zodra je "
                     "informatie ontvangt, deelneemt aan gesprekken of beelden tegenkomt, waarbij je een "
                     "ongemakkelijk gevoel krijgt of je bedreigd wordt. ",
                     kDarkRed, {240, 4080, 8145, 2475}),
      },
      .forward = nextButton(),
      .flow = {flowTo("cmdVolgende", "frmKlaverdak6G")},
      .animation = Animation{"cyberhate.gif", {9120, 2160, 2340, 1515}},
      .framedAnimation = true,
  });
  // Here the picture is the backdrop rather than a neighbour of the text. It spans 240 to 8115
  // across and 840 to 7935 down, so the left part of Label7, which starts at 6000, 5280, and the
  // button at 5040, 7200 fall within it. Both depend on lying in front of the picture.
  screens.push_back({
      .name = "frmKlaverdak6G",
      .pictures = {image("img01", {240, 840, 7875, 7095}).stretched().picture("chatkamer2.gif")},
      .texts = {
          lessonText("Label8",
                     "5. Als je met iemand hebt kennis gemaakt via het internet en 'in het echt' wil "
                     "ontmoeten, overleg je eerst met je ouders, leerkracht(en), vrienden, ...",
                     kDarkBlue, {240, 120, 11640, 945}),
          lessonText("Label7",
                     "Spreek dan enkel af in een openbare gelegenheid (caf\u00E9, bibliotheek, \u2026) en neem "
                     "(liefst) iemand mee (of laat minstens aan iemand weten dat je een afspraak hebt en met "
                     "wie en waar).",
                     kDarkRed, {6000, 5280, 5955, 1920}),
      },
      .forward = nextButton(),
      .flow = {flowTo("cmdVolgende", "frmKlaverdak6H")},
  });
  // The last rule, so its button says "Sluiten" and leads to the menu. The pictures are packed
  // closely: webcam2 ends at 4935 above webcam1 at 5040, and webcam1 ends at 10275 beside webcam3
  // at 10320. Enlarging one means shifting the others. size() takes width and height together, so
  // the width 1695 is repeated there in order to set the height to 675.
  screens.push_back({
      .name = "frmKlaverdak6H",
      .pictures = {
          image("img02", {7440, 1200, 4395, 3735}).stretched().picture("webcam2.jpg").framed(),
          image("img01", {7440, 5040, 2835, 2895}).stretched().picture("webcam1.jpg").framed(),
          // A still picture: only its first frame shows.
          image("img03", {10320, 5760, 1635, 1575}).stretched().picture("webcam3.gif"),
      },
      .texts = {
          lessonText("Label8",
                     "6. Bedenk dat bij het chatten foto's, opnames van de webcamera door degene met wie je "
                     "aan het chatten bent opgeslagen en hergebruikt kunnen worden.",
                     kDarkBlue, {240, 120, 11640, 1185}),
          lessonText("Label6",
                     "Een foto van jezelf plaatsen kan natuurlijk leuk zijn, maar het betekent ook dat jouw "
                     "foto door iedereen bekeken kan worden, er een kopie van kan maken en deze op andere "
                     "websites plaatsen. Zonder jouw toelating ! Hou er dus rekening mee. ",
                     kDarkOlive, {240, 1320, 7080, 2145}),
          lessonText("Label7",
                     "Gebruik de webcamera nooit met personen die je niet kent. Ze kunnen jouw beelden "
                     "opslaan en bewaren of aan andere personen laten zien. Het is ook mogelijk dat iemand "
                     "vervelende, z\u00E9\u00E9r ongewenste dingen voor de webcamera gaat doen (bijv. zich "
                     "bloot tonen) en je schrikt je natuurlijk rot als dit gebeurt.",
                     kDarkRed, {240, 3600, 7155, 2760}),
          lessonText("Label5",
                     "Bij het chatten kan men je ook (ongevraagd) berichten met een ongewenste inhoud "
                     "doorsturen. Wees hierop bedacht en (indien mogelijk) blokkeer ze.",
                     kDarkOlive, {240, 6240, 7080, 1515}),
      },
      .forward = volgendeButton("Sluiten", 5280, 7320, 1695).size(1695, 675),
      .flow = {flowTo("cmdVolgende", "frmKlaverdakMenu")},
  });
  // To insert a rule, add its page above and relink the chain: a page between 6G and 6H needs 6G's
  // flow to name it and its own flow to name frmKlaverdak6H. The numbers at the start of the rule
  // texts are typed in by hand and would have to follow.
  return screens;
}

}  // namespace

// Adds the pages in vector order, which puts the side screen 6C2 between 6C and 6D; the flows
// refer to screens by name, so they don't depend on that order.
void registerChatRules(Runtime& runtime) {
  // The vector returned by ruleScreens is gone once the loop ends, so each function has to own its
  // page; capturing the loop variable by reference would leave it dangling. The non-const
  // reference allows the move into the capture. Inside the lambda, which isn't mutable, the page
  // is const, so calling it again builds the lesson from the same unchanged data.
  for (PicturePage& member : ruleScreens())
    runtime.add(lesson([member = std::move(member)] { return picturePage(member); }));
}

}  // namespace kd
