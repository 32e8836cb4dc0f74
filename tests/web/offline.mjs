// The distribution folder as a user installs it: once visited, the page starts again with its
// server gone (its service worker keeps its files), and Chromium finds it installable as an app
// (its web app manifest and icons, the service worker).
//   node offline.mjs BROWSER DIST
// program.mjs runs it in its own browser through offline().

import { pathToFileURL } from 'node:url';
import { BROWSERS, launch, serve } from './browser.mjs';
import { mainWindow } from './main_window.mjs';

// In a browser already started, from a server of its own that it ends; check() counts.
export async function offline(browser, dist, browserName, check) {
  const { server, origin } = await serve(dist);
  try {
    const page = await browser.newPage();
    await page.goto(origin + '/');
    await page.waitForSelector('.vcl-window:not([hidden]) input', { timeout: 10000 });
    const kept = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const names = await caches.keys();
      const cache = await caches.open(names[0]);
      return (await cache.keys()).map((request) => new URL(request.url).pathname).sort();
    });
    check(kept.includes('/numberlist.wasm') && kept.includes('/numberlist.js') && kept.includes('/index.html'),
      'the service worker keeps the page\'s files', kept);

    if (browserName === 'chromium') {
      const session = await page.createCDPSession();
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      check(installabilityErrors.length === 0, 'Chromium can install it as an app', installabilityErrors);
      const manifest = await session.send('Page.getAppManifest');
      check(manifest.errors.length === 0, 'the web app manifest has no error', manifest.errors);
    }

    // No server at all now: the page and the program come from the browser's cache.
    await new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    });
    await page.reload();
    await page.waitForSelector('.vcl-window:not([hidden]) input', { timeout: 10000 }).catch(() => {});
    const started = await page.$$eval('.vcl-window input', (inputs) => inputs.map((i) => i.value)).catch(() => []);
    check(started[0] === mainWindow.start_text, 'it starts again with no server', started);
  } finally {
    server.close();
  }
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [browserName, dist] = process.argv.slice(2);
  if (!BROWSERS.includes(browserName) || !dist) {
    console.error('usage: node offline.mjs chromium|firefox DIST');
    process.exit(2);
  }
  let failures = 0;
  const check = (ok, what, detail = '') => {
    if (!ok) failures += 1;
    console.log(`${ok ? 'ok' : 'FAILED'}: ${what}${ok || detail === '' ? '' : ': ' + JSON.stringify(detail).slice(0, 600)}`);
  };
  const browser = await launch(browserName);
  try {
    await offline(browser, dist, browserName, check);
  } finally {
    await browser.close();
  }
  console.log(failures === 0 ? `offline in ${browserName}: passed` : `offline in ${browserName}: ${failures} failed`);
  process.exit(failures === 0 ? 0 : 1);
}
