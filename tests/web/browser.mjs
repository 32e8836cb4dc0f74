// What the web tests share: a static server on 127.0.0.1 for a folder, and Debian's Chromium or
// Firefox ESR driven by puppeteer-core (the DevTools protocol in Chromium, WebDriver BiDi in
// Firefox), with its HOME and profile in a temporary folder that goes when it closes.

import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import puppeteer from 'puppeteer-core';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};

// Serves ROOT's files, and the extra ones given by path and text; routes answers POSTs:
// (path, body) -> text or Promise, null for none.
export function serve(root, routes = () => null, extra = {}, headers = {}) {
  const requests = [];
  const server = createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    requests.push(url.pathname);
    if (request.method === 'POST') {
      const chunks = [];
      request.on('data', (chunk) => chunks.push(chunk));
      request.on('end', async () => {
        try {
          const answer = await routes(url.pathname, Buffer.concat(chunks).toString('utf8'));
          response.writeHead(answer === null ? 404 : 200, { 'content-type': 'text/plain; charset=utf-8' });
          response.end(answer === null ? '' : String(answer));
        } catch (error) {
          response.writeHead(500);
          response.end(String(error && error.stack ? error.stack : error));
        }
      });
      return;
    }
    if (url.pathname in extra) {
      response.writeHead(200, { 'content-type': TYPES[extname(url.pathname)], ...headers });
      response.end(extra[url.pathname]);
      return;
    }
    const path = normalize(join(root, decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname)));
    if (!path.startsWith(normalize(root))) {
      response.writeHead(403);
      response.end();
      return;
    }
    try {
      if (!statSync(path).isFile()) throw new Error('not a file');
      response.writeHead(200, {
        'content-type': TYPES[extname(path)] || 'application/octet-stream',
        'cache-control': 'no-cache',
        ...headers,
      });
      response.end(readFileSync(path));
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ server, requests, origin: 'http://127.0.0.1:' + server.address().port });
    });
  });
}

export const BROWSERS = ['chromium', 'firefox'];

// Starts the browser headless; extra Chromium switches may be given.
export async function launch(browser, { chromiumArgs = [], env = {}, headless = true } = {}) {
  const home = mkdtempSync(join(tmpdir(), 'numberlist-' + browser + '-'));
  const environment = { ...process.env, HOME: home, XDG_CONFIG_HOME: join(home, '.config'),
    XDG_CACHE_HOME: join(home, '.cache'), ...env };
  let instance;
  if (browser === 'chromium') {
    instance = await puppeteer.launch({
      executablePath: '/usr/bin/chromium',
      headless,
      userDataDir: join(home, 'profile'),
      env: environment,
      // Root cannot use Chromium's sandbox; the tests alone start it so.
      args: ['--no-sandbox', '--no-first-run', '--no-default-browser-check', '--disable-gpu',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        '--window-size=1280,800', ...chromiumArgs],
    });
  } else if (browser === 'firefox') {
    instance = await puppeteer.launch({
      browser: 'firefox',
      protocol: 'webDriverBiDi',
      executablePath: '/usr/lib/firefox-esr/firefox-esr',
      headless,
      userDataDir: join(home, 'profile'),
      env: environment,
      args: ['--width=1280', '--height=800'],
      extraPrefsFirefox: {
        'app.update.enabled': false,
        'browser.shell.checkDefaultBrowser': false,
        'datareporting.policy.dataSubmissionEnabled': false,
        'toolkit.telemetry.enabled': false,
        'network.captive-portal-service.enabled': false,
        'browser.safebrowsing.update.enabled': false,
      },
    });
  } else {
    throw new Error('no such browser: ' + browser);
  }
  const close = instance.close.bind(instance);
  instance.close = async () => {
    try {
      await close();
    } finally {
      rmSync(home, { recursive: true, force: true });
    }
  };
  return instance;
}

// A chord: the modifiers held, the key (a DOM code such as "KeyA" or "Tab") pressed, released.
// WebDriver BiDi knows the space bar by its key alone.
export async function chord(page, code, modifiers = []) {
  for (const modifier of modifiers) await page.keyboard.down(modifier);
  await page.keyboard.press(code === 'Space' ? ' ' : code);
  for (const modifier of [...modifiers].reverse()) await page.keyboard.up(modifier);
}
