// The page's offline copy: one cache per version of the page's files, filled whole before it is
// used, so that a page is never served a mix of two versions.
//
// The build writes the list below (tools/web/make-offline-list.py): every file of the page with
// its content hash and group, and the version (a hash of the whole list):
//   start  the page itself and the program: kept when this version installs;
//   chosen files the page picks for the device (the packs): kept once the page has used them;
//   later  files the game fetches as it goes (music): kept in the background once the game runs.
// A new version, when it installs, keeps what the old one kept (copying the files whose hash is
// the same, downloading the rest) and waits until the page starts it; the old caches go then.
'use strict';
const LIST = { version: 'unbuilt', files: {} }; // the build writes the list here
const PREFIX = 'isle-';
const CACHE = PREFIX + LIST.version;
const WHOLE = '.whole'; // the entry written last: a cache without it is never used

const scope = () => new URL(self.registration.scope);
const urlOf = (name) => new URL(name, scope()).href;

// The listed file a request asks for ("" for the page's folder is index.html), or null.
function nameOf(request) {
  const url = new URL(request.url);
  const base = scope();
  if (url.origin !== base.origin || !url.pathname.startsWith(base.pathname)) return null;
  const name = decodeURIComponent(url.pathname.slice(base.pathname.length)) || 'index.html';
  return LIST.files[name] ? name : null;
}

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

// The file from the network, only when it is this version's (its hash), as a response to keep.
async function download(name) {
  const response = await fetch(urlOf(name), { cache: 'no-cache' });
  if (!response.ok) throw new Error(name + ': ' + response.status);
  const body = await response.arrayBuffer();
  if ((await sha256(body)) !== LIST.files[name].hash) throw new Error(name + ' is not of version ' + LIST.version);
  return new Response(body, { headers: { 'Content-Type': response.headers.get('Content-Type') || 'application/octet-stream' } });
}

// The whole cache of another version and its list, if there is one.
async function previous() {
  for (const key of await caches.keys()) {
    if (!key.startsWith(PREFIX) || key === CACHE) continue;
    const cache = await caches.open(key);
    const whole = await cache.match(WHOLE);
    if (whole) return { cache, list: await whole.json() };
  }
  return null;
}

async function keep(cache, names, old) {
  for (const name of names) {
    if (await cache.match(urlOf(name))) continue;
    let response = null;
    if (old && old.list.files[name] && old.list.files[name].hash === LIST.files[name].hash)
      response = await old.cache.match(urlOf(name));
    await cache.put(urlOf(name), response || (await download(name)));
  }
}

// This version's cache, filled with the start files and whatever the previous version kept, and
// only then marked whole. A failure leaves no half-filled cache behind (and the old one serving).
async function install() {
  const old = await previous();
  const cache = await caches.open(CACHE);
  try {
    const names = Object.keys(LIST.files).filter((n) => LIST.files[n].group === 'start');
    if (old) {
      for (const request of await old.cache.keys()) {
        const name = new URL(request.url).pathname.slice(scope().pathname.length);
        if (LIST.files[name] && !names.includes(name)) names.push(name);
      }
    }
    await keep(cache, names, old);
    await cache.put(WHOLE, new Response(JSON.stringify(LIST), { headers: { 'Content-Type': 'application/json' } }));
  } catch (e) {
    await caches.delete(CACHE);
    throw e;
  }
}

self.addEventListener('install', (event) => event.waitUntil(install()));

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) if (key.startsWith(PREFIX) && key !== CACHE) await caches.delete(key);
    await self.clients.claim();
  })());
});

// The page asks to keep what it has used (and the later files), or to start a waiting version.
self.addEventListener('message', (event) => {
  const message = event.data || {};
  if (message.type === 'start') {
    self.skipWaiting();
    return;
  }
  if (message.type !== 'keep') return;
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    let answer;
    try {
      if (!(await cache.match(WHOLE))) throw new Error('version ' + LIST.version + ' is not installed');
      const names = (message.files || []).filter((n) => LIST.files[n]);
      for (const n of Object.keys(LIST.files)) if (LIST.files[n].group === 'later' && !names.includes(n)) names.push(n);
      await keep(cache, names, null);
      answer = { type: 'kept', version: LIST.version, files: names.length };
    } catch (e) {
      answer = { type: 'kept', version: LIST.version, error: String(e) };
    }
    if (event.source) event.source.postMessage(answer);
  })());
});

// A listed file comes from this version's whole cache; one that is not there (or a cache that
// cannot be read) from the network, kept on the way when it is this version's; and when the
// network fails, from the cache after all.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const name = nameOf(event.request);
  if (!name) return;
  event.respondWith((async () => {
    const fromCache = async () => {
      try {
        const cache = await caches.open(CACHE);
        if (!(await cache.match(WHOLE))) return null;
        return (await cache.match(urlOf(name))) || null;
      } catch (e) {
        return null;
      }
    };
    const kept = await fromCache();
    if (kept) return kept;
    let response;
    try {
      response = await fetch(event.request);
    } catch (e) {
      const late = await fromCache();
      if (late) return late;
      throw e;
    }
    if (response.ok && response.body && LIST.files[name].group !== 'start') {
      // The page reads its copy as it arrives; the other copy is checked and kept.
      const [page, keeper] = response.body.tee();
      event.waitUntil((async () => {
        try {
          const body = await new Response(keeper).arrayBuffer();
          const cache = await caches.open(CACHE);
          if ((await sha256(body)) === LIST.files[name].hash && (await cache.match(WHOLE)))
            await cache.put(urlOf(name), new Response(body, { headers: { 'Content-Type': response.headers.get('Content-Type') || 'application/octet-stream' } }));
        } catch (e) {
          // not kept: the next visit downloads it again
        }
      })());
      return new Response(page, { status: response.status, statusText: response.statusText, headers: response.headers });
    }
    return response;
  })());
});
