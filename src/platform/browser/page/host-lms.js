// The page inside a school's learning platform (Smartschool, Moodle, ...),
// which speaks SCORM 1.2 to the lesson through an `API` object in one of the
// windows around it. Without such a platform the page is as it always is:
// nothing here reaches the network or keeps anything.
//
// Written to the platform, and nothing else (a child's data: what the teacher
// needs to follow the class):
//   cmi.core.lesson_status    "incomplete" once the chapter starts, "completed"
//                             when its last screen is reached
//   cmi.core.lesson_location  the chapter's screen the pupil is on, to go on
//                             there when the chapter is opened again
//   cmi.core.score.raw/min/max  the link quiz's first check, 0 to 100
//   cmi.core.session_time     how long this visit lasted
//   cmi.core.exit             "suspend" while the chapter is not done, so the
//                             platform keeps the place for the next visit
// Read: cmi.core.student_name, lesson_status, lesson_location, score.raw.
'use strict';

(function (root) {

  // A window of another site cannot be looked into: it has no API for us.
  const apiOf = (win) => {
    try {
      const api = win && win.API;
      return api && typeof api.LMSInitialize === 'function' ? api : null;
    } catch (e) {
      return null;
    }
  };
  const parentOf = (win) => {
    try {
      return win.parent && win.parent !== win ? win.parent : null;
    } catch (e) {
      return null;
    }
  };
  const openerOf = (win) => {
    try {
      return win.opener || null;
    } catch (e) {
      return null;
    }
  };

  // As SCORM 1.2 says: this window and at most seven above it, then the
  // window that opened this one and those above it.
  const kMaxSteps = 7;
  function lookUp(win) {
    for (let steps = 0; win; steps++) {
      const api = apiOf(win);
      if (api) return api;
      if (steps === kMaxSteps) return null;
      win = parentOf(win);
    }
    return null;
  }
  function findApi(win) {
    return lookUp(win) || lookUp(openerOf(win));
  }

  // Platforms give "Achternaam, Voornaam". Classmates and the lessons call a
  // child by the first name, and the closing screen's label holds about one
  // word: the name box suggests the first name. A name without a comma is
  // taken whole.
  function firstName(studentName) {
    const name = String(studentName || '').trim();
    const comma = name.indexOf(',');
    if (comma < 0) return name;
    const first = name.slice(comma + 1).trim();
    return first || name.slice(0, comma).trim();
  }

  // SCORM 1.2's time span: HHHH:MM:SS.SS.
  function sessionTime(ms) {
    const hundredths = Math.max(0, Math.floor(ms / 10));
    const pad = (n, size) => String(n).padStart(size, '0');
    const seconds = Math.floor(hundredths / 100);
    return `${pad(Math.min(9999, Math.floor(seconds / 3600)), 4)}:${pad(Math.floor(seconds / 60) % 60, 2)}:` +
           `${pad(seconds % 60, 2)}.${pad(hundredths % 100, 2)}`;
  }

  // The lesson's link to the platform, or null when there is none (or it
  // will not start a session).
  function connect(win, now = () => Date.now()) {
    const api = findApi(win);
    if (!api) return null;
    // Whatever the platform answers or throws, the lesson goes on; its error
    // is read (as SCORM asks after a failed call) and left at that.
    const call = (name, ...args) => {
      try {
        const answer = String(api[name](...args));
        if (answer === 'false') api.LMSGetLastError();
        return answer;
      } catch (e) {
        return 'false';
      }
    };
    if (call('LMSInitialize', '') !== 'true') return null;
    const get = (element) => {
      const value = call('LMSGetValue', element);
      return value === 'false' || value === 'undefined' || value === 'null' ? '' : value;
    };
    const startedAt = now();
    let status = get('cmi.core.lesson_status');
    let scored = get('cmi.core.score.raw') !== '';
    const done = () => status === 'completed' || status === 'passed';
    // A finished chapter opened again starts at its beginning.
    const location = done() ? '' : get('cmi.core.lesson_location');
    let finished = false;

    const set = (element, value) => call('LMSSetValue', element, String(value));
    const commit = () => {
      set('cmi.core.session_time', sessionTime(now() - startedAt));
      call('LMSCommit', '');
    };

    return {
      name: firstName(get('cmi.core.student_name')),
      resumeScreen: location,
      // A screen of this chapter is on: where to go on next time, and
      // whether the chapter is done.
      screenShown(screen, endsChapter) {
        if (finished) return;
        set('cmi.core.lesson_location', screen);
        if (endsChapter && !done()) {
          status = 'completed';
          set('cmi.core.lesson_status', status);
        } else if (!done() && status !== 'incomplete') {
          status = 'incomplete';
          set('cmi.core.lesson_status', status);
        }
        commit();
      },
      // The link quiz's first check counts; later ones are the pupil practising.
      quizScored(percent) {
        if (finished || scored) return;
        scored = true;
        set('cmi.core.score.min', 0);
        set('cmi.core.score.max', 100);
        set('cmi.core.score.raw', Math.max(0, Math.min(100, Math.round(percent))));
        commit();
      },
      // The pupil leaves or the program ends: once.
      finish() {
        if (finished) return;
        finished = true;
        set('cmi.core.exit', done() ? '' : 'suspend');
        commit();
        call('LMSFinish', '');
      },
      get finished() {
        return finished;
      },
    };
  }

  // Whether the page is shown in a frame of another site (a learning
  // platform elsewhere), where a service worker may not be had.
  function framedByAnotherSite(win) {
    try {
      if (win.top === win) return false;
      return win.top.location.origin !== win.location.origin;
    } catch (e) {
      return true;
    }
  }

  const lms = { findApi, firstName, sessionTime, connect, framedByAnotherSite };
  if (typeof module === 'object' && module.exports) {
    module.exports = lms;
    return;
  }
  // In the page: one room of window.kdPage. The program reads the name and
  // the place before the splash, and tells what the platform hears.
  const page = (root.kdPage = root.kdPage || {});
  const link = connect(root);
  page.lms = link;
  page.framedElsewhere = framedByAnotherSite(root);
  page.host = page.host || {};
  Object.assign(page.host, {
    lmsName: () => (link ? link.name : ''),
    lmsResumeScreen: () => (link ? link.resumeScreen : ''),
    lmsScreenReached(screen, endsChapter) {
      if (link) link.screenShown(screen, endsChapter);
    },
    lmsQuizScored(percent) {
      if (link) link.quizScored(percent);
    },
  });
  if (link) root.addEventListener('pagehide', () => link.finish());
})(typeof window === 'object' ? window : globalThis);
