// The distribution folder as a user installs it: once visited, the page starts again with its
// server gone (its service worker keeps its files), from its address and from one with a query,
// and Chromium finds it installable as an app (its web app manifest and icons, the service
// worker); closed, the program starts again in its own folder. The same from a sub-folder of a
// server, as a site hosts the folder beside others.
//   node offline.mjs BROWSER DIST
// program.mjs runs it in its own browser through offline().

import assert from 'node:assert/strict';
import test from 'node:test';
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { BROWSERS, launch, serve } from './browser.mjs';
import { mainWindow } from './main_window.mjs';

// In a browser already started, from a server of its own that it ends, as subtests of t: the
// folder at the server's root, then a copy of it in a sub-folder.
export async function offline(t, browser, dist, browserName) {
  await t.test('at the server\'s root', (t) => offlineAt(t, browser, dist, '/', browserName));
  const site = mkdtempSync(join(tmpdir(), 'numberlist-site-'));
  try {
    cpSync(dist, join(site, 'apps', 'numberlist'), { recursive: true });
    await t.test('in a sub-folder', (t) => offlineAt(t, browser, site, '/apps/numberlist/', browserName));
  } finally {
    rmSync(site, { recursive: true, force: true });
  }
}

async function offlineAt(t, browser, root, folder, browserName) {
  const { server, origin } = await serve(root);
  try {
    const page = await browser.newPage();
    await page.goto(origin + folder);
    await page.waitForSelector('.vcl-window:not([hidden]) input', { timeout: 10000 });
    const kept = await page.evaluate(async () => {
      // A worker that never registers is told by its empty cache, not by a wait without end.
      await Promise.race([navigator.serviceWorker.ready, new Promise((resolve) => setTimeout(resolve, 10000))]);
      const names = await caches.keys();
      if (names.length === 0) return [];
      const cache = await caches.open(names[0]);
      return (await cache.keys()).map((request) => new URL(request.url).pathname).sort();
    });
    await t.test('the service worker keeps the page\'s files', () => assert.deepEqual(
      ['index.html', 'numberlist.js', 'numberlist.wasm'].map((file) => folder + file)
        .filter((file) => !kept.includes(file)), [], kept.join(' ')));

    if (browserName === 'chromium') {
      const session = await page.createCDPSession();
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      await t.test('Chromium can install it as an app', () => assert.deepEqual(installabilityErrors, []));
      const manifest = await session.send('Page.getAppManifest');
      await t.test('the web app manifest has no error', () => assert.deepEqual(manifest.errors, []));
    }

    // Closed, the program starts again in its own folder, which a site may host anywhere.
    const close = await page.$eval('.vcl-window .vcl-close', (button) => {
      const r = button.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await page.mouse.click(close.x, close.y);
    await page.waitForSelector('#vcl-ended:not([hidden]) button', { timeout: 10000 });
    await Promise.all([page.waitForNavigation({ timeout: 10000 }).catch(() => {}), page.keyboard.press('Enter')]);
    await page.waitForSelector('.vcl-window:not([hidden]) input', { timeout: 10000 }).catch(() => {});
    const again = await page.evaluate(() => ({ at: location.pathname,
      text: document.querySelector('.vcl-window input')?.value }));
    await t.test('Neu starten starts it again in its folder', () =>
      assert.deepEqual(again, { at: folder, text: mainWindow.start_text }));

    // No server at all now: the page and the program come from the browser's cache.
    await new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    });
    await page.reload().catch(() => {});
    await page.waitForSelector('.vcl-window:not([hidden]) input', { timeout: 10000 }).catch(() => {});
    const started = await page.$$eval('.vcl-window input', (inputs) => inputs.map((i) => i.value)).catch(() => []);
    await t.test('it starts again with no server', () =>
      assert.equal(started[0], mainWindow.start_text));
    // An address with a query, as a link in a mail or a campaign carries one, is the same page.
    await page.goto(origin + folder + '?utm_source=mail').catch(() => {});
    await page.waitForSelector('.vcl-window:not([hidden]) input', { timeout: 10000 }).catch(() => {});
    const queried = await page.$$eval('.vcl-window input', (inputs) => inputs.map((i) => i.value)).catch(() => []);
    await t.test('it starts with no server from an address with a query', () =>
      assert.equal(queried[0], mainWindow.start_text));
    await page.close();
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
  await test(`offline in ${browserName}`, async (t) => {
    const browser = await launch(browserName);
    try {
      await offline(t, browser, dist, browserName);
    } finally {
      await browser.close();
    }
  });
}
