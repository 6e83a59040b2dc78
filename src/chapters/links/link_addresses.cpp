/*
 * Holds the default address of each mock site and resolves a key to the address in use. Screens
 * keep only keys in their tables and call address(), which lets a setting replace the default.
 * hostName() then reduces a full address to its host for places that show no path.
 */
#include "chapters/links/link_addresses.h"

#include <stdexcept>

#include "model/settings.h"

namespace kd::links {

// A fitting address carries the words of its link; the others name their
// kind of site, so that a pupil who reads the information bar can tell.
const AddressDefault kAddressDefaults[] = {
    // The quiz and the closing screen.
    {"links_speelzolder", "http://www.speelzolder.example"},
    {"links_gedichten", "http://www.gedichten.example"},
    {"links_ketnet", "http://www.ketnet.example"},
    {"links_kidcity", "http://www.kidcity.example"},
    {"links_leerlingen", "http://www.leerlingen.example"},
    {"links_kleurplaten", "http://www.kleurplaten.example"},
    {"links_dierentuin", "http://www.dierentuin.example"},
    {"links_chatten", "http://www.chatten.example"},
    {"links_leerkrachten", "http://www.leerkrachten.example"},
    {"links_bibliotheek", "http://www.bibliotheek.example"},
    {"links_kinderchat", "http://www.kinderchat.example"},
    // The link page and its sites.
    {"links_schoenmaker", "http://www.schoenmakerkarel.example"},
    {"links_muziekhoekje", "http://www.jouwmuziekhoekje.example"},
    {"links_bloot", "http://www.blootfotos.example"},
    {"links_bloot_meer", "http://www.porno.example/meer"},
    {"links_moppen", "http://www.onzemoppentrommel.example"},
    {"links_sofieke", "http://www.sofiekeswebsite.example"},
    {"links_kleurplaatjes", "http://www.kleurplaatjes.example"},
    {"links_software", "http://www.virus-software.example"},
    {"links_rekenen", "http://www.vrolijkrekenen.example"},
    {"links_bellen", "http://www.dure-telefoonlijn.example"},
    {"links_bellen_programma", "http://www.nep-belservice.example/peperduur.exe"},
    {"links_cafe", "http://www.cafebijflip.example"},
    {"links_casino", "http://www.casino-gokhuis.example"},
    {"links_boeken", "http://www.bertsboekenwinkel.example"},
    {"links_vreemde_chat", "http://www.chat-met-onbekenden.example"},
    {"links_fietsen", "http://www.primafietsen.example"},
};
// Counted here because the header declares the array without a size, so other files cannot work it
// out themselves.
const int kAddressCount = static_cast<int>(std::size(kAddressDefaults));

std::string address(std::string_view key) {
  for (const AddressDefault& a : kAddressDefaults)
    if (key == a.key) return setting(key, a.url);
  throw std::logic_error("no address " + std::string(key));
}

std::string hostName(const std::string& url) {
  const std::string shown = shownAddress(url);
  return shown.substr(0, shown.find('/'));
}

}  // namespace kd::links
