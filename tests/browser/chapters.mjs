// The chapters as a teacher links to them (#chapter=NAME), with the screen
// each opens on, in the order the walk takes them; `button` opens the
// chapter from the main menu. The program lists them
// (klaverdak_screen_media writes program_listing.json into the web build,
// beside its site): KLAVERDAK_LISTING names that file, else it is the one
// beside the site folder the script was given (its first argument).
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';

function listingFile() {
  if (process.env.KLAVERDAK_LISTING) return process.env.KLAVERDAK_LISTING;
  const site = process.argv[2];
  const beside = site && join(dirname(resolve(site)), 'program_listing.json');
  if (beside && existsSync(beside)) return beside;
  throw new Error('no program_listing.json beside the site: build the site (./klaverdak.sh web-build) '
    + 'or set KLAVERDAK_LISTING to the listing klaverdak_screen_media wrote');
}

// Everything the program lists of itself: the chapters, each screen's
// chapter and files, the converter's rules, the faces.
export const LISTING = JSON.parse(readFileSync(listingFile(), 'utf8'));

export const CHAPTERS = LISTING.chapters.map((chapter) => ({
  name: chapter.name,
  title: chapter.title,
  first: chapter.first,
  button: chapter.button ? chapter.button.name : null,
}));
