// The browser's benchmarks, driven in headless Chromium (bench/web.sh builds and runs this):
// * the sprite scene drawn by our renderer (bench-sprites.html, web_sprites_bench) and by Phaser
//   (phaser_sprites.html), interleaved, RUNS times each: the median frame times and their ratio;
// * the battle frame with 300 creeps and 40 towers (bench.html, web_battle_bench);
// * the same battle on a screen of 2 device pixels a CSS pixel (a tablet's), where the canvas keeps
//   no more pixels than the full-size pictures have: its frame and its canvas's pixels;
// * for each, the WebGL draw calls, triangles and bytes uploaded a frame, counted by wrapping the
//   page's WebGL entry points (the same count for both renderers).
// Prints result lines as bench/run.sh does: "ratio NAME VALUE", "figure NAME VALUE UNIT".
//
// node bench/web/bench_web.mjs --web BUILD/web --resources Resources --modules NODE_MODULES
//      [--chromium PATH] [--runs N]
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const opts = { chromium: 'chromium', runs: '5' };
for (let i = 2; i < process.argv.length; i++) opts[process.argv[i].replace(/^--/, '')] = process.argv[++i];
if (!opts.web || !opts.resources || !opts.modules) {
  console.error('usage: bench_web.mjs --web DIR --resources DIR --modules DIR [--chromium PATH] [--runs N]');
  process.exit(2);
}
const here = path.dirname(fileURLToPath(import.meta.url));
const puppeteer = createRequire(path.resolve(opts.modules, 'index.js'))('puppeteer-core');
const runs = Math.max(1, parseInt(opts.runs, 10) || 5);

// ------------------------------------------------------------------ the pages, on the loopback
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css', '.png': 'image/png' };
function fileFor(url) {
  const routes = [
    ['/phaser/', path.join(opts.modules, 'phaser', 'dist')],
    ['/res/', opts.resources],
    ['/peer/', here],
  ];
  for (const [prefix, root] of routes) if (url.startsWith(prefix)) return path.join(root, url.slice(prefix.length));
  return path.join(opts.web, url === '/' ? 'index.html' : url);
}
const server = http.createServer((req, res) => {
  const url = decodeURIComponent(req.url.split('?')[0]);
  if (url.includes('..')) {
    res.writeHead(403);
    res.end();
    return;
  }
  fs.readFile(fileFor(url), (err, data) => {
    if (err) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(url)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    res.end(data);
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}`;

// ------------------------------------------------------------------ WebGL counters in the page
function countWebGL() {
  const counts = { calls: 0, triangles: 0, uploaded: 0 };
  window.__gl = { counts, reset() { counts.calls = counts.triangles = counts.uploaded = 0; } };
  const triangles = (mode, n) => (mode === 4 ? n / 3 : mode === 5 || mode === 6 ? Math.max(0, n - 2) : 0);
  for (const proto of [WebGLRenderingContext.prototype, window.WebGL2RenderingContext && WebGL2RenderingContext.prototype]) {
    if (!proto) continue;
    const wrap = (name, count) => {
      const original = proto[name];
      if (!original) return;
      proto[name] = function (...args) {
        count(args);
        return original.apply(this, args);
      };
    };
    wrap('drawElements', ([mode, n]) => { counts.calls++; counts.triangles += triangles(mode, n); });
    wrap('drawArrays', ([mode, , n]) => { counts.calls++; counts.triangles += triangles(mode, n); });
    const bytes = (data) => (data && data.byteLength !== undefined ? data.byteLength : typeof data === 'number' ? data : 0);
    wrap('bufferData', ([, data]) => { counts.uploaded += bytes(data); });
    wrap('bufferSubData', ([, , data, , length]) => { counts.uploaded += length ? length * (data.BYTES_PER_ELEMENT || 1) : bytes(data); });
  }
}

const browser = await puppeteer.launch({
  executablePath: opts.chromium,
  headless: true,
  protocolTimeout: 300000,
  // Chromium refuses to start as root without --no-sandbox; everyone else keeps the sandbox.
  args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--no-first-run'],
});

// Opens `file` on a 1366 x 768 screen of `dpr` device pixels a CSS pixel, waits for a console line
// matching `done`, returns the page's lines and counters.
async function run(file, done, dpr = 1, timeout = 240000) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1366, height: 768, deviceScaleFactor: dpr });
  await page.evaluateOnNewDocument(countWebGL);
  const lines = [];
  const finished = new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`${file}: no result within ${timeout / 1000} s; last lines: ${lines.slice(-3).join(' | ')}`)), timeout);
    page.on('console', (m) => {
      lines.push(m.text());
      if (done.test(m.text())) {
        clearTimeout(timer);
        resolve();
      }
    });
    page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  });
  await page.goto(`${base}/${file}`);
  await finished;
  await new Promise((r) => setTimeout(r, 200));   // the lines printed right after the result
  const counts = await page.evaluate(() => window.__gl.counts);
  await page.close();
  return { lines, counts };
}

const number = (lines, re) => {
  for (const line of lines) {
    const m = line.match(re);
    if (m) return parseFloat(m[1]);
  }
  return NaN;
};
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const perFrame = (counts, frames) => ({
  calls: counts.calls / frames,
  triangles: counts.triangles / frames,
  kilobytes: counts.uploaded / frames / 1024,
});
const print = (line) => console.log(line);

try {
  const ours = [], peer = [];
  let oursCounts = null, peerCounts = null;
  for (let r = 0; r < runs; r++) {
    const a = await run('bench-sprites.html', /^figure web_sprites_ours_frame /);
    ours.push(number(a.lines, /^figure web_sprites_ours_frame ([\d.]+) ms/));
    oursCounts = perFrame(a.counts, 140);
    const b = await run('peer/phaser_sprites.html', /^frames stepped /);
    peer.push(number(b.lines, /^figure web_sprites_phaser_frame ([\d.]+) ms/));
    peerCounts = perFrame(b.counts, number(b.lines, /^frames stepped (\d+)/));
  }
  if (ours.some(Number.isNaN) || peer.some(Number.isNaN)) throw new Error(`a run printed no frame time: ours ${ours}, peer ${peer}`);
  print(`figure web_sprites_ours_frame ${median(ours).toFixed(2)} ms (median of ${runs}: ${ours.map((x) => x.toFixed(1)).join(' ')})`);
  print(`figure web_sprites_phaser_frame ${median(peer).toFixed(2)} ms (median of ${runs}: ${peer.map((x) => x.toFixed(1)).join(' ')})`);
  print(`ratio web_sprites_vs_phaser ${(median(ours) / median(peer)).toFixed(3)}`);
  for (const [who, c] of [['ours', oursCounts], ['phaser', peerCounts]]) {
    print(`figure web_sprites_${who}_draw_calls ${c.calls.toFixed(1)} per_frame`);
    print(`figure web_sprites_${who}_triangles ${c.triangles.toFixed(0)} per_frame`);
    print(`figure web_sprites_${who}_upload ${c.kilobytes.toFixed(1)} KB_per_frame`);
  }

  // The battle: 10 frames to settle, 150 drawn frames timed, 150 more undrawn.
  const battle = await run('bench.html', /^figure web_battle_canvas_pixels /);
  for (const line of battle.lines) if (/^(ratio|figure) web_battle/.test(line)) print(line);
  const b = perFrame(battle.counts, 160);
  print(`figure web_battle_300_creeps_40_towers_draw_calls ${b.calls.toFixed(1)} per_frame`);
  print(`figure web_battle_300_creeps_40_towers_triangles ${b.triangles.toFixed(0)} per_frame`);
  print(`figure web_battle_300_creeps_40_towers_upload ${b.kilobytes.toFixed(1)} KB_per_frame`);

  // The same battle at 2 device pixels a CSS pixel: its frame and its canvas's pixels.
  const dense = await run('bench.html', /^figure web_battle_canvas_pixels /, 2);
  for (const line of dense.lines) {
    const m = line.match(/^(ratio web_battle_frame_300_creeps_40_towers|figure web_battle_canvas_pixels) (.*)$/);
    if (m) print(`${m[1]}_dpr2 ${m[2]}`);
  }
} catch (e) {
  console.error('bench_web: ' + e.message);
  process.exitCode = 1;
} finally {
  await browser.close();
  server.close();
}
