// The page served as a static web host would, on 127.0.0.1 alone, for the
// browser tests: veldarin.html by itself, or the hosted folder site/ under a
// folder of the host's (the app must work at any address). Like many hosts,
// it lets browsers keep every file but the page for a month; the page itself
// they must check with the host at each visit (WebKit would otherwise open a
// kept page without asking the app's worker).
import { readFileSync, readdirSync } from 'node:fs';
import { createServer } from 'node:http';
import { basename, dirname, extname, join } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

const cacheControl = (name) => (name.endsWith('.html') ? 'no-cache' : 'max-age=2592000');

// Serves the named files of `folder` under `base`, and base itself as
// index.html. Resolves to { address, origin, requests, serve(folder), close }:
// `requests` lists every path asked for, `serve` swaps in another folder
// (a new release published), `close` stops the host.
async function serveFiles(folder, names, base, first) {
  let current = folder;
  const requests = [];
  const sockets = new Set();
  const server = createServer((request, response) => {
    const path = request.url.split('?')[0];
    requests.push(path);
    const name = path === base ? 'index.html' : path.slice(base.length);
    if (!path.startsWith(base) || !names.includes(name)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'content-type': types[extname(name)], 'cache-control': cacheControl(name) });
    response.end(readFileSync(join(current, name)));
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    address: `${origin}${base}${first}`,
    origin,
    requests,
    serve(folder) {
      current = folder;
    },
    // Open connections are cut too: a stopped host answers nothing.
    close: () => new Promise((resolve) => {
      server.close(resolve);
      sockets.forEach((socket) => socket.destroy());
    }),
  };
}

export function servePage(pagePath) {
  return serveFiles(dirname(pagePath), [basename(pagePath)], '/', basename(pagePath));
}

export function serveSite(siteDir) {
  return serveFiles(siteDir, readdirSync(siteDir), '/games/veldarin/', '');
}
