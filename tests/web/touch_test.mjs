// Thumb-sized controls and readable texts on a small landscape phone, measured in the page: the
// game lists what can be tapped and read on the screen now (Module._isle_survey(), in design
// units), the page turns it into CSS pixels by the canvas's size. The walk goes through the main
// menu, the level map, the garage, a battle with its build menu, tower menu, information card and
// pause screen, and the results window. Run by browser_test.mjs.
import { opts, check } from './harness.mjs';

// The narrowest landscape phone we aim at, and a wide one for the figures.
export const smallPhone = { width: 667, height: 375, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
export const widePhone = { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true };
const kThumb = 44;   // CSS pixels a control takes taps over, at least, each way
const kCap = 9;      // CSS pixels of a text's capitals, at least

const wait = (ms) => new Promise((done) => setTimeout(done, ms));

// What can be tapped and read now (or what the page kept in `window[kept]`), in CSS pixels.
async function survey(p, kept) {
  return p.page.evaluate((kept) => {
    const s = JSON.parse(kept ? window[kept] : window.Module.UTF8ToString(window.Module._isle_survey(1)));
    const b = document.getElementById('canvas').getBoundingClientRect();
    const css = b.width / s.design[0];
    return {
      full: 1366 / s.design[0],   // design units of the running size to full-size ones
      controls: s.controls.map((c) => ({ ...c, cssW: c.hitW * css, cssH: c.hitH * css, cssAcross: c.across * css, cssUp: c.up * css, cssSquare: c.square * css })),
      texts: s.texts.map((t) => ({ ...t, cssCap: t.cap * css })),
    };
  }, kept);
}

// A run played headless is over in a few seconds, so the page itself keeps a survey of the
// screen that shows `text`, from an animation frame `after` game seconds after it first came
// (when what grows in has grown).
function keepSurveyShowing(text, after) {
  return (page) => page.evaluateOnNewDocument((text, after) => {
    const frame = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => frame((t) => {
      callback(t);
      window.keptFrames = (window.keptFrames || 0) + 1;
      const m = window.Module;
      if (window.keptSurvey || !m || !m._isle_survey || (m.isleTime || 0) < 60) return;
      if (!m.UTF8ToString(m._isle_survey(0)).includes(`"text":"${text}"`)) return;
      if (window.firstShown === undefined) window.firstShown = m.isleTime;
      if (m.isleTime >= window.firstShown + after) window.keptSurvey = m.UTF8ToString(m._isle_survey(1));
    });
  }, text, after);
}

// Surveys until `pred` holds (a screen has come), or fails after `timeout` ms.
async function until(p, what, pred, timeout = 60000) {
  const end = Date.now() + timeout;
  for (;;) {
    const s = await survey(p).catch(() => null);
    if (s && pred(s)) return s;
    if (Date.now() >= end) {
      const state = await p.isle().catch(() => ({}));
      check(false, `never came: ${what} (the page ${state.state}, game time ${state.time}; texts: ` +
        (s ? s.texts.map((t) => t.text).slice(0, 12).join(' / ') : 'no survey') + ')');
    }
    await wait(250);
  }
}

const named = (name) => (s) => s.controls.some((c) => c.name === name);
const says = (text) => (s) => s.texts.some((t) => t.text === text);

// A tap on the middle of the control of that caption.
async function tapControl(p, s, name) {
  const c = s.controls.find((k) => k.name === name);
  check(c, `no control "${name}" among ${s.controls.map((k) => k.name).join(', ')}`);
  await p.tap((c.x + c.w / 2) * s.full, (c.y + c.h / 2) * s.full);
}

// Every screen of the walk in a language: [name, survey].
async function walk(ctx, viewport, lang = 'en') {
  const screens = [];
  const look = async (p, name) => {
    await wait(400);   // appearing buttons have grown to their size
    screens.push([name, await survey(p)]);
  };
  const atSize = (page) => page.setViewport(viewport);

  const menu = await ctx.phone(`lang=${lang}`, atSize);
  await menu.untilGameTime(1.5);
  await look(menu, 'main menu');
  await menu.tap(683, 98);   // the play button
  let s = await until(menu, 'the level map', named('location 1'));
  await look(menu, 'level map');
  // The map's Garage button: the middle one of its three.
  const garage = s.controls.filter((c) => c.w > 80 && c.x > s.controls[0].x - 1).sort((a, b) => a.y - b.y)[1];
  await tapControl(menu, s, garage.name);
  s = await until(menu, 'the garage', (k) => !named(garage.name)(k) && k.controls.some((c) => c.name === 'i'));
  await look(menu, 'garage');
  await menu.close();

  const p = await ctx.phone(`lang=${lang}&level=1&seed=7`, atSize);
  await p.untilGameTime(1.0);
  await look(p, 'battle');
  await p.tap(40, 40);        // starts it
  await p.untilGameTime(2.0);
  await p.tap(618, 492);      // a tower place
  await p.untilGameTime(3.0);
  await look(p, 'build menu');
  await p.tap(1124, 561);     // the anti-aircraft gun
  await p.untilGameTime(4.0);
  await p.tap(618, 492);      // its menu
  await p.untilGameTime(5.0);
  await look(p, 'tower menu');
  await p.tap(366, 438);      // another place: the build menu again
  await p.untilGameTime(6.0);
  await p.tap(1173, 611);     // the first kind's "i"
  await p.untilGameTime(7.0);
  await look(p, 'information card');
  await p.page.keyboard.press('Escape');
  await p.untilGameTime(8.0);
  await p.tap(1193, 704);     // pause
  s = await until(p, 'the pause screen', (k) => !named('pause')(k) && k.controls.length > 0 && k.controls.length <= 6);
  await look(p, 'pause');
  await p.close();

  // The winning script taps in full-size units: the half size plays it halved. The results
  // window shows the health kept, "20/20".
  const end = await ctx.phone(`lang=${lang}&level=1&seed=7&headless&frames=30000&input=scenarios/half/map1-win.txt`, async (page) => {
    await atSize(page);
    await keepSurveyShowing('20/20', 3)(page);
  });
  await end.untilEnded();
  check(await end.page.evaluate(() => !!window.keptSurvey), 'the results window never showed (' + await end.page.evaluate(() => window.keptFrames) + ' frames looked at)');
  screens.push(['results', await survey(end, 'keptSurvey')]);
  await end.close();
  return screens;
}

function shortfalls(screens) {
  const small = [];
  const faint = [];
  for (const [screen, s] of screens) {
    for (const c of s.controls)
      if (c.cssAcross < kThumb || c.cssUp < kThumb) small.push(`${screen}: "${c.name}" ${c.cssAcross.toFixed(1)} x ${c.cssUp.toFixed(1)}`);
    for (const t of s.texts)
      if (t.cssCap < kCap) faint.push(`${screen}: "${t.text.slice(0, 30)}" ${t.cssCap.toFixed(1)}`);
  }
  return { small, faint };
}

// The figures for the notes, CSS pixels: how far every control's own taps reach across and up,
// the biggest square of them and their reach through its middle; every text's cap height.
function table(label, screens) {
  for (const [screen, s] of screens) {
    for (const c of s.controls)
      console.log(`figure touch ${label} ${screen} | control "${c.name}" | ${c.cssAcross.toFixed(1)} x ${c.cssUp.toFixed(1)} | square ${c.cssSquare.toFixed(1)} | through the middle ${c.cssW.toFixed(1)} x ${c.cssH.toFixed(1)}`);
    for (const t of s.texts)
      console.log(`figure touch ${label} ${screen} | text "${t.text.replace(/\n/g, ' ').slice(0, 40)}" ${t.font} | ${t.cssCap.toFixed(1)}`);
  }
}

export const cases = {
  // On a 667 x 375 phone the taps every control on every screen takes reach at least 44 CSS
  // pixels across and up, and every text's capitals stand at least 9 CSS pixels high.
  async controlsAreThumbSized(ctx) {
    const screens = await walk(ctx, smallPhone);
    const names = new Set(screens.map(([n]) => n));
    check(names.size === 9, 'the walk missed screens: ' + [...names].join(', '));
    for (const [screen, s] of screens) check(s.controls.length > 0, `no control on the ${screen}`);
    const { small, faint } = shortfalls(screens);
    if (opts.measure) {
      table('667x375', screens);
      for (const f of faint) console.log(`figure touch text under ${kCap} CSS px at 667x375: ${f}`);
    }
    check(small.length === 0, `controls under ${kThumb} CSS px: ` + small.join('; '));
    check(faint.length === 0, `texts under ${kCap} CSS px: ` + faint.join('; '));
  },

  // The same in the languages with the longest texts, where captions and descriptions fill
  // their boxes.
  async textsAreReadableInLongLanguages(ctx) {
    for (const lang of ['ru', 'de']) {
      const screens = await walk(ctx, smallPhone, lang);
      for (const [screen, s] of screens) check(s.texts.length > 0, `${lang}: no text on the ${screen}`);
      const { faint } = shortfalls(screens);
      if (opts.measure) table(`667x375 ${lang}`, screens);
      check(faint.length === 0, `${lang}: texts under ${kCap} CSS px: ` + faint.join('; '));
    }
  },
};

// With --measure: the same walk on the wide phone, for the table of figures.
export async function measureTouch(ctx) {
  const opened = [];
  const phoneCtx = { ...ctx, phone: async (query, prepare) => {
    const { Phone } = await import('./harness.mjs');
    const p = new Phone(ctx.browser, ctx.base);
    opened.push(p);
    return p.open(query, prepare);
  } };
  try {
    table('915x412', await walk(phoneCtx, widePhone));
  } catch (e) {
    console.log('FAIL the touch figures at 915x412: ' + e.message);
  }
  for (const p of opened) await p.close().catch(() => {});
}
