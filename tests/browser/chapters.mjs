// The chapters as a teacher links to them (#chapter=NAME), with the screen
// each opens on, in the order the walk takes them; `button` opens the
// chapter from the main menu.
export const CHAPTERS = [
  { name: 'internet', first: 'frmKlaverdak1', button: null },
  { name: 'links', first: 'frmKlaverdak2', button: 'cmdLinks' },
  { name: 'popups', first: 'frmKlaverdak3', button: 'cmdPopups' },
  { name: 'spyware', first: 'frmKlaverdak4', button: 'cmdSpyware' },
  { name: 'cookies', first: 'frmKlaverdak5', button: 'cmdCookies' },
  { name: 'chatten', first: 'frmKlaverdak6', button: 'cmdChatten' },
  { name: 'downloaden', first: 'frmKlaverdak7', button: 'cmdDownloaden' },
];
