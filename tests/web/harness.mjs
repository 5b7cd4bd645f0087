// What the browser tests share: the options, a static server for the page, the page as a phone
// (taps, looks, files), and the runner that plays every case in one Chromium.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { createRequire } from 'node:module';

export const opts = { chromium: '/usr/bin/chromium' };
for (let i = 2; i < process.argv.length; i++) {
  const a = process.argv[i].replace(/^--/, '');
  if (a === 'measure') opts.measure = true;
  else opts[a] = process.argv[++i];
}
if (!opts.web || !opts.scenarios || !opts.modules) {
  console.error('usage: browser_test.mjs --web DIR --scenarios DIR --modules DIR [--desktop BIN] [--chromium PATH] [--only NAME] [--measure]');
  process.exit(2);
}
// puppeteer-core lives in the build folder's node_modules, not beside this file.
const puppeteer = createRequire(path.resolve(opts.modules, 'index.js'))('puppeteer-core');

// ------------------------------------------------------------------ a static server
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm', '.txt': 'text/plain',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};
// The server's state, for the cases that change the site under the page: the folder it serves
// (another version of the page) and whether it answers at all (offline).
export const site = { root: null, offline: false };
let bytesServed = 0;
export const served = []; // every path asked for, in order
export const requests = []; // the same, each as { url, at: the time it was asked, bytes: the answer's }
// An input script with every touch point halved; times, keys and comments stay as they are.
export function halvedScript(script) {
  return script.split('\n').map((line) => {
    const w = line.trim().split(/\s+/);
    const at = w[1] === 'tap' && w.length === 4 ? 2 : ['down', 'move', 'up'].includes(w[1]) && w.length === 5 ? 3 : 0;
    if (!at || line.trim().startsWith('#')) return line;
    for (const i of [at, at + 1]) w[i] = String(Number(w[i]) / 2);
    return w.join(' ');
  }).join('\n');
}

export function serve(root, scenarios) {
  site.root = root;
  const server = http.createServer((req, res) => {
    if (site.offline) {
      req.socket.destroy();
      return;
    }
    const url = decodeURIComponent(req.url.split('?')[0]);
    served.push(url);
    const entry = { url, at: Date.now(), bytes: 0 };
    requests.push(entry);
    // scenarios/half/NAME is the script NAME for the half size: every touch point halved.
    const half = url.startsWith('/scenarios/half/');
    const file = url.startsWith('/scenarios/')
      ? path.join(scenarios, url.slice((half ? '/scenarios/half/' : '/scenarios/').length))
      : path.join(site.root, url === '/' ? 'index.html' : url);
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404);
        res.end();
        return;
      }
      if (half) data = Buffer.from(halvedScript(data.toString('utf8')));
      bytesServed += data.length;
      entry.bytes = data.length;
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ------------------------------------------------------------------ the page as a phone
export const phone = { width: 915, height: 412, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };

export class Phone {
  constructor(browser, base) {
    this.browser = browser;
    this.base = base;
    this.errors = [];
    this.lines = [];
  }

  // `options.context`: the browser context to open the page in (default: the browser's own);
  // `options.offlineCopy`: let the page's service worker answer its requests (by default they
  // go to the server, so that the cases see every download).
  async open(query, prepare, file = 'index.html', options = {}) {
    this.page = await (options.context || this.browser).newPage();
    await this.page.setViewport(phone);
    await this.page.setBypassServiceWorker(!options.offlineCopy);
    this.page.on('console', (m) => {
      const text = m.text();
      this.lines.push(text);
      if (m.type() === 'error') this.errors.push(text);
    });
    this.page.on('pageerror', (e) => this.errors.push('page error: ' + e.message));
    if (prepare) await prepare(this.page);
    this.openedAt = Date.now();
    await this.page.goto(this.base + '/' + file + (query ? '?' + query : ''));
    return this;
  }

  async reload() {
    this.errors = [];
    this.openedAt = Date.now();
    await this.page.reload();
  }

  isle() {
    return this.page.evaluate(() => ({ ...window.isle, frames: window.Module.isleFrames || 0, time: window.Module.isleTime || 0 }));
  }

  // Waits until the game's clock reads `seconds` (the run's own time, not the page's).
  async untilGameTime(seconds, timeout = 90000) {
    await this.page.waitForFunction((t) => (window.Module.isleTime || 0) >= t || window.isle.state === 'error', { polling: 50, timeout }, seconds);
    return this.isle();
  }

  async untilEnded(timeout = 120000) {
    await this.page.waitForFunction(() => window.isle.state === 'ended' || window.isle.state === 'error', { polling: 100, timeout });
    return this.isle();
  }

  // The page point of design point (x, y) of the 1366 x 768 design (y up).
  async toPage(x, y) {
    const r = await this.page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return { l: b.left, t: b.top, w: b.width, h: b.height };
    });
    return [r.l + (x / 1366) * r.w, r.t + (1 - y / 768) * r.h];
  }

  // A finger's tap at design point (x, y).
  async tap(x, y) {
    const finger = await this.page.touchscreen.touchStart(...(await this.toPage(x, y)));
    await new Promise((done) => setTimeout(done, 50));
    await finger.end();
  }

  // How the visible page looks: the share of sampled pixels of each dominant colour and the
  // number of distinct colours (to 4 bits a channel), from a screenshot decoded by the page.
  // `at`: design points whose colours (the mean of a small square) come back in `colours`.
  async look(at = []) {
    const png = await this.page.screenshot({ encoding: 'base64' });
    const points = [];
    for (const [x, y] of at) points.push((await this.toPage(x, y)).map((v) => v * phone.deviceScaleFactor));
    return this.page.evaluate(async (data, points) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const px = g.getImageData(0, 0, c.width, c.height).data;
      const colours = new Map();
      let n = 0;
      for (let i = 0; i < px.length; i += 4 * 97) {
        const key = (px[i] >> 4) + ',' + (px[i + 1] >> 4) + ',' + (px[i + 2] >> 4);
        colours.set(key, (colours.get(key) || 0) + 1);
        n++;
      }
      const top = [...colours.entries()].sort((a, b) => b[1] - a[1]).slice(0, 3).map(([k, v]) => [k, v / n]);
      const mean = ([x, y]) => {
        const d = g.getImageData(Math.round(x) - 4, Math.round(y) - 4, 9, 9).data;
        const sum = [0, 0, 0];
        for (let i = 0; i < d.length; i += 4) for (let c = 0; c < 3; c++) sum[c] += d[i + c];
        return sum.map((v) => v / (d.length / 4));
      };
      return { distinct: colours.size, top, colours: points.map(mean) };
    }, png, points);
  }

  // With --shots DIR, the page as it is now, as DIR/NAME.png (for a person to look at).
  async shot(name) {
    if (opts.shots) await this.page.screenshot({ path: path.join(opts.shots, name + '.png') });
  }

  async readFile(file) {
    return this.page.evaluate((f) => {
      try {
        return window.Module.FS.readFile(f, { encoding: 'utf8' });
      } catch (e) {
        return null;
      }
    }, file);
  }

  async text(selector) {
    return this.page.$eval(selector, (e) => (e.hidden ? '' : e.textContent));
  }

  async close() {
    if (this.page) await this.page.close();
  }
}

export function check(cond, message) {
  if (!cond) throw new Error(message);
}

export const painted = (look) => look.distinct > 60 && look.top[0][1] < 0.5;

export function desktopReport(level) {
  const r = spawnSync(opts.desktop, ['--headless', '--level', String(level), '--seed', '7', '--input',
    path.join(opts.scenarios, `map${level}-win.txt`), '--report', '-'], { encoding: 'utf8', timeout: 120000 });
  check(r.status === 0, `the desktop run of level ${level} failed: ${r.stderr}`);
  return JSON.parse(r.stdout);
}


// ------------------------------------------------------------------ running the cases
// Plays each case of `cases` (name -> async (ctx) => ..., ctx.phone(query, prepare) opens a
// page) in one Chromium, prints "ok NAME" or "FAIL NAME: why", then `after(ctx)` when given, and
// ends the process with the number of failures.
export async function runCases(cases, after) {
  const server = await serve(opts.web, opts.scenarios);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await puppeteer.launch({
    executablePath: opts.chromium,
    headless: true,
    protocolTimeout: 180000,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
  });
  let failures = 0;
  for (const [name, run] of Object.entries(cases)) {
    if (opts.only && opts.only !== name) continue;
    const opened = [];
    const ctx = {
      browser,
      base,
      phone: async (query, prepare, options) => {
        const p = new Phone(browser, base);
        opened.push(p);
        return p.open(query, prepare, 'index.html', options);
      },
    };
    const t0 = Date.now();
    try {
      await run(ctx);
      console.log(`ok ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
    } catch (e) {
      failures++;
      console.log(`FAIL ${name}: ${e.message}`);
    }
    for (const p of opened) await p.close().catch(() => {});
    site.root = opts.web;
    site.offline = false;
  }
  if (after) await after({ browser, base });
  await browser.close();
  server.close();
  process.exit(failures);
}
