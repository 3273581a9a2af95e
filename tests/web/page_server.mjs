// veldarin.html served as a static web host would, on 127.0.0.1 alone, for
// the browser tests that open it from http as well as from disk.
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';

// Resolves to { address, close } once the server listens.
export async function servePage(pagePath) {
  const pageBytes = readFileSync(pagePath);
  const server = createServer((request, response) => {
    if (request.url.split('?')[0] === '/veldarin.html') {
      response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
      response.end(pageBytes);
    } else {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    address: `http://127.0.0.1:${server.address().port}/veldarin.html`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
