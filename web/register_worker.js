// Added to the page's script in the hosted folder only: the worker that
// keeps this release on the device, so the app opens at once and offline.
// Each visit also asks the host for a new release, since not every browser
// looks by itself at each visit. A browser that refuses the worker (a
// private window, say) or a host out of reach still leaves the page working.
if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
  // Resolves once the worker, if any, is no longer installing.
  const installEnded = (worker) => new Promise((resolve) => {
    const ended = () => worker?.state !== 'installing' && resolve();
    ended();
    worker?.addEventListener('statechange', ended);
  });
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('service-worker.js')
      // A browser folds a look asked for while an install is under way into
      // that install, which may have fetched its files before the host's
      // upload ended, and fail. This visit looks once it has ended: a slow
      // phone may still be storing what the last visit found.
      .then(async (registration) => {
        await installEnded(registration.installing);
        return registration.update();
      })
      .catch(() => {})
      // Said once this visit has looked: WebKit loses a new worker whose
      // page is left while it starts, and then waits for it until it is
      // restarted, so a visit counts once its look is made.
      .then(() => {
        self.lookedForRelease = true;
      });
  });
}
