'use strict';
// The worker a host puts in place of the app's service-worker.js to withdraw
// the app from its address. A player's browser finds it at the next visit
// (the page and the browser both look for a new worker), takes it at once,
// and it deletes the app's kept files, ends the app's registration and loads
// each open page again, from the host: whatever the host serves there now.

// What the app's caches are named by, filled in by the build as in the app's worker.
const cacheOwner = '{{cache_owner}}';

self.addEventListener('install', (event) => {
  event.waitUntil(self.skipWaiting());
});

// Asked by the app's worker when the hand-over to this one is held up (as
// the app's worker says).
self.addEventListener('message', (event) => {
  if (event.data === 'take over') {
    event.waitUntil(self.skipWaiting());
  }
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    await self.clients.claim();
    const kept = `${cacheOwner} ${self.registration.scope} `;
    for (const name of await caches.keys()) {
      if (name.startsWith(kept)) {
        await caches.delete(name);
      }
    }
    await self.registration.unregister();
    for (const client of await self.clients.matchAll({ type: 'window' })) {
      client.navigate(client.url).catch(() => {});
    }
  })());
});
