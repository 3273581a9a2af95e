// The page served as web hosts serve it, on 127.0.0.1 alone, for the browser
// tests: veldarin.html by itself from a small static server, and the hosted
// folder site/ from nginx, Apache or Caddy with the set-up the project ships
// for each (the app must work at any address).
import {
  chmodSync, copyFileSync, cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, renameSync, rmSync, symlinkSync,
  utimesSync, writeFileSync,
} from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { cachingProxySetUp, siteServers, startServer } from './site_servers.mjs';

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
// { address, origin, folder, requests, publish(from, names, modified), close }:
// `requests` lists every path asked for so far, `publish` puts the named
// files of another release in place one at a time, in that order (all of
// them when no names are given), each with the time `modified` when given
// (as an unzipped release keeps its files' times), `close` stops the host.
// With `hsts`, the server sends Strict-Transport-Security of its own, as
// many hosts' do, and the set-up's commented lines for the server's headers
// are on. `linked` deploys by a link: 'folder' makes srv/veldarin a link to
// releases/1.0.0, 'parent' makes srv a link to a folder elsewhere (another
// disk). With `cachingProxy`, the host is reached through a shared cache
// (nginx's proxy_cache as it comes, cachingProxySetUp), as behind a CDN.
export async function serveSite(siteDir, { server = 'nginx', hsts = false, linked = null, cachingProxy = false } = {}) {
  const work = mkdtempSync(join(tmpdir(), `veldarin-${server}-`));
  const folder = join(work, 'srv', 'veldarin');
  mkdirSync(join(work, 'www'));
  const placeOf = { folder: [join(work, 'releases', '1.0.0'), folder], parent: [join(work, 'disk', 'srv'), join(work, 'srv')] };
  if (linked !== null) {
    const [real, link] = placeOf[linked];
    mkdirSync(real, { recursive: true });
    mkdirSync(dirname(link), { recursive: true });
    symlinkSync(real, link);
  }
  // Copied where the folder really is: a copy onto a link would replace it.
  cpSync(siteDir, linked === null ? folder : join(placeOf[linked][0], linked === 'parent' ? 'veldarin' : ''),
    { recursive: true });
  // The servers' workers read the files as another user, whatever the umask.
  for (const path of [work, join(work, 'www'), join(work, 'srv'), folder, ...(linked === null ? [] : [
    dirname(placeOf[linked][0]), placeOf[linked][0]])]) {
    chmodSync(path, 0o755);
  }
  readdirSync(folder).forEach((name) => chmodSync(join(folder, name), 0o644));
  // Beside the folder, where no address may reach.
  writeFileSync(join(work, 'srv', 'secret.txt'), 'beside the folder\n');
  const log = join(work, 'access.log');
  let host;
  let proxy = null;
  try {
    host = await startServer(server, { work, folder, setUps: join(dirname(siteDir), 'servers'), log, hsts });
    if (cachingProxy) {
      const proxyWork = join(work, 'proxy');
      mkdirSync(join(proxyWork, 'www'), { recursive: true });
      proxy = await startServer('nginx', { work: proxyWork, log: join(proxyWork, 'access.log'),
        setUp: cachingProxySetUp(host.port) });
    }
  } catch (failure) {
    await host?.stop();
    rmSync(work, { recursive: true, force: true });
    throw failure;
  }
  const { requestsIn } = siteServers[server];
  let stoppedWith = null;
  const origin = `http://127.0.0.1:${(proxy ?? host).port}`;
  return {
    address: `${origin}/veldarin/`,
    origin,
    folder,
    get requests() {
      return (stoppedWith ?? requestsIn(log)).filter((path) => path !== host.ownRequest);
    },
    publish(from, names = readdirSync(from), modified = null) {
      for (const name of names) {
        // As an upload tool does: each file whole, in place at once.
        const part = join(folder, `.${name}.part`);
        copyFileSync(join(from, name), part);
        chmodSync(part, 0o644);
        if (modified !== null) {
          utimesSync(part, modified, modified);
        }
        renameSync(part, join(folder, name));
      }
    },
    async close() {
      await proxy?.stop();
      await host.stop();
      stoppedWith = requestsIn(log);
      rmSync(work, { recursive: true, force: true });
    },
  };
}
