// Keeps the game's files so it starts without a network. Each build has its own cache, named
// after the build's tag (scripts/build-web writes it), which is also on every file the page asks
// for. A new build's worker waits until the player takes the page's offer to reload; then the
// old cache goes.
const BUILD = '@BUILD_VERSION@';
const CACHE = `rumblerow-${BUILD}`;
const tagged = (name) => `${name}?v=${BUILD}`;
// What a start needs. The page fetched most of them before it registered this worker.
const PAGE = './';
const TAGGED = ['rumblerow-constants.js', 'rumblerow-page.js', 'glyph-worker.js', 'sound-worklet.js', 'rumblerow.js', 'rumblerow.wasm', 'rumblerow.data',
                'fonts/DejaVuSans-menu.woff2', 'fonts/DejaVuSans-Bold-menu.woff2'].map(tagged);
const UNTAGGED = ['manifest.webmanifest', 'icon.svg', 'icons/180x180.png', 'icons/192x192.png', 'icons/512x512.png'];

// The browser's own copy when it is this build's: a tagged file is by its name, the page when it
// carries the tag. Anything else comes from the network (an unchanged untagged file is a 304).
async function thisBuilds(url, isThisBuild) {
  const held = await fetch(url, { cache: 'only-if-cached', mode: 'same-origin' }).catch(() => null);
  if (held && held.ok && await isThisBuild(held.clone())) return held;
  const fresh = await fetch(url, { cache: 'no-cache' });
  if (!fresh.ok) throw new Error(`${url}: ${fresh.status}`);
  return fresh;
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all([
    thisBuilds(PAGE, async (r) => (await r.text()).includes(BUILD)).then((r) => cache.put(PAGE, r)),
    ...TAGGED.map((url) => thisBuilds(url, async () => true).then((r) => cache.put(url, r))),
    ...UNTAGGED.map((url) => thisBuilds(url, async () => false).then((r) => cache.put(url, r))),
  ])));
});

self.addEventListener('message', (event) => {
  if (event.data === 'activate') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('rumblerow-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// Cache first: the files of one build never change. A page load is the build's page whatever its
// address asks (?painter=canvas); a file not kept yet (the rest of a font) is kept once fetched.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const key = request.mode === 'navigate' ? PAGE : request;
    const hit = await cache.match(key);
    if (hit) return hit;
    const response = await fetch(request);
    if (response.ok && request.mode !== 'navigate') cache.put(request, response.clone()).catch(() => {});
    return response;
  }));
});
