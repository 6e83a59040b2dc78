// The page's first script. The splash's picture (index.html) comes alone,
// so that on a weak school line the pupil sees the splash at once. Then,
// all at once: the page's scripts, in the order data-scripts names them,
// the program (data-program, which its script fetches when it runs) and
// the start's faces, upright Liberation Sans, as host-kit.js waits for
// them. A picture that cannot come holds nothing up.
'use strict';

(function (me) {
  const picture = document.querySelector('.kd-first img');
  function loadTheRest() {
    const program = document.createElement('link');
    Object.assign(program, { rel: 'preload', as: 'fetch', href: me.dataset.program, crossOrigin: 'anonymous' });
    document.head.appendChild(program);
    if (document.fonts) {
      document.fonts.forEach((face) => {
        if (face.family.replace(/^["']|["']$/g, '') === 'Liberation Sans' && face.style === 'normal') {
          face.load().catch(() => {});
        }
      });
    }
    for (const address of me.dataset.scripts.trim().split(/\s+/)) {
      const script = document.createElement('script');
      script.src = address;
      // Run in the order they are named, as the page's own scripts would.
      script.async = false;
      document.head.appendChild(script);
    }
  }
  if (!picture || picture.complete) {
    loadTheRest();
  } else {
    picture.addEventListener('load', loadTheRest, { once: true });
    picture.addEventListener('error', loadTheRest, { once: true });
  }
})(document.currentScript);
