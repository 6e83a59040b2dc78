/*
 * Holds the Dutch terms of use as a fixed table of lines and joins them into one text for a text
 * box. The table is constexpr and its entries are views of string literals, so nothing is
 * allocated until agreementText runs. The line division is part of the data: a sentence runs on
 * over several entries, most of which end in a blank before the break, and an empty entry
 * separates two paragraphs. Section numbers are typed into the headings, so a section put in
 * between means renumbering the later ones by hand.
 */
#include "chapters/start/agreement_text.h"

#include <string_view>

namespace kd {

namespace {
// One entry per line; "" is the empty line between paragraphs.
constexpr std::string_view kLines[] = {
    "Deze overeenkomst geldt voor het downloaden van software van de websites van ",
    "KOLDAM en voor het gebruik van de e-mailadressen van KOLDAM. Lees ze even rustig ",
    "door : goede afspraken maken goede vrienden.",
    "Ben je jonger dan 18 jaar, vraag dan aan je ouders of aan je leerkracht om deze ",
    "overeenkomst samen met jou te lezen.",
    "",
    "KLAVERDAK leert kinderen veilig surfen op het internet. Het programma toont hoe ",
    "pop-ups, foute links, spyware, cookies, chatten en downloaden werken, met ",
    "oefeningen die veilig zijn om uit te proberen.",
    "",
    "1. Software",
    "Onder \"software\" verstaan we het programma zelf, de bijhorende bestanden ",
    "(afbeeldingen, animaties, geluiden, muziek en filmpjes), de handleiding en alle ",
    "andere documenten die er samen mee verspreid worden. Ook latere versies en ",
    "verbeteringen die KOLDAM ter beschikking stelt, vallen onder deze overeenkomst.",
    "",
    "2. Gebruiksrecht",
    "Je mag de software gebruiken op zoveel computers als je wil, thuis, op school of ",
    "in een vereniging. De software is \"in gebruik\" zodra ze in het werkgeheugen van ",
    "een computer geladen is of op een harde schijf of in een netwerk is geinstalleerd. ",
    "Een school mag de software op alle computers van haar klassen en van haar ",
    "computerlokaal installeren, zodat alle leerlingen ermee kunnen werken.",
    "",
    "3. Eigendom en FreeWare",
    "De software blijft de intellectuele eigendom van KOLDAM. Ze wordt je aangeboden ",
    "als \"FreeWare\" : je mag ze gratis gebruiken, kopieren en doorgeven aan anderen, ",
    "op voorwaarde dat je ze volledig en ongewijzigd doorgeeft, samen met deze ",
    "overeenkomst. Vermeld daarbij altijd de naam KOLDAM als maker.",
    "",
    "4. Wat niet mag",
    "Het is niet toegestaan de software of een deel ervan te verkopen, te verhuren, ",
    "te publiceren (bijvoorbeeld op een cd-rom bij een tijdschrift) of door ",
    "bibliotheken of uitleendiensten te laten uitlenen zonder de schriftelijke ",
    "toestemming van KOLDAM. Je mag de naam KOLDAM of het logo van KOLDAM ook niet ",
    "gebruiken voor eigen producten of reclame.",
    "",
    "5. Aansprakelijkheid",
    "De software wordt aangeboden zoals ze is, zonder enige waarborg. KOLDAM heeft de ",
    "software met zorg gemaakt en getest, maar kan niet garanderen dat ze foutloos ",
    "werkt of geschikt is voor jouw doel. KOLDAM is niet aansprakelijk voor schade ",
    "van welke aard ook (verlies van gegevens, defecten aan je computer, ...) die het ",
    "gevolg zou zijn van het gebruik of het niet kunnen gebruiken van de software. ",
    "Ook voor de inhoud van websites waarnaar de software verwijst, is KOLDAM niet ",
    "verantwoordelijk : die inhoud kan veranderen zonder dat wij het weten.",
    "",
    "6. Aanpassen",
    "Je mag de software aanpassen, vertalen of uit elkaar halen om te leren hoe ze ",
    "werkt, binnen de grenzen van de auteursrechten van de maker. Een aangepaste ",
    "versie mag je niet verspreiden onder de naam van KOLDAM. Heb je iets verbeterd of ",
    "vertaald ? Laat het ons weten : misschien kunnen anderen er ook van genieten.",
    "",
    "7. Systemen",
    "De software werkt op de gangbare computersystemen. De vereisten (besturingssysteem, ",
    "geheugen, geluidskaart, schermresolutie) staan vermeld op de website van KOLDAM ",
    "en in de handleiding. Op andere systemen kan de software werken, maar daar geven ",
    "we geen ondersteuning voor.",
    "",
    "8. Jouw mening",
    "Heb je advies, een verbetering of heb je een fout gevonden ? Stuur dan een ",
    "e-mail naar KOLDAM. Zo kunnen we de software samen nog beter maken. Alvast ",
    "bedankt ! Vermeld in je bericht welke versie je gebruikt en op welk systeem, ",
    "en beschrijf zo goed mogelijk wat je deed toen de fout optrad.",
    "",
    "9. Gegevens op het internet",
    "Gegevens die over het internet verstuurd worden, kunnen door anderen gelezen, ",
    "veranderd of misbruikt worden. KOLDAM kan daarvoor niet instaan. Het is jouw ",
    "eigen plicht om je computer en je gegevens te beschermen, bijvoorbeeld met een ",
    "virusscanner en een firewall die up-to-date zijn. Geef nooit zomaar je naam, je ",
    "adres, je telefoonnummer of je wachtwoorden door aan iemand die je niet kent.",
    "",
    "10. E-mailadressen",
    "De e-mailadressen van KOLDAM zijn bedoeld voor persoonlijk contact. Het is ",
    "verboden er reclame (spam), virussen, illegale kopieen of andere ongewenste ",
    "berichten naar te sturen. Piraterij wordt niet getolereerd. KOLDAM verkoopt of ",
    "verhuurt jouw e-mailadres nooit aan anderen.",
    "",
    "11. Aanvaarding",
    "Wie de software downloadt of gebruikt, aanvaardt daarmee alle bepalingen van deze ",
    "overeenkomst. Ga je er niet mee akkoord, gebruik de software dan niet en wis ze ",
    "van je computer. KOLDAM kan deze overeenkomst aanpassen; de nieuwe versie staat ",
    "dan op de website van KOLDAM.",
    "",
    "12. Toepasselijk recht",
    "Op deze overeenkomst is het Belgisch recht van toepassing. Bij een geschil zijn ",
    "enkel de rechtbanken van het gerechtelijk arrondissement van de maatschappelijke ",
    "zetel van KOLDAM bevoegd.",
    "",
    "KOLDAM - Uw partner in educatieve software",
};
}  // namespace

// Builds the whole text anew at each call and returns it by value, so the caller owns its copy and
// may change it without touching the table.
std::string agreementText() {
  std::string text;
  // The table order is the reading order. The loop takes its bounds from the array, so lines can
  // be added or removed without a count to keep in step.
  for (std::string_view line : kLines) {
    // The break goes in front of every line but the first, so the text neither starts nor ends
    // with one. The lines "a", "" and "b" give "a", then "a" with one break, then "a", two breaks
    // and "b", which shows as one empty line. The test looks at the text so far and not at the
    // line number, so the table has to start with a line that is not empty: an empty first entry
    // would leave no trace.
    if (!text.empty()) text += "\r\n";
    // The line goes in unchanged, its trailing blank included. That blank stands before the break
    // and keeps words apart if the breaks are ever taken out.
    text += line;
  }
  // The last entry is the closing line with the maker's name, and no break follows it.
  return text;
}

}  // namespace kd
