// The page around the game in Chromium as a phone: what an address may do with the player's
// data, and (below) how the page behaves as an app on a phone. Run by browser_test.mjs.
import http from 'node:http';
import { served, check } from './harness.mjs';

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
