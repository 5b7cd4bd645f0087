// The page around the game in Chromium as a phone: what an address may do with the player's
// data, and (below) the page as an app on a phone: installable, offline and updated whole, full
// screen, the upright cover, back, the battle written when the page hides. Run by browser_test.mjs.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { opts, served, site, phone, check, painted } from './harness.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// Every file of the player's IndexedDB data folder, by path: its mode, time and bytes.
function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const files = {};
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        resolve(files);
        return;
      }
      const cursor = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').openCursor();
      cursor.onerror = () => reject(cursor.error);
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) {
          db.close();
          resolve(files);
          return;
        }
        const v = c.value;
        files[c.key] = { mode: v.mode, time: +v.timestamp, bytes: v.contents ? Array.from(v.contents).join(',') : null };
        c.continue();
      };
    };
  }));
}

const asked = (file) => served.filter((u) => u === file).length;

export const cases = {
  // An input script from another site, or a path out of the page's folder, is refused before
  // the game starts: the page and the console say why, and the other server is never asked.
  async aForeignInputIsRefused(ctx) {
    let foreignAsked = 0;
    const foreign = http.createServer((req, res) => {
      foreignAsked++;
      res.writeHead(200, { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'text/plain' });
      res.end('0.5 tap 683 96\n');
    });
    await new Promise((done) => foreign.listen(0, '127.0.0.1', done));
    const other = `127.0.0.1:${foreign.address().port}`;
    try {
      const programAsked = asked('/isledefence.js');
      for (const value of [`http://${other}/taps.txt`, `//${other}/taps.txt`, `\\\\${other}\\taps.txt`,
        '/scenarios/map1-win.txt', '../map1-win.txt', 'scenarios/../../map1-win.txt', '%2e%2e/map1-win.txt',
        'data:text/plain,0.5%20tap%20683%2096', 'javascript:alert(1)']) {
        const p = await ctx.phone('input=' + encodeURIComponent(value));
        await p.page.waitForFunction(() => window.isle && window.isle.state === 'error', { timeout: 30000 });
        const text = await p.text('#error-text');
        check(/"input" was refused/.test(text), `input=${value} shows "${text}"`);
        check(p.errors.some((e) => e.startsWith('ISLE-ERROR') && /refused/.test(e)), `input=${value}: no ISLE-ERROR line`);
        await p.close();
      }
      check(foreignAsked === 0, `the other site was asked ${foreignAsked} times`);
      check(asked('/isledefence.js') === programAsked, 'the game was started with a refused input');
    } finally {
      foreign.close();
    }
  },

  // A player's stored files are exactly the same after a test run from the address that won a
  // level (which writes progress), and the options that only choose the looks keep using them.
  async aTestRunLeavesThePlayersDataAlone(ctx) {
    const player = await ctx.phone('');
    await player.untilGameTime(1.0);
    const syncs = (await player.isle()).syncs;
    await player.tap(1216, 693); // sound off: the player's settings are written
    await player.page.waitForFunction((n) => window.isle.syncs > n, { timeout: 20000 }, syncs);
    const settingsBefore = await player.readFile('/data/settings.xml');
    const before = await storedFiles(player.page);
    check(Object.keys(before).some((f) => f.endsWith('settings.xml')), 'the player has no stored settings: ' + Object.keys(before));
    await player.close();

    const run = await ctx.phone('full&level=1&seed=7&headless&input=scenarios/map1-win.txt&report=console');
    const s = await run.untilEnded();
    check(s.state === 'ended' && s.report && s.report.state === 'won', 'the test run did not win: ' + JSON.stringify(s.report || s));
    check(s.testRun && /Test run/.test(await run.text('#note')), 'the page does not say that this is a test run');
    const written = await run.page.evaluate(() => window.Module.FS.readdir('/data').filter((f) => !f.startsWith('.')));
    check(written.length > 0, 'the test run wrote nothing at all, so it proves nothing');
    const after = await storedFiles(run.page);
    check(JSON.stringify(after) === JSON.stringify(before),
      'the test run changed the stored files: ' + Object.keys(before) + ' -> ' + Object.keys(after));
    await run.close();

    const looks = await ctx.phone('lang=ru&small');
    const l = await looks.untilGameTime(1.0);
    check(!l.testRun && l.storageKept, 'lang= and small are taken for a test run: ' + JSON.stringify(l));
    const settings = await looks.readFile('/data/settings.xml');
    check(settings === settingsBefore, "lang= does not play with the player's settings: " + settings);
    check(looks.errors.length === 0, 'console errors: ' + looks.errors.join(' | '));
  },
};

// ------------------------------------------------------------------ the page as an app
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const Screen = { other: 0, menu: 1, battle: 2 };

// From the main menu through the level map and the garage into the first battle, by taps.
async function tapIntoABattle(p) {
  await p.untilGameTime(1.0);
  await p.tap(683, 96); // play
  await p.page.waitForFunction(() => window.isle.screen !== 1, { polling: 100, timeout: 30000 });
  let s = await p.untilGameTime((await p.isle()).time + 2.0);
  await p.tap(1189, 265); // the map's Play
  s = await p.untilGameTime(s.time + 2.0);
  await p.tap(1189, 162); // the garage's Play
  await p.page.waitForFunction(() => window.isle.screen === 2 || window.isle.state === 'error', { polling: 100, timeout: 30000 });
  return p.untilGameTime((await p.isle()).time + 2.0);
}

// The page goes out of sight as a phone's does: document.hidden and a visibilitychange. Returns
// what the saved battle's file says right after the event (its "end" line), before any frame.
function hideThePage(page) {
  return page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
    try {
      const text = window.Module.FS.readFile('/data/saved-battle.replay', { encoding: 'utf8' });
      return text.split('\n').find((l) => / end /.test(l)) || '';
    } catch (e) {
      return null;
    }
  });
}

// The page's caches: name -> every entry's path and the SHA-256 of its bytes.
function cachedFiles(page) {
  return page.evaluate(async () => {
    const out = {};
    for (const key of await caches.keys()) {
      const cache = await caches.open(key);
      out[key] = {};
      for (const request of await cache.keys()) {
        const body = await (await cache.match(request)).arrayBuffer();
        const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', body));
        out[key][new URL(request.url).pathname.slice(1)] = Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
      }
    }
    return out;
  });
}

// Waits until the offline copy holds a file ending in each of `wanted`; its files.
async function keptOffline(p, wanted) {
  let cached = {};
  for (let i = 0; i < 120; i++) {
    const s = await p.isle();
    check(!(s.offline && s.offline.error), 'the page is not kept: ' + JSON.stringify(s.offline));
    cached = Object.values(await cachedFiles(p.page))[0] || {};
    if (wanted.every((w) => Object.keys(cached).some((f) => f.endsWith(w)))) return cached;
    await sleep(500);
  }
  throw new Error('not kept offline: ' + wanted.filter((w) => !Object.keys(cached).some((f) => f.endsWith(w))) + ' (kept: ' + Object.keys(cached) + ')');
}

const offlineList = (dir) => JSON.parse(/const LIST = (.*); \/\/ the build writes/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1]);

// Another version of the built page in a folder of its own: the big files linked, `changed`
// files rewritten by `edit`, and the offline list made again by the build's own tool.
function anotherVersion(edit) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'isle-page-'));
  const walk = (from, to) => {
    for (const e of fs.readdirSync(from, { withFileTypes: true })) {
      const a = path.join(from, e.name);
      const b = path.join(to, e.name);
      if (e.isDirectory()) {
        fs.mkdirSync(b);
        walk(a, b);
      } else if (/\.(data|wasm|ogg)$/.test(e.name)) fs.symlinkSync(path.resolve(a), b);
      else fs.copyFileSync(a, b);
    }
  };
  walk(opts.web, dir);
  const r = spawnSync('python3', [path.join(repo, 'tools/web/make-offline-list.py'), '--web', dir], { encoding: 'utf8' });
  check(r.status === 0, 'the offline list was not made: ' + r.stderr);
  if (edit) edit(dir);
  return dir;
}

Object.assign(cases, {
  // Chromium finds nothing missing to install the page as an app (manifest, icons, worker).
  async theGameIsInstallable(ctx) {
    const p = await ctx.phone('');
    await p.untilGameTime(1.0);
    await p.page.waitForFunction(() => navigator.serviceWorker.controller !== null || (window.isle.offline && window.isle.offline.version),
      { polling: 200, timeout: 30000 });
    const cdp = await p.page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, 'installability errors: ' + JSON.stringify(installabilityErrors));
    const manifest = await cdp.send('Page.getAppManifest');
    check(manifest.errors.length === 0, 'manifest errors: ' + JSON.stringify(manifest.errors));
    const m = JSON.parse(manifest.data);
    check(m.display === 'fullscreen' && m.orientation === 'landscape', 'the manifest asks for ' + m.display + ' ' + m.orientation);
    check(m.icons.some((i) => i.purpose === 'maskable'), 'no maskable icon');
    for (const icon of m.icons) {
      const size = await p.page.evaluate(async (src) => {
        const img = new Image();
        img.src = src;
        await img.decode();
        return img.naturalWidth + 'x' + img.naturalHeight;
      }, icon.src);
      check(size === icon.sizes, `${icon.src} is ${size}, the manifest says ${icon.sizes}`);
    }
    check(p.errors.length === 0, 'console errors: ' + p.errors.join(' | '));
  },

  // Played once, the page plays again with the server gone: from the main menu into a battle
  // (the page, the program, its pack and the music all come from the offline copy).
  async anOfflineReloadPlaysIntoABattle(ctx) {
    const context = await ctx.browser.createBrowserContext();
    try {
      const p = await ctx.phone('', null, { context, offlineCopy: true });
      await p.untilGameTime(1.0);
      await keptOffline(p, ['index.html', 'isledefence.wasm', '-first.data', '-later.data', 'res/audio/music/game0.ogg']);
      site.offline = true;
      await p.reload();
      const s = await tapIntoABattle(p);
      check(s.state === 'running' && s.screen === Screen.battle, 'no battle offline: ' + JSON.stringify(s));
      check(painted(await p.look()), 'the offline battle is not painted');
      check(p.errors.length === 0, 'console errors offline: ' + p.errors.join(' | '));
    } finally {
      site.offline = false;
      await context.close();
    }
  },

  // A new version of the page is installed whole beside the old one and offered on the main menu
  // (not on the other screens); a version that cannot be had whole leaves no cache behind.
  async anUpdateReplacesTheCacheWhole(ctx) {
    const context = await ctx.browser.createBrowserContext();
    const made = [];
    try {
      const p = await ctx.phone('', null, { context, offlineCopy: true });
      await p.untilGameTime(1.0);
      await keptOffline(p, ['-later.data', 'res/audio/music/track0.ogg']);
      const a = offlineList(opts.web);
      const update = () => p.page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()).then(() => true, (e) => String(e)));
      const styleSeen = () => p.page.evaluate(() => fetch('style.css').then((r) => r.text()));
      const caches0 = Object.values(await cachedFiles(p.page))[0];
      const oldStyle = await styleSeen();

      // A server whose files do not match its list (a half-copied site): the install fails.
      const broken = anotherVersion((dir) => {
        fs.appendFileSync(path.join(dir, 'style.css'), '\n/* the next version */\n');
        fs.appendFileSync(path.join(dir, 'shell.js'), '\n// half copied\n');
        const r = spawnSync('python3', [path.join(repo, 'tools/web/make-offline-list.py'), '--web', dir], { encoding: 'utf8' });
        check(r.status === 0, r.stderr);
        fs.appendFileSync(path.join(dir, 'shell.js'), '// changed after the list\n');
      });
      made.push(broken);
      site.root = broken;
      await update();
      await sleep(3000);
      let caches = await cachedFiles(p.page);
      check(Object.keys(caches).length === 1 && caches['isle-' + a.version], 'a broken version left a cache: ' + Object.keys(caches));
      check(!(await p.isle()).updateReady, 'a broken version is offered');
      check((await styleSeen()) === oldStyle, 'the page sees another version than its own');

      const next = anotherVersion((dir) => {
        fs.appendFileSync(path.join(dir, 'style.css'), '\n/* the next version */\n');
        const r = spawnSync('python3', [path.join(repo, 'tools/web/make-offline-list.py'), '--web', dir], { encoding: 'utf8' });
        check(r.status === 0, r.stderr);
      });
      made.push(next);
      const b = offlineList(next);
      site.root = next;
      await update();
      await p.page.waitForFunction(() => window.isle.updateReady, { polling: 200, timeout: 60000 });
      check((await styleSeen()) === oldStyle, 'the running page was handed a file of the new version');
      check(await p.page.$eval('#update', (e) => !e.hidden), 'the main menu does not offer the new version');
      await p.tap(683, 96); // play: the level map
      await p.page.waitForFunction(() => window.isle.screen !== 1, { polling: 100, timeout: 30000 });
      check(await p.page.$eval('#update', (e) => e.hidden), 'the new version is offered away from the main menu');
      await p.page.evaluate(() => history.back()); // the game's back key: the main menu again
      await p.page.waitForFunction(() => window.isle.screen === 1, { polling: 100, timeout: 30000 });
      check(await p.page.$eval('#update', (e) => !e.hidden), 'the offer did not come back on the main menu');

      await Promise.all([p.page.waitForNavigation({ timeout: 60000 }), p.page.click('#update-start')]);
      await p.untilGameTime(1.0);
      caches = await cachedFiles(p.page);
      check(Object.keys(caches).join() === 'isle-' + b.version, 'the caches after the update: ' + Object.keys(caches));
      const kept = caches['isle-' + b.version];
      for (const [name, hash] of Object.entries(kept)) {
        if (name === '.whole') continue;
        check(b.files[name] && b.files[name].hash === hash, name + ' in the new cache is not of the new version');
      }
      const before = Object.keys(caches0).filter((n) => n !== '.whole');
      check(before.every((n) => n in kept), 'the update did not keep what the old version kept: ' + before.filter((n) => !(n in kept)));
      check(/the next version/.test(await styleSeen()), 'the updated page still sees the old style');
      check(p.errors.length === 0, 'console errors: ' + p.errors.join(' | '));
    } finally {
      site.root = opts.web;
      await context.close();
      for (const dir of made) fs.rmSync(dir, { recursive: true, force: true });
    }
  },

  // The first tap asks for full screen and landscape, once; taps before it play as usual.
  async theFirstTapAsksForFullScreen(ctx) {
    const p = await ctx.phone('', (page) => page.evaluateOnNewDocument(() => {
      window.asked = [];
      Element.prototype.requestFullscreen = function () {
        window.asked.push('fullscreen');
        return Promise.resolve();
      };
      if (screen.orientation) screen.orientation.lock = (how) => {
        window.asked.push('lock ' + how);
        return Promise.resolve();
      };
    }));
    await p.untilGameTime(1.0);
    check((await p.page.evaluate(() => window.asked)).length === 0, 'full screen asked before a tap');
    await p.tap(683, 400);
    await sleep(300);
    await p.tap(683, 400);
    await sleep(300);
    const asked = await p.page.evaluate(() => window.asked);
    check(asked.join() === 'fullscreen,lock landscape', 'after two taps the page asked: ' + asked);
  },

  // Held upright, the page covers the game with a request to turn the phone, in the game's
  // language, and a running battle goes to its pause screen (and lets the screen sleep); turned
  // back, the battle waits paused for the player.
  async heldUprightTheBattlePauses(ctx) {
    const p = await ctx.phone('level=1&seed=7', (page) => page.evaluateOnNewDocument(() => {
      navigator.wakeLock.request = () => {
        const lock = new EventTarget();
        lock.release = () => {
          lock.dispatchEvent(new Event('release'));
          return Promise.resolve();
        };
        return Promise.resolve(lock);
      };
    }));
    let s = await p.untilGameTime(2.0);
    check(s.screen === Screen.battle && s.awake, 'the battle does not keep the screen awake: ' + JSON.stringify(s));
    check(await p.page.$eval('#turn', (e) => e.hidden), 'the cover shows in landscape');
    await p.page.setViewport({ ...phone, width: 412, height: 915, isLandscape: false });
    await p.page.waitForFunction(() => window.isle.screen !== 2, { polling: 100, timeout: 10000 });
    s = await p.untilGameTime(s.time + 1.0);
    check(s.upright && !s.awake, 'upright, the screen is kept awake: ' + JSON.stringify(s));
    check(/Turn the phone/.test(await p.text('#turn')), 'the cover says: ' + (await p.text('#turn')));
    await p.shot('upright');
    const cover = await p.look();
    check(cover.top[0][1] < 0.9, 'the cover is not drawn: ' + JSON.stringify(cover));
    await p.page.setViewport(phone);
    s = await p.untilGameTime(s.time + 1.0);
    check(await p.page.$eval('#turn', (e) => e.hidden), 'the cover stays in landscape');
    check(s.screen !== Screen.battle && !s.awake, 'turned back, the battle did not wait paused: ' + JSON.stringify(s));

    for (const [lang, said] of [['ru', /Поверните телефон/], ['de', /Dreh das Handy/]]) {
      const other = await ctx.phone('lang=' + lang, (page) => page.setViewport({ ...phone, width: 412, height: 915, isLandscape: false }));
      await other.untilGameTime(1.0);
      check(said.test(await other.text('#turn')), `the cover in ${lang} says: ` + (await other.text('#turn')));
      await other.close();
    }
  },

  // Back on the main menu leaves the page for the one before it, or, with none before it, does
  // nothing (the game goes on); on other screens it is the game's back key, and the page stays.
  async backOnTheMainMenuLeavesThePage(ctx) {
    const before = ctx.base + '/icon-192.png';
    const p = await ctx.phone('', (page) => page.goto(before));
    await p.untilGameTime(1.0);
    p.errors = []; // the picture's page asked for a favicon
    const address = p.page.url();
    await p.tap(683, 96); // play: the level map
    await p.page.waitForFunction(() => window.isle.screen !== 1, { polling: 100, timeout: 30000 });
    await p.untilGameTime((await p.isle()).time + 1.0);
    await p.page.evaluate(() => history.back());
    await p.page.waitForFunction(() => window.isle.screen === 1, { polling: 100, timeout: 30000 });
    check(p.page.url() === address && (await p.isle()).state === 'running', 'back on the level map left the game');
    await p.untilGameTime((await p.isle()).time + 0.5);
    check(p.errors.length === 0, 'console errors: ' + p.errors.join(' | '));
    await p.page.evaluate(() => setTimeout(() => history.back(), 0)); // the page goes: no answer to wait for
    for (let i = 0; i < 100 && p.page.url() !== before; i++) await sleep(100);
    check(p.page.url() === before, 'back on the main menu went to ' + p.page.url());

    const first = await ctx.phone('');
    await first.untilGameTime(1.0);
    const cdp = await first.page.createCDPSession();
    await cdp.send('Page.resetNavigationHistory'); // nothing before the page, nor its own entry
    await first.tap(683, 400); // a tap sets the page's entry again
    await first.page.evaluate(() => setTimeout(() => history.back(), 0));
    const s = await first.untilGameTime((await first.isle()).time + 1.0);
    check(s.state === 'running' && s.screen === Screen.menu, 'back on a first page ended the game: ' + JSON.stringify(s));
    check(await first.page.$eval('#ended', (e) => e.hidden), 'back on a first page ended the game');
  },

  // A battle left by hiding the page is written at once; reloaded and continued, it stands
  // exactly where it was (money, health, wave and creeps). The first battle written makes the
  // page ask, once, for durable storage.
  async aReloadAfterHidingContinuesTheBattle(ctx) {
    const context = await ctx.browser.createBrowserContext();
    try {
      const p = await ctx.phone('', (page) => page.evaluateOnNewDocument(() => {
        window.persistAsked = 0;
        navigator.storage.persist = () => {
          window.persistAsked++;
          return Promise.resolve(true);
        };
      }), { context });
      const start = (await tapIntoABattle(p)).time;
      await p.tap(300, 300); // the tutorial's first bubble
      await p.untilGameTime(start + 1.0);
      await p.tap(276, 420); // the place it points at
      await p.untilGameTime(start + 2.5);
      await p.tap(1124, 561); // the ack-ack it offers: money spent since the battle began
      await p.untilGameTime(start + 3.5);
      const syncs = (await p.isle()).syncs;
      check((await p.page.evaluate(() => window.persistAsked)) === 0, 'durable storage asked before there was a battle to keep');
      const left = await hideThePage(p.page);
      // Written at once (the battle's own saves come every 10 s and at each wave), after the
      // tower was paid for.
      check(left && /^\d+ end money 230 /.test(left), 'hiding the page did not write the battle as it stood: ' + left);
      await p.page.waitForFunction((n) => window.isle.syncs > n, { timeout: 20000 }, syncs);
      check((await p.page.evaluate(() => window.persistAsked)) === 1, 'durable storage was not asked once the battle was written');
      await p.reload();
      await p.untilGameTime(1.0);
      await p.tap(683, 208); // Continue
      await p.page.waitForFunction(() => window.isle.screen !== 1, { polling: 100, timeout: 30000 });
      await p.untilGameTime((await p.isle()).time + 2.0);
      await p.shot('continued');
      // The log's steps go on under the pause screen; the battle itself must stand still.
      const back = await hideThePage(p.page);
      const state = (line) => line && line.replace(/^\d+ end /, '');
      check(state(back) === state(left), `the continued battle stands at "${back}", it was left at "${left}"`);
      check(!p.lines.some((l) => /did not replay cleanly/.test(l)), 'the battle did not replay cleanly');
      check(p.errors.length === 0, 'console errors: ' + p.errors.join(' | '));
    } finally {
      await context.close();
    }
  },

  // A whole won level writes no console line per creep or per frame.
  async aBattleIsQuietInTheConsole(ctx) {
    const p = await ctx.phone('full&level=2&seed=7&headless&input=scenarios/map2-win.txt&report=console');
    const s = await p.untilEnded();
    check(s.report && s.report.state === 'won', 'the level was not won: ' + JSON.stringify(s.report || s));
    const said = p.lines.filter((l) => !/^ISLE-|ScriptProcessorNode/.test(l));
    check(said.length <= 3, `a battle of ${s.report.frames} frames wrote ${said.length} console lines: ` + said.slice(0, 5).join(' | '));
  },
});
