// How the walk, the site check, the figures and the screenshot tools start
// Debian's Chromium: without a sandbox or GPU, and without the browser's
// own traffic (updates, sync, QUIC), so that all it fetches is the page's.
export const CHROMIUM = '/usr/bin/chromium';
export const QUIET_FLAGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                            '--disable-background-networking', '--disable-component-update', '--disable-sync'];
// Nothing leaves this machine, not even a web link a lesson opens: every
// address but the loopback goes to a closed port.
export const LOOPBACK_ONLY = ['--proxy-server=http://127.0.0.1:9',
                              '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'];
// The tunes and the film play without a click first.
export const AUTOPLAY = '--autoplay-policy=no-user-gesture-required';
