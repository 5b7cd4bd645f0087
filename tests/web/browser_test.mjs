// The game's page in a real browser: Chromium headless through puppeteer-core, as a phone in
// landscape (915 x 412 CSS pixels at 2 device pixels each, touch only). The cases whose taps and
// scripts are in full-size units ask for the full size (`full`); the phone itself would take the
// half size.
//
// node tests/web/browser_test.mjs --web build-web/web --scenarios tests/scenarios
//      --modules build-web/node/node_modules [--desktop build/isledefence] [--chromium /usr/bin/chromium]
//      [--only NAME] [--measure] [--shots DIR]
//
// Every case prints "ok NAME" or "FAIL NAME: why"; the exit status is the number of failures.
// --measure prints the figures of the page too ("figure ..." lines).
import fs from 'node:fs';
import path from 'node:path';
import { opts, served, phone, Phone, check, painted, desktopReport, runCases } from './harness.mjs';
import { cases as shellCases } from './shell_test.mjs';
import { cases as bytesCases } from './bytes_test.mjs';
import { cases as touchCases, measureTouch } from './touch_test.mjs';

// ------------------------------------------------------------------ the cases
const cases = {
  // The page loads and shows the main menu without one console error.
  async mainMenu(ctx) {
    const p = await ctx.phone('seed=7');
    await p.page.waitForFunction(() => (window.Module.isleFrames || 0) >= 1, { polling: 'raf', timeout: 30000 });
    const firstFrame = await p.page.evaluate(() => performance.now());
    const s = await p.untilGameTime(1.0);
    check(s.state === 'running', 'the game is not running: ' + JSON.stringify(s));
    check(s.pack === 'pack-half', 'a canvas of ' + s.cssAcross + ' CSS pixels downloads the half-size pack, not ' + s.pack);
    const look = await p.look();
    check(painted(look), 'the main menu is not painted: ' + JSON.stringify(look));
    check(p.errors.length === 0, 'console errors: ' + p.errors.join(' | '));
    if (opts.measure) console.log(`figure main_menu_first_frame ${(firstFrame / 1000).toFixed(2)} s after the page was asked for`);
    await p.shot('main-menu');
  },

  // The music tracks are not in the pack: the menu's is fetched when the menu starts it, the
  // battle's when a battle starts, each once, into the game's file system.
  async musicFetchedWhenPlayed(ctx) {
    const trackSize = (name) => fs.statSync(path.join(opts.web, 'res/audio/music', name)).size;
    const arrived = (p, name) => p.page.waitForFunction((f, size) => {
      try {
        return window.Module.FS.stat(f).size === size;
      } catch (e) {
        return false;
      }
    }, { polling: 100, timeout: 30000 }, '/res/audio/music/' + name, trackSize(name));
    const asked = (name) => served.filter((u) => u === '/res/audio/music/' + name).length;
    const menuBefore = asked('track0.ogg');
    const gameBefore = asked('game0.ogg');
    const menu = await ctx.phone('seed=7');
    await arrived(menu, 'track0.ogg');
    await menu.untilGameTime(2.0);
    check(asked('track0.ogg') === menuBefore + 1, 'the menu track was not fetched once');
    check(asked('game0.ogg') === gameBefore, 'the battle track was fetched before any battle');
    check(menu.errors.length === 0, 'console errors: ' + menu.errors.join(' | '));
    const battle = await ctx.phone('level=1&seed=7');
    await arrived(battle, 'game0.ogg');
    await battle.untilGameTime(2.0);
    check(asked('game0.ogg') === gameBefore + 1, 'the battle track was not fetched once');
    check(battle.errors.length === 0, 'console errors: ' + battle.errors.join(' | '));
  },

  // Taps go from the main menu through the level map and the garage into the first battle,
  // whose tutorial has a tower built by taps.
  async tapsIntoABattle(ctx) {
    const p = await ctx.phone('full&seed=7&frames=1200&report=console');
    await p.untilGameTime(1.0);
    await p.tap(683, 96); // play
    let s = await p.untilGameTime(3.5);
    const map = await p.look();
    await p.shot('level-map');
    check(painted(map), 'the level map is not painted');
    await p.tap(1189, 265); // the map's Play: the newest open level
    s = await p.untilGameTime(5.5);
    await p.tap(1189, 162); // the garage's Play
    const start = (await p.untilGameTime(s.time + 2.5)).time;
    await p.tap(300, 300); // the tutorial's first bubble
    await p.untilGameTime(start + 1.0);
    await p.tap(276, 420); // the place it points at
    await p.untilGameTime(start + 2.5);
    await p.tap(1124, 561); // the ack-ack it offers
    await p.untilGameTime(start + 4.0);
    const battle = await p.look();
    await p.shot('battle');
    check(painted(battle), 'the battlefield is not painted: ' + JSON.stringify(battle));
    s = await p.untilEnded();
    check(s.state === 'ended', 'the run did not end cleanly: ' + JSON.stringify(s));
    check(s.report.level === 0, 'the battle is not the first level: ' + JSON.stringify(s.report));
    check(s.report.towers.length === 1 && s.report.towers[0].kind === 'ackack',
      'the tapped tower is not on the field: ' + JSON.stringify(s.report.towers));
    check(p.errors.length === 0, 'console errors: ' + p.errors.join(' | '));
  },

  // On the level map one finger drags to the next island while a second finger, put down after
  // it, rests on the sea: the strip follows the first finger, and the resting one taps nothing.
  async aDragWithASecondFingerDown(ctx) {
    const p = await ctx.phone('full&seed=7');
    await p.untilGameTime(1.0);
    await p.tap(683, 96); // play
    await p.untilGameTime(3.5);
    // The middle of the island: the first island's green, the second's sand.
    const middle = [[560, 330]];
    const before = await p.look(middle);
    const drag = await p.page.touchscreen.touchStart(...(await p.toPage(800, 400)));
    const resting = await p.page.touchscreen.touchStart(...(await p.toPage(250, 660)));
    for (let i = 1; i <= 10; i++) {
      await drag.move(...(await p.toPage(800 - i * 50, 400)));
      await new Promise((done) => setTimeout(done, 30));
    }
    await drag.end();
    await resting.end();
    const s = await p.untilGameTime((await p.isle()).time + 2.0);
    const after = await p.look(middle);
    await p.shot('map-after-drag');
    check(s.state === 'running', 'the game stopped: ' + JSON.stringify(s));
    const [br, bg] = before.colours[0];
    const [ar, ag] = after.colours[0];
    check(bg > br, 'the first island is not green where it was looked at: ' + before.colours[0]);
    check(ar > ag, 'the map did not move to the sandy second island: ' + after.colours[0]);
    check(painted(after), 'the map is not painted after the drag');
    check(p.errors.length === 0, 'console errors: ' + p.errors.join(' | '));
  },

  // A tower built by taps alone kills creeps (level 1 straight from the address, real time).
  async aTappedTowerKills(ctx) {
    const p = await ctx.phone('full&level=1&seed=7&frames=1500&report=console');
    await p.untilGameTime(1.0);
    await p.tap(40, 40);
    await p.untilGameTime(2.0);
    await p.tap(618, 492); // a place
    await p.untilGameTime(3.0);
    await p.tap(1124, 561); // the ack-ack in its build menu
    const s = await p.untilEnded();
    check(s.state === 'ended', 'the run did not end: ' + JSON.stringify(s));
    check(s.report.towers.length === 1, 'no tower was built: ' + JSON.stringify(s.report.towers));
    check(s.report.creeps_killed >= 1, 'the tower killed nothing: ' + JSON.stringify(s.report));
  },

  // The winning scripts of two levels win in the browser exactly as on the desktop.
  async winningScriptsWinAsOnTheDesktop(ctx) {
    for (const level of [1, 2]) {
      const p = await ctx.phone(`full&level=${level}&seed=7&headless&input=scenarios/map${level}-win.txt&report=console&screenshot`);
      const s = await p.untilEnded();
      check(s.state === 'ended' && s.report, `level ${level} did not end with a report: ` + JSON.stringify(s));
      const line = p.lines.find((l) => l.startsWith('ISLE-REPORT '));
      check(line && JSON.parse(line.slice(12)).frames === s.report.frames, 'no ISLE-REPORT line in the console');
      const web = s.report;
      check(web.state === 'won', `level ${level} is ${web.state} in the browser`);
      if (opts.desktop) {
        const desk = desktopReport(level);
        for (const key of ['state', 'frames', 'health', 'money', 'creeps_killed'])
          check(web[key] === desk[key], `level ${level}: ${key} is ${web[key]} in the browser, ${desk[key]} on the desktop`);
        check(web.results.stars === desk.results.stars, `level ${level}: ${web.results.stars} stars, ${desk.results.stars} on the desktop`);
      }
      const kept = await p.page.$eval('#last-frame', (img) => img.complete && img.naturalWidth);
      check(kept === 1366, 'the last frame is not kept on the page: ' + kept);
      if (opts.measure) console.log(`figure level${level}_headless ${((s.endedAt - s.startedAt) / 1000).toFixed(2)} s for ${web.frames} frames`);
      await p.close();
    }
  },

  // A switch flipped on the main menu is still flipped after the page is reloaded.
  async settingsSurviveAReload(ctx) {
    const p = await ctx.phone('');
    await p.untilGameTime(1.0);
    await p.tap(1216, 693); // sound off
    await p.page.waitForFunction(() => window.isle.syncs >= 1, { timeout: 20000 });
    const soundOff = /key="sound_enabled" value="(false|0)"/;
    const written = await p.readFile('/data/settings.xml');
    check(written && soundOff.test(written), 'the switch was not written: ' + written);
    await p.reload();
    const s = await p.untilGameTime(0.5);
    check(s.storageKept, 'storage was refused');
    const stored = await p.readFile('/data/settings.xml');
    check(stored && soundOff.test(stored), 'the stored switch is gone after the reload: ' + stored);
    check(p.errors.length === 0, 'console errors: ' + p.errors.join(' | '));
  },

  // A browser that refuses storage still plays and says that progress is not kept.
  async refusedStorageStillPlays(ctx) {
    const p = await ctx.phone('', (page) =>
      page.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', { get: () => undefined })));
    const s = await p.untilGameTime(1.0);
    check(s.state === 'running' && !s.storageKept, 'the game does not run without storage: ' + JSON.stringify(s));
    check(/not kept/.test(await p.text('#note')), 'the page does not say that progress is not kept');
  },

  // A file missing from the pack stops the game with a visible error, not a hang.
  async aMissingFileIsShown(ctx) {
    const p = await ctx.phone('full&seed=7', (page) =>
      page.evaluateOnNewDocument(() => {
        window.Module = { onRuntimeInitialized: () => window.Module.FS.unlink('/res/plist/interface.plist') };
      }));
    await p.page.waitForFunction(() => window.isle && window.isle.state === 'error', { timeout: 30000 });
    const text = await p.text('#error-text');
    check(/interface\.plist/.test(text), 'the error does not name the file: ' + text);
    check(p.errors.some((e) => e.startsWith('ISLE-ERROR')), 'no ISLE-ERROR line in the console');
  },

  // A pack that cannot be downloaded is said so, with a reload button.
  async aFailedDownloadOffersAReload(ctx) {
    const p = await ctx.phone('seed=7', async (page) => {
      await page.setRequestInterception(true);
      page.on('request', (r) => (r.url().includes('.data') ? r.abort() : r.continue()));
    });
    await p.page.waitForFunction(() => window.isle && window.isle.state === 'error', { timeout: 30000 });
    check(/could not be downloaded/.test(await p.text('#error-text')), 'the error does not say what failed');
    check(await p.page.$eval('#error-reload', (b) => b.offsetWidth > 0), 'no reload button');
  },

  // An option the game does not know, and an input script that is nowhere, are errors on the page.
  async badOptionsAreShown(ctx) {
    for (const [query, said] of [['seed=abc', /--seed/], ['bogus=1', /Unknown option/], ['input=nowhere.txt', /nowhere\.txt/]]) {
      const p = await ctx.phone(query);
      await p.page.waitForFunction(() => window.isle && window.isle.state === 'error', { timeout: 30000 });
      const text = await p.text('#error-text');
      check(said.test(text), `"${query}" shows "${text}"`);
      await p.close();
    }
  },

  // A canvas under 800 device pixels across plays the half-size pack and design.
  async aSmallScreenTakesTheHalfPack(ctx) {
    const p = await ctx.phone('seed=7', (page) => page.setViewport({ ...phone, width: 740, height: 360, deviceScaleFactor: 1 }));
    const s = await p.untilGameTime(1.0);
    check(s.pack === 'pack-half', 'a 640-pixel canvas took ' + s.pack);
    await p.shot('small-menu');
    check(painted(await p.look()), 'the small main menu is not painted');
    check(p.errors.length === 0, 'console errors: ' + p.errors.join(' | '));
  },

  // The full-size pictures on a dense screen: the canvas keeps about the pictures' 1366 pixels
  // across, not its CSS box times the device pixel ratio, also after a turn; a canvas wider than
  // the pictures keeps one pixel a CSS pixel. A tap still lands on what it aims at.
  async aDenseScreenDrawsThePicturesPixels(ctx) {
    const tablet = { width: 1024, height: 576, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
    const p = await ctx.phone('seed=7&lang=en', (page) => page.setViewport(tablet));
    const s = await p.untilGameTime(1.0);
    check(s.pack === 'pack-full', 'a 1024-pixel canvas took ' + s.pack);
    const canvasSize = () => p.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, cssW: c.getBoundingClientRect().width };
    });
    const settled = async (want) => {
      await p.page.waitForFunction((w) => Math.abs(document.getElementById('canvas').width - w) <= 1, { timeout: 10000 }, want)
        .catch(() => {});
      return canvasSize();
    };
    for (const [viewport, across] of [[tablet, 1366], [{ ...tablet, width: 1200, height: 675 }, 1366],
      [{ ...tablet, width: 1600, height: 900 }, 1600], [tablet, 1366]]) {
      await p.page.setViewport(viewport);
      const c = await settled(across);
      check(Math.abs(c.w - across) <= 1 && Math.abs(c.h - across * 768 / 1366) <= 2,
        `a canvas of ${c.cssW} CSS pixels at ${viewport.deviceScaleFactor} device pixels each is ${c.w} x ${c.h}, not about ${across} across`);
    }
    // The play button of the main menu opens the level map.
    await p.tap(683, 98);
    const controls = () => p.page.evaluate(() => JSON.parse(window.Module.UTF8ToString(window.Module._isle_survey(1))).controls.map((c) => c.name));
    await p.page.waitForFunction(() => JSON.parse(window.Module.UTF8ToString(window.Module._isle_survey(1))).controls.some((c) => c.name === 'Garage'),
      { polling: 250, timeout: 30000 }).catch(async () => check(false, 'the tap on play did not open the level map; controls: ' + (await controls()).join(', ')));
    check(painted(await p.look()), 'the level map is not painted');
    await p.shot('dense-screen-map');
    check(p.errors.length === 0, 'console errors: ' + p.errors.join(' | '));
  },
};

// ------------------------------------------------------------------ figures (--measure)
async function measure({ browser, base }) {
  // The desktop benchmark's battle (300 creeps, 40 towers) drawn by the page's WebGL.
  const p = await new Phone(browser, base).open('', null, 'bench.html');
  const s = await p.untilEnded(300000);
  for (const line of p.lines) if (/^(ratio|figure) web_battle_/.test(line)) console.log(line);
  if (s.exitCode !== 0) console.log('FAIL the browser benchmark: ' + JSON.stringify(s));
  await p.close();
  for (const pack of ['pack-full', 'pack-half']) {
    const page = ['index.html', 'style.css', 'downloads.js', 'loader.js', 'isledefence.js', 'isledefence.wasm'];
    const bytes = (files) => files.reduce((sum, f) => sum + fs.statSync(path.join(opts.web, f)).size, 0);
    const first = bytes([...page, pack + '-first.js', pack + '-first.data']);
    const later = bytes([pack + '-later.js', pack + '-later.data']);
    console.log(`figure download_${pack.slice(5)} ${(first / 1e6).toFixed(2)} MB before the first frame, ${(later / 1e6).toFixed(2)} MB after it`);
  }
  const music = fs.readdirSync(path.join(opts.web, 'res/audio/music'));
  const musicBytes = music.reduce((sum, f) => sum + fs.statSync(path.join(opts.web, 'res/audio/music', f)).size, 0);
  console.log(`figure music_fetched_when_played ${(musicBytes / 1e6).toFixed(2)} MB`);
}

await runCases({ ...cases, ...shellCases, ...bytesCases, ...touchCases }, opts.measure ? async (ctx) => {
  await measure(ctx);
  await measureTouch(ctx);
} : null);
