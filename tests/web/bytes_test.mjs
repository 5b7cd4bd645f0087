// What a first visit downloads: the packs' two parts, the bytes before the main menu's first frame
// on three phones, the loading bar's count, and a player who reaches the level map before the rest
// of the files has come. Each visit in a fresh browser profile. Run by browser_test.mjs; with
// --measure it also times each phone's first frame on a slow 4G link ("figure ..." lines).
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { opts, requests, Phone, check } from './harness.mjs';

const resources = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../Resources');
const FIRST_VISIT_LIMIT = 5e6;
const phones = {
  'landscape 915x412 dpr 2.625': { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true },
  'landscape 667x375 dpr 2': { width: 667, height: 375, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true },
  'upright 412x915 dpr 2.625': { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: false },
};
// A slow 4G link: 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip.
const slow4G = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

// The files of one pack part, from the metadata its loader script carries.
function packFiles(name) {
  const js = fs.readFileSync(path.join(opts.web, name + '.js'), 'utf8');
  const data = fs.readFileSync(path.join(opts.web, name + '.data'));
  const files = new Map();
  for (const m of js.matchAll(/"filename": "\/res\/([^"]+)", "start": (\d+), "end": (\d+)/g)) files.set(m[1], data.subarray(+m[2], +m[3]));
  return files;
}

// A visit in a fresh profile: the page at `query` on `phone`, until the main menu's first frame.
async function visit(browser, base, phone, query, prepare) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  const lines = [];
  page.on('console', (m) => {
    lines.push(m.text());
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push('page error: ' + e.message));
  await page.setViewport(phone);
  await page.setBypassServiceWorker(true); // every download goes to the server, where it is counted
  if (prepare) await prepare(page);
  const from = requests.length;
  const askedAt = Date.now();
  await page.goto(base + '/index.html?' + query);
  await page.waitForFunction(() => window.isle && (window.isle.firstFrameAt || window.isle.state === 'error'), { polling: 50, timeout: 240000 });
  const isle = await page.evaluate(() => window.isle);
  check(isle.state !== 'error', 'the page failed: ' + errors.join(' | '));
  const before = requests.slice(from).filter((r) => r.at < isle.firstFrameAt);
  // The shared phone's taps and looks on this page.
  const p = Object.assign(new Phone(browser, base), { page, errors });
  return {
    context, page, errors, lines, isle, before, phone: p,
    bytes: before.reduce((sum, r) => sum + r.bytes, 0),
    seconds: (isle.firstFrameAt - askedAt) / 1000,
    close: () => context.close(),
  };
}

const untilLaterArrived = (page) =>
  page.waitForFunction(() => window.isle.laterDownload.state === 'arrived', { polling: 100, timeout: 120000 });

// ------------------------------------------------------------------ the cases
export const cases = {
  // Each size's two parts hold every file of that size once; the fonts come as they are (text stays
  // crisp), the sheets as smaller palette pictures; the first part names the later part's files.
  async packsHoldEveryFileOnce() {
    const png = (bytes) => bytes.subarray(1, 4).toString() === 'PNG';
    const paletted = (bytes) => png(bytes) && bytes[25] === 3;
    for (const size of ['full', 'half']) {
      const first = packFiles(`pack-${size}-first`);
      const later = packFiles(`pack-${size}-later`);
      check(first.size > 10 && later.size > 10, `${size}: a part is empty`);
      for (const f of first.keys()) check(!later.has(f), `${size}: ${f} is in both parts`);
      const listed = first.get('later-files.txt').toString().split('\n').filter((l) => l);
      check(JSON.stringify(listed.sort()) === JSON.stringify([...later.keys()].sort()), `${size}: later-files.txt does not name the later part`);
      const low = size === 'half' ? 'low/' : '';
      for (const f of ['fonts/buttons.png', 'fonts/smalltext.png', 'plist/interface.png', 'images/mainScene/bg.jpg', 'ini/creeps.xml', 'lang/en.plist'])
        check(first.has(low + f) || first.has(f), `${size}: the main menu's ${f} is not in the first part`);
      for (const [name, bytes] of first) {
        if (!name.startsWith(low + 'fonts/') || !name.endsWith('.png')) continue;
        check(Buffer.compare(bytes, fs.readFileSync(path.join(resources, name))) === 0, `${size}: the font picture ${name} is not the lossless one`);
      }
      for (const f of ['plist/creep.png', 'plist/islands/island_1.png']) {
        const bytes = later.get(low + f);
        check(bytes && paletted(bytes), `${size}: ${low + f} is not a palette picture in the later part`);
        check(bytes.length < fs.statSync(path.join(resources, low + f)).size, `${size}: ${low + f} is not smaller than its lossless picture`);
      }
      check(paletted(first.get(low + 'plist/interface.png')), `${size}: the interface sheet is not a palette picture`);
    }
  },

  // The difference score that decides whether a quantised picture may replace its lossless one:
  // the interface sheet as the pack has it holds, the same sheet brought down to 4 colours fails.
  async theDifferenceScoreTellsALikePictureFromAPoorOne() {
    const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'isle-score-'));
    try {
      const lossless = path.join(resources, 'plist/interface.png');
      const packed = path.join(tmp, 'packed.png');
      fs.writeFileSync(packed, packFiles('pack-full-first').get('plist/interface.png'));
      const poor = path.join(tmp, 'poor.png');
      const q = spawnSync('pngquant', ['--force', '--output', poor, '4', lossless]);
      check(q.status === 0, 'pngquant could not make the poor picture: ' + q.stderr);
      const python = fs.existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3';
      const score = (other) => spawnSync(python, [path.join(resources, '../tools/web/make-packs.py'), '--score', lossless, other], { encoding: 'utf8' });
      const like = score(packed);
      check(like.status === 0 && /holds/.test(like.stdout), 'the packed sheet does not hold: ' + like.stdout + like.stderr);
      const unlike = score(poor);
      check(unlike.status === 1 && /fails/.test(unlike.stdout), 'a 4-colour sheet passes: ' + unlike.stdout + unlike.stderr);
      console.log('figure difference_score interface.png: packed ' + like.stdout.trim() + '; 4 colours ' + unlike.stdout.trim());
    } finally {
      fs.rmSync(tmp, { recursive: true, force: true });
    }
  },

  // On each phone the main menu's first frame waits for at most 5 MB, all of it counted by the
  // loading bar, which says the megabytes left; the rest of the pack comes after that frame.
  async firstVisitAtThreePhoneSizes(ctx) {
    for (const [name, phone] of Object.entries(phones)) {
      const v = await visit(ctx.browser, ctx.base, phone, 'seed=7', (page) =>
        page.evaluateOnNewDocument(() => {
          // Every text the bar is given, in order: the observer is called once for a batch of
          // changes (on a fast machine a whole download may come in one), so each change's own
          // new text is kept, not only the one standing when the observer runs.
          window.isleLoadingTexts = [];
          new MutationObserver((records) => {
            const t = document.getElementById('loading-text');
            for (const r of records)
              if (r.target === t) for (const n of r.addedNodes) window.isleLoadingTexts.push(n.textContent);
          }).observe(document, { subtree: true, childList: true });
        }));
      try {
        const wanted = v.isle.pack + '-first';
        check(v.isle.pack === 'pack-half', `${name}: a canvas of ${v.isle.cssAcross} CSS pixels took ${v.isle.pack}`);
        check(v.before.some((r) => r.url === '/' + wanted + '.data'), `${name}: ${wanted}.data was not fetched before the first frame`);
        check(!v.before.some((r) => /-later\./.test(r.url)), `${name}: the later part was fetched before the first frame`);
        check(v.bytes <= FIRST_VISIT_LIMIT, `${name}: ${(v.bytes / 1e6).toFixed(2)} MB before the first frame: ` + v.before.map((r) => r.url + " " + r.bytes).join(", "));
        const counted = v.before.filter((r) => /\.(wasm|data)$|^\/(isledefence|pack-[a-z]+-first)\.js$/.test(r.url)).reduce((s, r) => s + r.bytes, 0);
        check(v.isle.firstDownload.total === counted && v.isle.firstDownload.loaded === counted,
          `${name}: the bar counted ${JSON.stringify(v.isle.firstDownload)} of ${counted} bytes`);
        const texts = await v.page.evaluate(() => window.isleLoadingTexts);
        // The total grows as each download starts; from its whole it only counts down.
        const said = texts.map((t) => /([\d.]+) MB left/.exec(t)).filter((m) => m).map((m) => +m[1]);
        const whole = said.indexOf(Math.max(...said));
        const down = said.slice(whole);
        check(whole >= 0 && Math.abs(said[whole] - counted / 1e6) <= 0.1 && down.length >= 2 &&
          down.every((mb, i) => i === 0 || mb <= down[i - 1]) && down[down.length - 1] < down[0],
          `${name}: the bar said ${JSON.stringify(texts)}`);
        await untilLaterArrived(v.page);
        check(v.errors.length === 0, `${name}: console errors: ` + v.errors.join(' | '));
        console.log(`figure first_visit_bytes ${name}: ${(v.bytes / 1e6).toFixed(2)} MB (${v.isle.pack})`);
      } finally {
        await v.close();
      }
      if (!opts.measure) continue;
      const slow = await visit(ctx.browser, ctx.base, phone, 'seed=7', async (page) => {
        const cdp = await page.createCDPSession();
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', slow4G);
      });
      console.log(`figure first_frame_slow_4g ${name}: ${slow.seconds.toFixed(1)} s, ${(slow.bytes / 1e6).toFixed(2)} MB`);
      await slow.close();
    }
  },

  // A player who taps Play before the rest of the files has come waits behind the loader (never a
  // missing picture), and reaches the level map once it is in. Here the first two downloads of
  // the rest fail (one cut off, one cut short): the page says the files are still on their way
  // and tries again, never taking the short one. Meanwhile
  // the main menu's switches click with sounds of the first part.
  async playBeforeTheRestHasCome(ctx) {
    let held = null;
    let asked = 0;
    const v = await visit(ctx.browser, ctx.base, phones['landscape 667x375 dpr 2'], 'seed=7&verbose', async (page) => {
      await page.setRequestInterception(true);
      page.on('request', (r) => {
        if (!/-later\.data$/.test(r.url())) return r.continue();
        asked++;
        if (asked === 1) r.abort();
        else if (asked === 2) r.respond({ status: 200, contentType: 'application/octet-stream', body: Buffer.alloc(1000) });
        else held = r;
      });
    });
    try {
      const p = v.phone;
      await p.untilGameTime(1.0);
      for (const at of [1.3, 1.6]) {
        await p.tap(1291, 693); // the music switch: off, then on again, each with a click
        await p.untilGameTime(at);
      }
      check(!v.lines.some((l) => /still on its way/.test(l)), 'the main menu played a sound of the later part: ' +
        v.lines.filter((l) => /still on its way/.test(l)).join(' | '));
      await p.tap(683, 96); // play
      await p.untilGameTime((await p.isle()).time + 3.0);
      for (let i = 0; i < 200 && !held; i++) await new Promise((done) => setTimeout(done, 100));
      check(held !== null && asked === 3, `the rest was asked for ${asked} times, not again after two failures`);
      check(/still on their way/.test(await p.text('#note')), 'the page does not say that the files are still on their way');
      const state = (await p.isle()).state;
      check(state === 'running', 'the game stopped while the files were on the way: ' + state + ' ' + v.errors.join(' | '));
      // This phone's 2 device pixels a CSS pixel are the shared phone's.
      const island = [[560, 330]];
      const waiting = (await p.look(island)).colours[0];
      check(Math.max(...waiting) < 90, 'the loader does not dim the screen while the files are on the way: ' + waiting);
      held.continue();
      await untilLaterArrived(v.page);
      await p.untilGameTime((await p.isle()).time + 3.0);
      const [r, g] = (await p.look(island)).colours[0];
      await p.shot('map-after-waiting');
      check(g > r && g > 90, "the level map's green island is not shown once the files came: " + [r, g]);
      check(!/still on their way/.test(await p.text('#note')), 'the note stays after the files came');
      const errors = v.errors.filter((e) => !/Failed to load resource/.test(e)); // the two refused downloads
      check(errors.length === 0, 'console errors: ' + errors.join(' | '));
    } finally {
      await v.close();
    }
  },
};
