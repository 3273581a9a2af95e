'use strict';
// The installed app's worker. It keeps this release's files in one cache and
// answers the site's own requests from it, so the planner opens at once and
// with no connection. Every other request passes untouched, and nothing else
// is stored: the answers a player types live in the address alone.

// Both filled in by the build: a hash of the release, and each of its files
// with the SHA-256 of its bytes, as a fetch's integrity value.
const release = '{{release}}';
const digests = new Map([['{{digests}}']]);

const scope = self.registration.scope;
// Two copies of the app in two folders of one host each keep their own cache.
const cachePrefix = `veldarin ${scope} `;
const cacheName = cachePrefix + release;
const addressOf = (file) => new URL(file, scope).href;
const fileAt = new Map([...digests.keys()].map((file) => [addressOf(file), file]));
// The folder's own address is the page, as a static host serves it.
fileAt.set(scope, 'index.html');

// A release is kept whole or not at all. Each file is fetched past the
// browser's HTTP cache (a host may let it keep an old file for days) and must
// have exactly this release's bytes: while a host is part-way through
// publishing a release, or a proxy still serves a file of another, the
// install fails, the release in use goes on serving, and the browser tries
// again at a later visit.
async function fetchRelease() {
  return Promise.all([...digests].map(async ([file, integrity]) => {
    const response = await fetch(new Request(addressOf(file), { cache: 'reload', integrity }));
    if (!response.ok) {
      throw new Error(`${file}: ${response.status}`);
    }
    return [file, response];
  }));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const responses = await fetchRelease();
    const cache = await caches.open(cacheName);
    try {
      await Promise.all(responses.map(([file, response]) => cache.put(addressOf(file), response)));
    } catch (failure) {
      // A storage that filled up part-way leaves no half release behind.
      await caches.delete(cacheName);
      throw failure;
    }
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
