'use strict';
// The installed app's worker. It keeps this release's files in one cache and
// answers the site's own requests from it, so the planner opens at once and
// with no connection. Every other request passes untouched, and nothing else
// is stored: the answers a player types live in the address alone.

// Both filled in by the build: a hash of the release's files, and their names.
const release = '{{release}}';
const files = ['{{files}}'];

const scope = self.registration.scope;
// Two copies of the app in two folders of one host each keep their own cache.
const cachePrefix = `veldarin ${scope} `;
const cacheName = cachePrefix + release;
const addressOf = (file) => new URL(file, scope).href;
const fileAt = new Map(files.map((file) => [addressOf(file), file]));
// The folder's own address is the page, as a static host serves it.
fileAt.set(scope, 'index.html');

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // Past the browser's HTTP cache: a host may let it keep an old file for
    // days, and a release must never be stored with a file of another.
    await cache.addAll(files.map((file) => new Request(addressOf(file), { cache: 'reload' })));
    // The page holds nothing a new release could lose, so it takes over at once.
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(cachePrefix) && name !== cacheName) {
        await caches.delete(name);
      }
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') {
    return;
  }
  const address = new URL(event.request.url);
  address.search = '';
  address.hash = '';
  const file = fileAt.get(address.href);
  if (file === undefined) {
    return;
  }
  // A cache the browser has cleared falls back to the host.
  event.respondWith((async () => (await (await caches.open(cacheName)).match(addressOf(file))) ??
    fetch(event.request))());
});
