'use strict';
// The installed app's worker. It keeps this release's files in one cache and
// answers the site's own requests from it, so the planner opens at once and
// with no connection. Every other request passes untouched, and nothing else
// is stored here (the page keeps the answers last typed in localStorage).

// Both filled in by the build: a hash of the release (every file's bytes and
// this worker's own code), and each of its files with the SHA-256 of its
// bytes, as a fetch's integrity value.
const release = '{{release}}';
const digests = new Map([['{{digests}}']]);

// What the app's caches are named by, filled in by the build: the worker that
// withdraws the app finds them by the same.
const cacheOwner = '{{cache_owner}}';

const scope = self.registration.scope;
// Two copies of the app in two folders of one host each keep their own cache.
const cachePrefix = `${cacheOwner} ${scope} `;
const cacheName = cachePrefix + release;
const addressOf = (file) => new URL(file, scope).href;
const fileAt = new Map([...digests.keys()].map((file) => [addressOf(file), file]));
// The folder's own address is the page, as a static host serves it.
fileAt.set(scope, 'index.html');

// What each kept file goes out with, made here from its kind: its type and
// the headers every file of the release carries, never the headers stored
// beside the bytes. Any page of the origin can write into the cache, and a
// stored `Refresh`, `Content-Security-Policy: sandbox` or another type would
// otherwise send every launch elsewhere, stop the page's scripts or show
// its source.
const typeOf = new Map([
  ['html', 'text/html; charset=utf-8'],
  ['webmanifest', 'application/manifest+json; charset=utf-8'],
  ['png', 'image/png'],
]);
const headersOf = (file) => new Headers({
  'Content-Type': typeOf.get(file.slice(file.lastIndexOf('.') + 1)),
  'X-Content-Type-Options': 'nosniff',
  'Referrer-Policy': 'no-referrer',
  'Content-Security-Policy': "frame-ancestors 'none'",
});
const asReleased = (file, bytes) => new Response(bytes, { headers: headersOf(file) });
const sameHeaders = (headers, expected) => JSON.stringify([...headers]) === JSON.stringify([...expected]);

// One file fetched past the browser's HTTP cache (a host may let it keep an
// old file for days), refused unless it has exactly this release's bytes.
async function fetchFile(file) {
  const response = await fetch(new Request(addressOf(file), { cache: 'reload', integrity: digests.get(file) }));
  if (!response.ok) {
    throw new Error(`${file}: ${response.status}`);
  }
  return response;
}

// A release is kept whole or not at all: while a host is part-way through
// publishing a release, or a proxy still serves a file of another, the
// install fails, the release in use goes on serving, and the browser tries
// again at a later visit.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const responses = await Promise.all([...digests.keys()].map(async (file) => [file, await fetchFile(file)]));
    // A cache of this name that is already there is this very release, kept
    // by a worker still serving from it: never this install's to delete.
    const created = !(await caches.has(cacheName));
    const cache = await caches.open(cacheName);
    try {
      await Promise.all(responses.map(async ([file, response]) =>
        cache.put(addressOf(file), asReleased(file, await response.arrayBuffer()))));
    } catch (failure) {
      // A storage that filled up part-way leaves no half release behind.
      if (created) {
        await caches.delete(cacheName);
      }
      throw failure;
    }
    // The page holds nothing a new release could lose, so it takes over at once.
    await self.skipWaiting();
  })());
});

// What the worker in charge tells a waiting one when the hand-over to it is
// held up (the fetch handler says when).
const takeOver = 'take over';
self.addEventListener('message', (event) => {
  if (event.data === takeOver) {
    event.waitUntil(self.skipWaiting());
  }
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

async function digestOf(bytes) {
  const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return `sha256-${btoa(String.fromCharCode(...hash))}`;
}

// The kept copy of a file, only if it still has the release's bytes: one
// changed by anything else is dropped, and fetched again. One whose bytes
// are right but whose stored headers are not is kept again as the release
// has it.
async function keptCopy(cache, file) {
  const kept = await cache.match(addressOf(file));
  if (kept === undefined) {
    return undefined;
  }
  const bytes = await kept.arrayBuffer();
  if (await digestOf(bytes) !== digests.get(file)) {
    await cache.delete(addressOf(file));
    return undefined;
  }
  if (!sameHeaders(kept.headers, headersOf(file))) {
    // A storage that is full keeps the wrong headers, never served.
    await cache.put(addressOf(file), asReleased(file, bytes)).catch(() => {});
  }
  return asReleased(file, bytes);
}

// A cache the browser, or another app of the same host, has emptied is
// filled again from the host, with the release's own bytes only.
async function refill(cache) {
  await Promise.all([...digests.keys()].map(async (file) => {
    if (await cache.match(addressOf(file)) === undefined) {
      try {
        await cache.put(addressOf(file), asReleased(file, await (await fetchFile(file)).arrayBuffer()));
      } catch {
        // Offline, full, or another release on the host: the next visit tries again.
      }
    }
  }));
}

// Whether this worker still serves the app: one that a newer release's, or
// the worker that withdraws the app, has replaced keeps answering the
// requests it was given, but must not bring back a cache the newer one
// deleted. (A browser that does not tell a worker its own state keeps it.)
const inCharge = () => self.serviceWorker === undefined || self.serviceWorker.state === 'activated';

// The browser asks for a new worker with the validators of the copy of it
// that it keeps, and a host that cannot drop them (Apache on its default
// modules) answers "unchanged" for an older worker put back (a rollback),
// for good. So the worker fetches itself afresh at each launch, which makes
// the browser's copy the host's; and where what the host has is older than
// the copy it replaced, the browser's own look may already have been told
// "unchanged", so the worker looks again itself. (A worker that is newer,
// another release or the one that withdraws the app, the page's own look
// finds, after the page has registered.)
async function lookAfresh() {
  const kept = await fetch(self.location.href, { cache: 'only-if-cached', mode: 'same-origin' });
  const fresh = await fetch(self.location.href, { cache: 'reload' });
  const modified = (response) => Date.parse(response.headers.get('Last-Modified'));
  if (fresh.ok && kept.ok && modified(fresh) <= modified(kept) && await fresh.text() !== await kept.text()) {
    await self.registration.update();
  }
}

self.addEventListener('fetch', (event) => {
  // Chromium hands over to a waiting worker that skipped waiting once it has
  // stopped this one; a request that wakes this one again in between (a
  // slow phone's page still loading its icon) leaves the hand-over until
  // this worker is stopped for being idle, long after. Told, the
  // waiting worker skips waiting again, and this one is stopped as soon as
  // its requests end.
  self.registration.waiting?.postMessage(takeOver);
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
  if (event.request.mode === 'navigate' && inCharge()) {
    event.waitUntil(lookAfresh().catch(() => {}));
  }
  // Only read here: opening a cache that is not there would make it.
  const kept = caches.has(cacheName)
    .then(async (there) => (there ? keptCopy(await caches.open(cacheName), file) : undefined))
    .catch(() => undefined);
  // From the host when there is no good copy, as without a worker; with no
  // host either, the browser's own error.
  event.respondWith(kept.then((copy) => copy ?? fetch(event.request)));
  event.waitUntil(kept.then(async (copy) => {
    if (copy === undefined && inCharge()) {
      await refill(await caches.open(cacheName));
    }
  }).catch(() => {}));
});
