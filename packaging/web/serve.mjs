// Serves the distribution folder on 127.0.0.1 for a browser on this machine, as any static web
// server would, and prints its address.
//   node serve.mjs FOLDER [PORT]

import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const [folder, port = '8000'] = process.argv.slice(2);
const root = normalize(folder) + sep;
const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.png': 'image/png',
  '.ico': 'image/vnd.microsoft.icon', '.webmanifest': 'application/manifest+json',
};

const server = createServer(async (request, response) => {
  const path = new URL(request.url, 'http://127.0.0.1').pathname;
  const file = normalize(join(root, decodeURIComponent(path.endsWith('/') ? path + 'index.html' : path)));
  try {
    if (!file.startsWith(root)) throw new Error('outside');
    const body = await readFile(file);
    response.writeHead(200, { 'content-type': TYPES[extname(file)] || 'application/octet-stream' });
    response.end(body);
  } catch {
    response.writeHead(404);
    response.end();
  }
});
server.listen(Number(port), '127.0.0.1', () => {
  console.log(`numberlist is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C ends it)`);
});
