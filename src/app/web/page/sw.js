// Keeps the game's files so it starts without a network. The cache name changes with every
// build (scripts/build-web writes it), and an old cache is dropped once the new one is ready.
const CACHE = 'rumblerow-@BUILD_VERSION@';
const FILES = ['./', 'index.html', 'rumblerow-constants.js', 'rumblerow-page.js', 'glyph-worker.js', 'sound-worklet.js', 'rumblerow.js',
               'rumblerow.wasm', 'rumblerow.data', 'manifest.webmanifest', 'icon.svg', 'fonts/DejaVuSans.ttf',
               'fonts/DejaVuSans-Bold.ttf'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('rumblerow-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// Cache first: the files of one build never change; a new build comes with a new cache name.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
