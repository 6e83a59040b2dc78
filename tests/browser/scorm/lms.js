// A learning platform for the test: the SCORM 1.2 run-time (scorm-again)
// as window.API, what an earlier visit left (window.lmsEarlier, set by the
// test before this page's scripts), and the package's SCO for the chapter in
// the page's address (?sco=start/cookies.html) in a frame. What the lesson
// sends is kept in window.lmsRecord for the test to read.
(function () {
  'use strict';
  const record = { values: {}, calls: [], errors: [] };
  window.lmsRecord = record;
  const api = new window.Scorm12API({ autocommit: false, logLevel: 5 });
  api.loadFromJSON({
    core: { student_id: 'lln-0042', student_name: 'Peeters, Lotte', ...((window.lmsEarlier || {}).core || {}) },
  });
  for (const call of ['LMSInitialize', 'LMSCommit', 'LMSFinish']) api.on(call, () => record.calls.push(call));
  api.on('LMSSetValue.cmi.*', (element, value) => {
    record.calls.push(`LMSSetValue ${element}`);
    record.values[element] = value;
  });
  window.API = api;
  // What the run-time holds, as a platform reads it after a visit.
  window.lmsHeld = () => JSON.parse(JSON.stringify(api.cmi.core));
  window.addEventListener('DOMContentLoaded', () => {
    const frame = document.createElement('iframe');
    frame.name = 'sco';
    frame.title = 'Klaverdak';
    frame.allow = 'autoplay; fullscreen';
    frame.src = '/course/' + new URLSearchParams(location.search).get('sco');
    document.body.appendChild(frame);
  });
})();
