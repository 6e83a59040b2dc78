/*
 * Keeps a fixed table of screen changes and answers which screen follows when a given control of a
 * given screen is used. A row is found by the pair of screen name and control name, because the
 * same control name occurs on many screens. flowTarget scans the rows from the top and hands back
 * the target name, while screenFlow exposes the whole table for reading. Nothing here changes at
 * run time, so the functions can be called in any order.
 */
#include "shell/flow.h"

#include <algorithm>

namespace kd {

namespace {
// Every plain handover of the program. Handovers that depend on which
// element was clicked (the link page) or that show a shared instance are
// made by their screens themselves. A target that is not built into the
// program is not followed.
constexpr FlowStep kFlow[] = {
    {"frmIntro", "Timer1", "frmKlaverdak1"},
    {"frmKlaverdak1", "cmdVolgende", "frmKlaverdak1B"},
    {"frmKlaverdak1B", "cmdVolgende", "frmKlaverdak1C"},
    {"frmKlaverdak1C", "cmdVolgende", "frmKlaverdakMenu"},
    {"frmKlaverdakMenu", "cmdLinks", "frmKlaverdak2"},
    {"frmKlaverdakMenu", "cmdPopups", "frmKlaverdak3"},
    {"frmKlaverdakMenu", "cmdSpyware", "frmKlaverdak4"},
    {"frmKlaverdakMenu", "cmdCookies", "frmKlaverdak5"},
    {"frmKlaverdakMenu", "cmdChatten", "frmKlaverdak6"},
    {"frmKlaverdakMenu", "cmdDownloaden", "frmKlaverdak7"},
    {"frmKlaverdakMenu", "cmdVolgende", "frmEinde"},
    {"frmKlaverdakMenu", "mnuSluiten", "frmEinde"},
    {"frmKlaverdakMenu", "mnuInfo", "frmGebruik"},
    {"frmKlaverdak2", "lblVolgende", "frmKlaverdak2B"},
    {"frmKlaverdak2B", "lblVolgende", "frmKlaverdak2C"},
    {"frmKlaverdak2C", "lblVolgende", "frmKlaverdak2D"},
    {"frmKlaverdak2D", "lblVolgende", "frmKlaverdak2F"},
    {"frmKlaverdak2F", "cmdVolgende", "frmKlaverdakMenu"},
    {"frmKlaverdak3", "lblVolgende", "frmKlaverdak3B"},
    {"frmKlaverdak3B", "lblVolgende", "frmKlaverdak3C"},
    {"frmKlaverdak3C", "cmdTonen1", "frmKlaverdak3D"},
    {"frmKlaverdak3C", "cmdTonen2", "frmKlaverdak3E"},
    {"frmKlaverdak3C", "cmdTonen3", "frmKlaverdak3F"},
    {"frmKlaverdak3C", "lblVolgende", "frmKlaverdak3G"},
    {"frmKlaverdak3D", "lblVolgende", "frmKlaverdak3C"},
    {"frmKlaverdak3E", "lblVolgende", "frmKlaverdak3C"},
    {"frmKlaverdak3F", "lblVolgende", "frmKlaverdak3C"},
    {"frmKlaverdak3G", "cmdVolgende", "frmKlaverdakMenu"},
    {"frmKlaverdak4", "cmdVolgende", "frmKlaverdak4B"},
    {"frmKlaverdak4B", "cmdVolgende", "frmKlaverdakMenu"},
    {"frmKlaverdak5", "cmdVolgende", "frmKlaverdak5B"},
    {"frmKlaverdak5B", "cmdVolgende", "frmKlaverdakMenu"},
    {"frmKlaverdak6", "cmdVolgende", "frmKlaverdak6B"},
    {"frmKlaverdak6B", "cmdVolgende", "frmKlaverdak6B2"},
    {"frmKlaverdak6B2", "cmdVolgende", "frmKlaverdak6C"},
    {"frmKlaverdak6C", "cmdInfo", "frmKlaverdak6C2"},
    {"frmKlaverdak6C2", "cmdVolgende", "frmKlaverdak6C"},
    {"frmKlaverdak6C", "cmdVolgende", "frmKlaverdak6D"},
    {"frmKlaverdak6D", "cmdVolgende", "frmKlaverdak6E"},
    {"frmKlaverdak6E", "cmdVolgende", "frmKlaverdak6F"},
    {"frmKlaverdak6F", "cmdVolgende", "frmKlaverdak6G"},
    {"frmKlaverdak6G", "cmdVolgende", "frmKlaverdak6H"},
    {"frmKlaverdak6H", "cmdVolgende", "frmKlaverdakMenu"},
    {"frmKlaverdak7", "cmdVolgende", "frmKlaverdak7B"},
    {"frmKlaverdak7B", "cmdVolgende", "frmKlaverdak7B2"},
    {"frmKlaverdak7B2", "cmdVolgende", "frmKlaverdak7C"},
    {"frmKlaverdak7C", "cmdVolgende", "frmKlaverdak7C2"},
    {"frmKlaverdak7C2", "cmdVolgende", "frmKlaverdak7C3"},
    {"frmKlaverdak7C3", "cmdVolgende", "frmKlaverdak7C4"},
    {"frmKlaverdak7C4", "cmdVolgende", "frmKlaverdak7D"},
    {"frmKlaverdak7D", "cmdVolgende", "frmKlaverdak7E"},
    {"frmKlaverdak7E", "cmdVolgende", "frmKlaverdakMenu"},
};
}  // namespace

// The span takes its length from the array, so a new row shows up here without further change. The
// array and the literals it views are static, so callers may keep the span or its strings for the
// whole run.
std::span<const FlowStep> screenFlow() { return kFlow; }

// Both names are compared exactly, case included. "cmdVolgende" alone would be ambiguous: from
// "frmKlaverdak1" it gives "frmKlaverdak1B", from "frmKlaverdakMenu" it gives "frmEinde".
std::optional<std::string_view> flowTarget(std::string_view from, std::string_view control) {
  auto it = std::find_if(std::begin(kFlow), std::end(kFlow), [&](const FlowStep& s) {
    return s.from == from && s.control == control;
  });
  // A pair without a row is a normal answer, not an error, so callers must test the result before
  // using it.
  if (it == std::end(kFlow)) return std::nullopt;
  // The view points at a literal in the table, not at the arguments, so it outlives them. If a
  // pair were listed twice, the upper row would win.
  return it->to;
}

}  // namespace kd
