// Starts Isle Defence on the page: the address's query string becomes the game's options, the
// pack of files that suits the canvas is downloaded with a progress bar (its first part before the
// game starts, the rest in the background), stored settings live in the browser's IndexedDB, and
// every failure is shown on the page and written to the console.
//
//   index.html?level=4&seed=7&lang=ru&small&full&headless&frames=N&input=PATH&report=console&screenshot
//
// Any of the options that play or stop the game for a test or a tool (input, frames, headless,
// report, screenshot, level, seed) makes a test run, whose data folder stays in memory.
// Other scripts (the browser tests) may prepare `window.Module` before this one runs.
(function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  // The program the page starts (the game; the benchmark's page names its own).
  const program = document.currentScript.dataset.program || 'isledefence';
  const canvas = $('canvas');
  const Module = (window.Module = window.Module || {});
  const state = (window.isle = { state: 'loading', exitCode: null, storageKept: true, syncs: 0, errors: [] });

  function fail(message) {
    if (state.state === 'error') return;
    state.state = 'error';
    console.error('ISLE-ERROR ' + message);
    $('loading').classList.add('done');
    $('error-text').textContent = message;
    $('error').hidden = false;
  }

  function note(text) {
    $('note').textContent = text;
    $('note').hidden = false;
  }

  const testOptions = ['input', 'frames', 'headless', 'report', 'screenshot', 'level', 'seed'];

  // Why an input script's path is refused, or null: only a relative path to a file in the
  // page's own folder (or below it) is taken, never another site's file.
  function inputRefusal(value) {
    if (/^[a-z][a-z0-9+.-]*:/i.test(value)) return 'it names a scheme ("' + value + '"); give a path beside the page';
    if (/^[\\/]/.test(value) || value.includes('//') || value.includes('\\'))
      return 'it is not a relative path ("' + value + '"); give a path beside the page';
    let depth = 0;
    for (const part of value.split('?')[0].split('/')) {
      const name = part.replace(/%2e/gi, '.');
      if (name === '..') depth--;
      else if (name !== '.' && name !== '') depth++;
      if (depth < 0) return 'it leads out of the page\'s folder ("' + value + '")';
    }
    const folder = location.pathname.replace(/[^/]*$/, '');
    let url;
    try {
      url = new URL(value, location.href);
    } catch (e) {
      return 'it is not a path ("' + value + '")';
    }
    if (url.origin !== location.origin || !url.pathname.startsWith(folder))
      return 'it leads out of the page\'s folder ("' + value + '")';
    return null;
  }

  // ------------------------------------------------------------ options from the query string
  const query = new URLSearchParams(location.search);
  const args = [];
  const valued = { level: '--level', seed: '--seed', lang: '--lang', frames: '--frames' };
  const flags = { headless: '--headless', verbose: '--verbose' };
  let inputPath = null;
  let reportToConsole = false;
  let keepLastFrame = false;
  for (const [key, value] of query) {
    if (key in valued) {
      if (value === '') return fail('The option "' + key + '" needs a value, e.g. ' + key + '=1');
      args.push(valued[key], value);
    } else if (key in flags) {
      args.push(flags[key]);
    } else if (key === 'small' || key === 'full') {
      // below
    } else if (key === 'input') {
      if (value === '') return fail('The option "input" needs a path, e.g. input=scripts/win.txt');
      const refused = inputRefusal(value);
      if (refused) return fail('The option "input" was refused: ' + refused);
      inputPath = value;
    } else if (key === 'report') {
      if (value !== 'console') return fail('The option "report" takes only the value "console"');
      reportToConsole = true;
    } else if (key === 'screenshot') {
      keepLastFrame = true;
    } else {
      return fail('Unknown option "' + key + '" in the address');
    }
  }
  // A run for a test or a tool (it plays, stops or fixes the game from the address) keeps its
  // files in a folder in memory that goes with the page: a link can never play the player's own
  // game. The options that only choose how the game looks keep the player's data.
  const testRun = testOptions.some((key) => query.has(key));
  state.testRun = testRun;
  if (testRun) note('Test run: nothing it does is kept (options in the address).');
  const reportFile = '/tmp/isle-report.json';
  const lastFrameFile = '/tmp/isle-last-frame.png';
  if (reportToConsole) args.push('--report', reportFile);
  if (keepLastFrame) args.push('--screenshot', lastFrameFile);

  // The pictures are chosen by what the screen shows. A CSS pixel is about the same size to the eye
  // on any screen, so a canvas under 800 CSS pixels across plays the half size, as a desktop
  // window under 800 pixels does; the half-size pictures then have at least as many pixels across
  // as the canvas has CSS pixels, and a phone's denser screen would only show the full size's
  // extra detail smaller than the eye can tell apart. A screen with fewer device pixels than CSS
  // pixels counts its device pixels. `small` asks for the half size; `full` for the full size
  // where the canvas has 800 device pixels or more (the game takes the half size below that), and
  // so does another program of the page (the benchmark measures the full-size battle).
  const box = canvas.getBoundingClientRect();
  const cssAcross = Math.floor(box.width);
  const pixelsAcross = Math.floor(box.width * (window.devicePixelRatio || 1));
  const wantsFull = query.has('full') || program !== 'isledefence';
  const small = query.has('small') || (Math.min(cssAcross, pixelsAcross) < 800 && !(wantsFull && pixelsAcross >= 800));
  if (small) args.push('--small');
  const pack = small ? 'pack-half' : 'pack-full';
  state.pack = pack;
  state.pixelsAcross = pixelsAcross;
  state.cssAcross = cssAcross;
  args.push('--resources', '/res', '--data-dir', '/data');

  // ------------------------------------------------------------ the game's module
  Module.arguments = args;
  Module.canvas = canvas;
  Module.print = (text) => console.log(text);
  // The game's log: failures (a file that cannot be read, a bad option) are errors on the page
  // and in the console; the rest is the game's diagnostic chatter.
  Module.printErr = (text) => {
    state.errors.push(text);
    if (state.errors.length > 8) state.errors.shift();
    if (/^(Cannot|isledefence:|error|warning)/i.test(text)) {
      console.error(text);
      note(text);
    } else {
      console.log(text);
    }
  };
  const embedderInitialized = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = () => {
    if (embedderInitialized) embedderInitialized();
    $('progress-bar').style.width = '100%';
    $('loading').classList.add('done');
    state.state = 'running';
    state.startedAt = performance.now();
    // The later part starts once the main menu's first frame is up, so that it takes nothing
    // from the first frame's bytes.
    const firstFrame = () => {
      if ((Module.isleFrames || 0) < 1) return requestAnimationFrame(firstFrame);
      state.firstFrameAt = Date.now();
      if (later.state === 'waiting') fetchLater();
    };
    requestAnimationFrame(firstFrame);
  };
  const lastSaid = () => state.errors.filter((t) => t.trim() !== '').slice(-3).join('\n');
  Module.onAbort = (what) => fail((lastSaid() || 'The game stopped') + '\n(' + what + ')');
  Module.onExit = (code) => {
    if (state.exitCode !== null) return;
    state.exitCode = code;
    state.endedAt = performance.now();
    if (reportToConsole) {
      try {
        const report = JSON.parse(Module.FS.readFile(reportFile, { encoding: 'utf8' }));
        state.report = report;
        console.log('ISLE-REPORT ' + JSON.stringify(report));
      } catch (e) {
        console.error('ISLE-REPORT-MISSING ' + e);
      }
    }
    if (keepLastFrame) {
      try {
        const png = Module.FS.readFile(lastFrameFile);
        $('last-frame').src = URL.createObjectURL(new Blob([png], { type: 'image/png' }));
      } catch (e) {
        console.error('The last frame was not kept: ' + e);
      }
    }
    if (code !== 0) {
      fail(lastSaid() || 'The game stopped with status ' + code);
      return;
    }
    state.state = 'ended';
  };

  // Stored settings: the data folder is IndexedDB's copy, read before the game starts and
  // written back after every file the game writes (a test run's folder is only in memory).
  let syncing = false;
  let syncAgain = false;
  Module.persistFiles = () => {
    if (!state.storageKept || testRun) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    Module.FS.syncfs(false, (err) => {
      syncing = false;
      if (err) storageRefused(err);
      if (syncAgain) {
        syncAgain = false;
        Module.persistFiles();
      } else {
        state.syncs++;
      }
    });
  };
  function storageRefused(err) {
    if (!state.storageKept) return;
    state.storageKept = false;
    console.warn('Stored files are not kept: ' + err);
    note('This browser does not let the game keep files: progress is not kept after this page closes.');
  }
  Module.preRun = [].concat(Module.preRun || [], () => {
    const FS = Module.FS;
    FS.mkdir('/data');
    if (testRun) return; // the folder stays in memory
    try {
      if (!window.indexedDB) throw new Error('no IndexedDB');
      FS.mount(Module.IDBFS, {}, '/data');
    } catch (e) {
      storageRefused(e);
      return;
    }
    Module.addRunDependency('stored-files');
    try {
      FS.syncfs(true, (err) => {
        if (err) storageRefused(err);
        Module.removeRunDependency('stored-files');
      });
    } catch (e) {
      storageRefused(e);
      Module.removeRunDependency('stored-files');
    }
  });

  // ------------------------------------------------------------ the page around the game
  window.addEventListener('error', (e) => {
    const text = String((e && (e.message || e.error)) || 'unknown error');
    if (/NetworkError|: http|\.data/.test(text)) {
      fail("The game's files could not be downloaded (" + text + '). Check the connection and reload.');
    } else if (state.state === 'loading') {
      fail('The game could not start: ' + text);
    }
  });

  // The back gesture, full screen, the upright cover and the rest of the page as an app: shell.js.

  // Browsers keep sound locked until the first touch; a hidden tab keeps its sound off.
  const audio = () => Module.SDL2 && Module.SDL2.audioContext;
  const unlock = () => {
    const ctx = audio();
    if (ctx && ctx.state === 'suspended' && !document.hidden) ctx.resume();
  };
  for (const type of ['touchstart', 'touchend', 'mousedown', 'keydown', 'pointerdown'])
    window.addEventListener(type, unlock, { capture: true, passive: true });
  document.addEventListener('visibilitychange', () => {
    const ctx = audio();
    if (!ctx) return;
    if (document.hidden) ctx.suspend();
    else unlock();
  });

  // No page scrolling, pinching, double-tap zoom or long-press menu.
  for (const type of ['touchmove', 'gesturestart', 'gesturechange', 'dblclick', 'contextmenu'])
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });

  // ------------------------------------------------------------ downloads
  // The loader fetches every byte the first frame waits for itself (the program, its wasm and the
  // pack's first part), so that the bar counts them all and says how much is left. Their sizes
  // come from downloads.js (written by the build), else from the answers' lengths.
  const sizes = window.isleDownloads || {};
  const first = { total: 0, loaded: 0 };
  const later = { total: 0, loaded: 0, state: 'waiting', failures: 0 };
  state.firstDownload = first;
  state.laterDownload = later;
  const megabytes = (n) => (n / 1e6).toFixed(1).replace(/^0\.0$/, '0.1');
  function showProgress() {
    const left = Math.max(0, first.total - first.loaded);
    $('progress-bar').style.width = (first.total > 0 ? Math.min(100, (100 * first.loaded) / first.total) : 0) + '%';
    $('loading-text').textContent = left > 0 ? 'Loading… ' + megabytes(left) + ' MB left' : 'Starting…';
  }
  function laterProgress() {
    if (state.state === 'running' && Module._isle_files_progress && later.total > 0)
      Module._isle_files_progress(Math.min(1, later.loaded / later.total));
  }

  // The whole file, counted into `track` as it comes.
  async function download(name, track, onProgress) {
    let known = sizes[name] || 0;
    track.total += known;
    onProgress();
    const r = await fetch(name);
    if (!r.ok) throw new Error(name + ': HTTP ' + r.status);
    if (!known) {
      known = +r.headers.get('Content-Length') || 0;
      track.total += known;
    }
    if (!r.body || !r.body.getReader) {
      const whole = new Uint8Array(await r.arrayBuffer());
      track.loaded += whole.length;
      onProgress();
      if (sizes[name] && whole.length !== sizes[name]) throw new Error(name + ': ' + whole.length + ' bytes of ' + sizes[name]);
      return whole;
    }
    const reader = r.body.getReader();
    const chunks = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      length += value.length;
      track.loaded += value.length;
      // A file longer than it was said to be makes the total grow with it.
      if (length > known) {
        track.total += length - known;
        known = length;
      }
      onProgress();
    }
    // A short answer (a connection cut, a cache of another build) is a failed download, never a
    // pack with half its files.
    if (sizes[name] && length !== sizes[name]) throw new Error(name + ': ' + length + ' bytes of ' + sizes[name]);
    const whole = new Uint8Array(length);
    let at = 0;
    for (const c of chunks) {
      whole.set(c, at);
      at += c.length;
    }
    return whole;
  }

  // The packs' loaders take their data from here rather than fetching it once more.
  const packages = {};
  Module.getPreloadedPackage = (name) => {
    const data = packages[name];
    delete packages[name];
    return data ? data.buffer : null;
  };

  function runScript(bytes, name) {
    return new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = URL.createObjectURL(new Blob([bytes], { type: 'text/javascript' }));
      s.onload = () => {
        URL.revokeObjectURL(s.src);
        resolve();
      };
      s.onerror = () => reject(new Error('cannot run ' + name));
      document.body.appendChild(s);
    });
  }

  // The pack's later part: fetched once the game runs (or with the first part, for a run that goes
  // straight into a battle or plays a script); the game waits for it where it needs it. A failed
  // download is tried again, ever later, and said so on the page.
  const laterPack = pack + '-later';
  const stillComing = "The rest of the game's files are still on their way: check the connection.";
  function fetchLater() {
    later.state = 'fetching';
    later.total = 0;
    later.loaded = 0;
    Promise.all([download(laterPack + '.js', later, laterProgress), download(laterPack + '.data', later, laterProgress)])
      .then(([js, data]) => {
        packages[laterPack + '.data'] = data;
        return runScript(js, laterPack + '.js');
      })
      .then(() => {
        later.state = 'arrived';
        later.arrivedAt = performance.now();
        if (state.state === 'running' && Module._isle_files_arrived) Module._isle_files_arrived();
        if ($('note').textContent === stillComing) $('note').hidden = true;
      })
      .catch((e) => {
        later.failures++;
        later.state = 'retrying';
        console.warn('The rest of the game\'s files did not come (' + e.message + '): trying again');
        if (later.failures >= 2) note(stillComing);
        setTimeout(fetchLater, Math.min(30000, 1000 * 2 ** later.failures));
      });
  }

  // ------------------------------------------------------------ start
  // Only a start at the main menu goes ahead of the later part: a run that goes straight into a
  // battle, plays a script or is another program (the benchmark) waits for everything.
  const waitForAll = query.has('level') || query.has('headless') || inputPath !== null || program !== 'isledefence';
  // An input script comes from the server beside the page, else from the pack.
  const input = inputPath
    ? fetch(inputPath).then((r) => (r.ok ? r.text() : null)).catch(() => null)
    : Promise.resolve(null);
  input
    .then((text) => {
      if (inputPath) {
        if (text !== null) {
          Module.preRun.push(() => Module.FS.writeFile('/tmp/isle-input.txt', text));
          args.push('--input', '/tmp/isle-input.txt');
        } else {
          args.push('--input', '/res/' + inputPath.replace(/^\/+/, ''));
        }
      }
      const parts = [pack + '-first'].concat(waitForAll ? [laterPack] : []);
      if (waitForAll) later.state = 'with-first';
      const wanted = [program + '.js', program + '.wasm'];
      for (const p of parts) wanted.push(p + '.js', p + '.data');
      showProgress();
      return Promise.all(wanted.map((name) => download(name, first, showProgress)));
    })
    .then((files) => {
      state.firstBytes = first.loaded;
      const [programJs, wasm, ...packParts] = files;
      Module.wasmBinary = wasm.buffer;
      let chain = Promise.resolve();
      for (let i = 0; i < packParts.length; i += 2) {
        const name = (i === 0 ? pack + '-first' : laterPack);
        packages[name + '.data'] = packParts[i + 1];
        chain = chain.then(() => runScript(packParts[i], name + '.js'));
      }
      if (waitForAll) chain = chain.then(() => (later.state = 'arrived'));
      return chain.then(() => runScript(programJs, program + '.js'));
    })
    .catch((e) => fail("The game's files could not be downloaded (" + e.message + '). Check the connection and reload.'));
})();
