// The page served as web hosts serve it, on 127.0.0.1 alone, for the browser
// tests: veldarin.html by itself from a small static server, and the hosted
// folder site/ from nginx, Apache or Caddy with the set-up the project ships
// for each (the app must work at any address).
import {
  chmodSync, copyFileSync, cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, renameSync, rmSync, writeFileSync,
} from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { siteServers, startServer } from './site_servers.mjs';

export { freePort, hostHsts } from './site_servers.mjs';

// Serves veldarin.html alone, at /veldarin.html, with `headers` besides its
// own. Resolves to { address, close }.
export async function servePage(pagePath, headers = {}) {
  const name = `/${basename(pagePath)}`;
  const sockets = new Set();
  const server = createServer((request, response) => {
    if (request.url.split('?')[0] !== name) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'content-type': 'text/html; charset=utf-8', 'cache-control': 'no-cache', ...headers });
    response.end(readFileSync(pagePath));
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    address: `http://127.0.0.1:${server.address().port}${name}`,
    // Open connections are cut too: a stopped host answers nothing.
    close: () => new Promise((resolve) => {
      server.close(resolve);
      sockets.forEach((socket) => socket.destroy());
    }),
  };
}

// The hosted folder as a host publishes it: copied to its own folder and
// served by one of Debian's web servers (`server`: one of site_servers.mjs's,
// nginx unless named) with the set-up the project ships for it. Resolves to
// { address, origin, folder, requests, publish(from, names), close }:
// `requests` lists every path asked for so far, `publish` puts the named
// files of another release in place one at a time, in that order (all of
// them when no names are given), `close` stops the host. With `hsts`, the
// server sends Strict-Transport-Security of its own, as many hosts' do, and
// the set-up's commented lines for the server's headers are on.
export async function serveSite(siteDir, { server = 'nginx', hsts = false } = {}) {
  const work = mkdtempSync(join(tmpdir(), `veldarin-${server}-`));
  const folder = join(work, 'srv', 'veldarin');
  mkdirSync(join(work, 'www'));
  cpSync(siteDir, folder, { recursive: true });
  // The servers' workers read the files as another user, whatever the umask.
  for (const path of [work, join(work, 'www'), join(work, 'srv'), folder]) {
    chmodSync(path, 0o755);
  }
  readdirSync(folder).forEach((name) => chmodSync(join(folder, name), 0o644));
  // Beside the folder, where no address may reach.
  writeFileSync(join(work, 'srv', 'secret.txt'), 'beside the folder\n');
  const log = join(work, 'access.log');
  let host;
  try {
    host = await startServer(server, { work, folder, setUps: join(dirname(siteDir), 'servers'), log, hsts });
  } catch (failure) {
    rmSync(work, { recursive: true, force: true });
    throw failure;
  }
  const { requestsIn } = siteServers[server];
  let stoppedWith = null;
  const origin = `http://127.0.0.1:${host.port}`;
  return {
    address: `${origin}/veldarin/`,
    origin,
    folder,
    get requests() {
      return (stoppedWith ?? requestsIn(log)).filter((path) => path !== host.ownRequest);
    },
    publish(from, names = readdirSync(from)) {
      for (const name of names) {
        // As an upload tool does: each file whole, in place at once.
        const part = join(folder, `.${name}.part`);
        copyFileSync(join(from, name), part);
        chmodSync(part, 0o644);
        renameSync(part, join(folder, name));
      }
    },
    async close() {
      await host.stop();
      stoppedWith = requestsIn(log);
      rmSync(work, { recursive: true, force: true });
    },
  };
}
