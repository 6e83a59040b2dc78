// The start: the program's module set up, the page's rooms handed to it as
// one host, and what the whole page listens to. Loaded after the rooms.
'use strict';

(function (page) {
  window.Module = {
    preRun: [() => page.kit.beforeStart()],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    monitorRunDependencies() {},
    onAbort() {
      page.kit.cannotStart();
    },
  };

  Object.assign(page.host, {
    // When the pupil first saw the splash, ms since the page opened (-1: not
    // known): its three seconds count from then.
    splashSeenAt: () => page.firstScreen.seenAt(),
    started() {
      document.body.classList.add('running');
      // The browser's Back button stays in the lesson.
      history.pushState({ klaverdak: true }, '');
      window.addEventListener('popstate', () => history.pushState({ klaverdak: true }, ''));
      // Once it runs, the service worker keeps the whole site for the next
      // visit, also without a network (sw.js).
      // It starts once the pupil is under way, so that what the splash and
      // the first lesson need comes first.
      // Inside a school's learning platform the platform keeps the lesson:
      // a frame under another site's scope may not have a worker, and the
      // package is the platform's to update.
      if ('serviceWorker' in navigator && !page.lms && !page.framedElsewhere) {
        setTimeout(() => navigator.serviceWorker.register(page.media.workerAddress()).catch(() => {}), 10000);
      }
    },
    quit() {
      for (const id of [...page.layers.keys()]) page.host.layerClose(id);
      for (const id of page.media.players()) page.host.mediaDrop(id);
      document.body.classList.add('ended');
      if (page.lms) {
        page.lms.finish();
        // The platform opens the chapter again from its own page; a new
        // start here would no longer be followed.
        const again = document.querySelector('#ended a');
        if (again) again.hidden = true;
      }
    },
  });
  // The program calls the page by this one object, set once.
  window.kdHost = page.host;

  // Enter or Space held down repeats its key press: only the first may click,
  // or holding Enter would click on through the screens it leads to.
  document.addEventListener('keydown', (e) => {
    if (e.repeat && (e.key === 'Enter' || e.key === ' ')) {
      e.preventDefault();
      e.stopPropagation();
    }
  }, true);
  for (const kind of ['pointerdown', 'keydown', 'touchend']) {
    document.addEventListener(kind, page.media.firstGesture, true);
  }
  // A face that arrives later than the text it shows is drawn anew.
  if (document.fonts) {
    document.fonts.addEventListener('loadingdone', () => {
      for (const layer of page.layers.values()) page.askForWholeScene(layer);
    });
  }
  // A new zoom changes the device's pixels, not always the page's.
  window.addEventListener('resize', () => {
    for (const layer of page.layers.values()) page.measureLayer(layer);
  });
})(window.kdPage = window.kdPage || {});
