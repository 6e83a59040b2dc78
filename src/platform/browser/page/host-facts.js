// What a web page knows of the computer it runs on, for the spyware
// chapter's facts page. What the browser does not tell is ''.
'use strict';

(function (page) {
  // Names in Dutch, as the lesson says them: "Nederlands", "België".
  const dutch = (type, code) => {
    try {
      return new Intl.DisplayNames(['nl'], { type, fallback: 'none' }).of(code) || '';
    } catch (e) {
      return '';
    }
  };
  const locale = () => {
    try {
      return new Intl.Locale(navigator.language || '');
    } catch (e) {
      return null;
    }
  };
  const browser = () => {
    const brands = (navigator.userAgentData && navigator.userAgentData.brands) || [];
    const named = brands.find((b) => !/Not.?A.?Brand|Chromium/i.test(b.brand)) ||
                  brands.find((b) => /Chromium/i.test(b.brand));
    // "Google Chrome" and "Microsoft Edge" as people call them.
    if (named) return { name: named.brand.replace(/^(Google|Microsoft) /, ''), major: named.version, minor: '0' };
    const ua = navigator.userAgent;
    for (const [name, pattern] of [['Firefox', /Firefox\/(\d+)\.(\d+)/], ['Edge', /Edg\/(\d+)\.(\d+)/],
                                   ['Chrome', /Chrome\/(\d+)\.(\d+)/], ['Safari', /Version\/(\d+)\.(\d+).*Safari/]]) {
      const m = pattern.exec(ua);
      if (m) return { name, major: m[1], minor: m[2] };
    }
    return { name: '', major: '', minor: '' };
  };
  const facts = {
    // The program names the system from these (system_name.h).
    platform: () => (navigator.userAgentData && navigator.userAgentData.platform) || navigator.platform || '',
    userAgent: () => navigator.userAgent || '',
    touchPoints: () => navigator.maxTouchPoints || 0,
    memoryGiB: () => navigator.deviceMemory || '',
    processorCount: () => navigator.hardwareConcurrency || '',
    timeZone: () => Intl.DateTimeFormat().resolvedOptions().timeZone || '',
    browserName: () => browser().name,
    browserMajor: () => browser().major,
    browserMinor: () => browser().minor,
    languageName: () => (locale() ? dutch('language', locale().language) : ''),
    countryName: () => (locale() && locale().region ? dutch('region', locale().region) : ''),
    screenWidth: () => screen.width,
    screenHeight: () => screen.height,
    colorDepth: () => screen.colorDepth,
  };

  Object.assign(page.host, {
    fact(name) {
      return facts[name] ? String(facts[name]() ?? '') : '';
    },
  });
})(window.kdPage = window.kdPage || {});
