// The page as an app on a phone, around the game that loader.js starts: the back gesture, full
// screen and landscape on the first tap, the "turn the phone" cover when it is held upright, the
// screen kept awake in a battle, the saved battle written the moment the page goes out of sight,
// the offline copy (sw.js) and its "new version" note, and durable storage once there is progress.
//
// The game tells the page which screen it shows (Module.onScreen) and in which language
// (Module.onLanguage); the page calls the game's isle_back_key, isle_page_hidden, isle_page_shown.
(function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const Module = window.Module;
  const state = window.isle;
  if (!Module || !state) return;
  const Screen = { other: 0, menu: 1, battle: 2 };
  state.screen = Screen.other;
  state.language = '';
  const running = () => state.state === 'running';
  let awake = null; // the screen's wake lock while it is held
  let asking = false;
  state.awake = false;

  // ------------------------------------------------------------ the page's own texts
  const texts = {
    en: {
      turn: 'Turn the phone on its side to play',
      ended: 'The game has ended.',
      again: 'Play again',
      update: 'A new version is ready.',
      restart: 'Start it',
    },
    ru: {
      turn: 'Поверните телефон горизонтально, чтобы играть',
      ended: 'Игра закончена.',
      again: 'Играть снова',
      update: 'Готова новая версия.',
      restart: 'Запустить',
    },
    de: {
      turn: 'Dreh das Handy quer, um zu spielen',
      ended: 'Das Spiel ist beendet.',
      again: 'Noch einmal spielen',
      update: 'Eine neue Version ist bereit.',
      restart: 'Starten',
    },
    es: {
      turn: 'Gira el teléfono en horizontal para jugar',
      ended: 'El juego ha terminado.',
      again: 'Jugar de nuevo',
      update: 'Hay una nueva versión lista.',
      restart: 'Iniciarla',
    },
    fr: {
      turn: 'Tournez le téléphone à l’horizontale pour jouer',
      ended: 'Le jeu est terminé.',
      again: 'Rejouer',
      update: 'Une nouvelle version est prête.',
      restart: 'La lancer',
    },
    pt: {
      turn: 'Gire o celular na horizontal para jogar',
      ended: 'O jogo terminou.',
      again: 'Jogar de novo',
      update: 'Uma nova versão está pronta.',
      restart: 'Iniciar',
    },
  };
  // The game's language, else the address's lang=, else the browser's, else English.
  function text(key) {
    const asked = [state.language, new URLSearchParams(location.search).get('lang'), ...(navigator.languages || [navigator.language])];
    for (const id of asked) {
      const table = id && texts[String(id).toLowerCase().split('-')[0]];
      if (table && table[key]) return table[key];
    }
    return texts.en[key];
  }
  function sayAll() {
    for (const e of document.querySelectorAll('[data-text]')) e.textContent = text(e.dataset.text);
  }
  sayAll();

  Module.onLanguage = (id) => {
    state.language = id;
    sayAll();
  };
  Module.onScreen = (code) => {
    state.screen = code;
    keepOffline();
    if (code === Screen.battle && state.upright) pauseBattle();
    keepAwake();
    offerUpdate();
  };

  // ------------------------------------------------------------ back
  // The device's back gesture (and the browser's back button) is the game's back key, through a
  // history entry the page keeps in front. On the main menu it leaves the page instead, as any page
  // does (where there is nothing to go back to, it does nothing); the next tap sets the entry again.
  let guarded = false;
  function guard() {
    if (guarded) return;
    history.pushState({ isle: true }, '');
    guarded = true;
  }
  guard();
  for (const type of ['pointerdown', 'keydown']) window.addEventListener(type, guard, { capture: true, passive: true });
  window.addEventListener('popstate', () => {
    guarded = false;
    if (!running() || !Module._isle_back_key || state.screen === Screen.menu) {
      history.back();
      return;
    }
    guard();
    Module._isle_back_key();
  });

  // A run that ends (Escape on the main menu with a keyboard) leaves no dead page.
  const exited = Module.onExit;
  Module.onExit = (code) => {
    if (exited) exited(code);
    keepAwake();
    if (code === 0 && !state.testRun) $('ended').hidden = false;
  };

  // ------------------------------------------------------------ out of sight
  // A hidden page may never run another frame: the game writes its saved battle in the call.
  function hidden() {
    if (running() && Module._isle_page_hidden) Module._isle_page_hidden();
    keepAwake();
  }
  function shown() {
    if (document.hidden) return;
    if (running() && Module._isle_page_shown) Module._isle_page_shown();
    keepAwake();
  }
  document.addEventListener('visibilitychange', () => (document.hidden ? hidden() : shown()));
  window.addEventListener('pagehide', hidden);
  document.addEventListener('freeze', hidden);
  document.addEventListener('resume', shown);
  window.addEventListener('pageshow', (e) => e.persisted && shown());

  // ------------------------------------------------------------ full screen and landscape
  // Browsers allow both only from a tap. Where there is neither (iPhone Safari), the game plays in
  // the page as it is.
  state.fullScreenAsked = 0;
  let tapped = false;
  function firstTap() {
    if (tapped || query('headless')) return;
    tapped = true;
    const page = document.documentElement;
    const ask = page.requestFullscreen || page.webkitRequestFullscreen;
    if (document.fullscreenElement || matchMedia('(display-mode: fullscreen)').matches || !ask) {
      lockLandscape();
      return;
    }
    state.fullScreenAsked++;
    try {
      Promise.resolve(ask.call(page, { navigationUI: 'hide' })).then(lockLandscape, () => {});
    } catch (e) {
      // refused: the page stays as it is
    }
  }
  function lockLandscape() {
    const o = screen.orientation;
    if (o && o.lock) o.lock('landscape').catch(() => {});
  }
  for (const type of ['pointerup', 'touchend', 'keydown']) window.addEventListener(type, firstTap, { capture: true, passive: true });
  function query(key) {
    return new URLSearchParams(location.search).has(key);
  }

  // ------------------------------------------------------------ held upright
  // A phone held upright shows the cover instead of a strip of game; a running battle pauses (its
  // own pause screen, through the back key) and waits there for the player's return.
  const upright = matchMedia('(orientation: portrait)');
  function turned() {
    state.upright = upright.matches && navigator.maxTouchPoints > 0;
    $('turn').hidden = !state.upright;
    if (state.upright) pauseBattle();
    keepAwake();
  }
  function pauseBattle() {
    if (running() && state.screen === Screen.battle && Module._isle_back_key) Module._isle_back_key();
  }
  upright.addEventListener('change', turned);
  turned();

  // ------------------------------------------------------------ the screen kept awake
  // Only while a battle runs in sight; released at the pause, on other screens and in the background.
  function keepAwake() {
    const want = running() && state.screen === Screen.battle && !document.hidden && !state.upright;
    if (want && !awake && !asking && navigator.wakeLock) {
      asking = true;
      navigator.wakeLock.request('screen').then((lock) => {
        asking = false;
        awake = lock;
        state.awake = true;
        lock.addEventListener('release', () => {
          if (awake === lock) awake = null;
          state.awake = !!awake;
        });
        keepAwake(); // the battle may have paused meanwhile
      }, () => {
        asking = false;
      });
    } else if (!want && awake) {
      const lock = awake;
      awake = null;
      state.awake = false;
      lock.release().catch(() => {});
    }
  }

  // ------------------------------------------------------------ durable storage
  // Once the player has something to lose (a battle begun), the browser is asked once not to clear
  // the stored files under storage pressure.
  const persisted = Module.persistFiles;
  let persistAsked = false;
  Module.persistFiles = () => {
    if (persisted) persisted();
    if (persistAsked || state.testRun || !state.storageKept || !navigator.storage || !navigator.storage.persist) return;
    const FS = Module.FS;
    const has = (f) => FS && FS.analyzePath('/data/' + f).exists;
    if (!has('saved-battle.replay') && !has('last-battle.replay')) return;
    persistAsked = true;
    navigator.storage.persist().then((granted) => {
      state.persistent = granted;
    }, () => {});
  };

  // ------------------------------------------------------------ the offline copy and its updates
  // sw.js keeps one whole version of the page's files. A newer one, once it is whole, waits; the
  // page offers it on the main menu (never in a battle) and starts it when the player agrees.
  state.updateReady = false;
  let waiting = null;
  function offerUpdate() {
    $('update').hidden = !(waiting && running() && state.screen === Screen.menu);
  }
  function found(registration) {
    const ready = () => {
      if (registration.waiting && navigator.serviceWorker.controller) {
        waiting = registration.waiting;
        state.updateReady = true;
        offerUpdate();
      }
    };
    ready();
    registration.addEventListener('updatefound', () => {
      const next = registration.installing;
      if (next) next.addEventListener('statechange', () => next.state === 'installed' && ready());
    });
  }
  // Only once the game shows its first screen: the first visit downloads nothing twice before it.
  // Then the worker is told which files this page has used, to keep them and the later ones.
  let registered = false;
  let keepUsed = null;
  state.offline = null;
  function keepOffline() {
    if (keepUsed) keepUsed();
    if (registered || !('serviceWorker' in navigator) || !window.isSecureContext) return;
    // Not before the loader has seen the main menu's first frame up: the worker's first downloads
    // (the page and the program again, to keep) take nothing from that frame's bytes.
    if (!state.firstFrameAt) {
      requestAnimationFrame(keepOffline);
      return;
    }
    registered = true;
    const sw = navigator.serviceWorker;
    sw.addEventListener('message', (e) => {
      if (!e.data || e.data.type !== 'kept') return;
      state.offline = e.data;
      if (e.data.error) console.warn('The page is not kept offline: ' + e.data.error);
    });
    sw.startMessages();
    sw.register('sw.js').then(found, (e) => console.warn('The page is not kept offline: ' + e));
    // Asked again on every screen and once the pack's later part is in: what came before the
    // worker took the page over went past it.
    sw.ready.then((registration) => {
      keepUsed = () => {
        const folder = new URL('.', location.href).href;
        const used = performance.getEntriesByType('resource').map((e) => e.name)
          .filter((u) => u.startsWith(folder)).map((u) => decodeURIComponent(u.slice(folder.length).split(/[?#]/)[0]));
        if (registration.active) registration.active.postMessage({ type: 'keep', files: used });
      };
      keepUsed();
      const waitForTheRest = setInterval(() => {
        const rest = state.laterDownload;
        if (rest && rest.state !== 'arrived') return;
        clearInterval(waitForTheRest);
        keepUsed();
      }, 1000);
    });
    let reloading = false;
    sw.addEventListener('controllerchange', () => {
      if (!waiting || reloading) return;
      reloading = true;
      location.reload();
    });
  }
  $('update-start').addEventListener('click', () => {
    if (waiting) waiting.postMessage({ type: 'start' });
  });
})();
