// The distribution folder as a user installs it: once visited, the page starts again with its
// server gone (its service worker keeps its files), and Chromium finds it installable as an app
// (its web app manifest and icons, the service worker).
//   node offline.mjs BROWSER DIST

import { BROWSERS, launch, serve } from './browser.mjs';

const [browserName, dist] = process.argv.slice(2);
if (!BROWSERS.includes(browserName) || !dist) {
  console.error('usage: node offline.mjs chromium|firefox DIST');
  process.exit(2);
}

let failures = 0;
function check(ok, what, detail = '') {
  if (!ok) failures += 1;
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}${ok || detail === '' ? '' : ': ' + JSON.stringify(detail).slice(0, 600)}`);
}

const { server, origin } = await serve(dist);
const browser = await launch(browserName);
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
  check(started[0] === '1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16', 'it starts again with no server', started);
} finally {
  await browser.close();
  server.close();
}
console.log(failures === 0 ? `offline in ${browserName}: passed` : `offline in ${browserName}: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
