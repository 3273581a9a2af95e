// Added to the page's script in the hosted folder only: the worker that
// keeps this release on the device, so the app opens at once and offline.
// Each visit also asks the host for a new release, since not every browser
// looks by itself at each visit. A browser that refuses the worker (a
// private window, say) or a host out of reach still leaves the page working.
if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('service-worker.js')
      .then((registration) => registration.update())
      .catch(() => {});
  });
}
