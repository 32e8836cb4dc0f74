// The page starts whole whichever of its parts comes first: its end held back until the program's
// WebAssembly is ready, so that its script runs while the page is still being read; and the
// program's script held back until the page has been read. A server between the browser and the
// folder's holds each back until the page says it may go on.
//   node arrival.mjs BROWSER DIST

import assert from 'node:assert/strict';
import { createServer, request as ask } from 'node:http';
import test from 'node:test';
import { BROWSERS, launch, serve } from './browser.mjs';
import { mainWindow } from './main_window.mjs';

const [browserName, dist] = process.argv.slice(2);
if (!BROWSERS.includes(browserName) || !dist) {
  console.error('usage: node arrival.mjs chromium|firefox DIST');
  process.exit(2);
}

// Passes every request on to UPSTREAM but the one for HELD: of that one, it sends the bytes before
// cut(body), and the rest once the page has posted to /go-on. A page that never does gets the rest after 20 s, and the test fails.
async function holding(upstream, held, cut) {
  const waiting = [];
  let posted = false;
  const goOn = () => {
    posted = true;
    waiting.splice(0).forEach((send) => send());
  };
  const server = createServer((request, response) => {
    if (request.method === 'POST' && request.url === '/go-on') {
      goOn();
      response.writeHead(204).end();
      return;
    }
    const onward = ask(upstream + request.url, { method: request.method,
      headers: { ...request.headers, host: new URL(upstream).host } }, (answer) => {
      if (request.url !== held) {
        response.writeHead(answer.statusCode, answer.headers);
        answer.pipe(response);
        return;
      }
      const chunks = [];
      answer.on('data', (chunk) => chunks.push(chunk));
      answer.on('end', () => {
        const body = Buffer.concat(chunks);
        const at = cut(body);
        response.writeHead(answer.statusCode, answer.headers);
        response.flushHeaders();
        if (at > 0) response.write(body.subarray(0, at));
        const rest = () => response.end(body.subarray(at));
        if (posted) rest();
        else waiting.push(rest);
      });
    });
    onward.on('error', () => response.destroy());
    request.pipe(onward);
  });
  const late = setTimeout(goOn, 20000);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { origin: `http://127.0.0.1:${server.address().port}`, held: () => posted,
    close: () => { clearTimeout(late); server.closeAllConnections(); server.close(); } };
}

// What the page notes before its own scripts run: how far the page had been read when the
// program's WebAssembly was ready, and when the page had been read; then it lets the server go on.
function noteArrivals(when) {
  window.policyBreaches = [];
  document.addEventListener('securitypolicyviolation',
    (e) => window.policyBreaches.push(e.violatedDirective + ' ' + e.blockedURI));
  const goOn = () => fetch('/go-on', { method: 'POST' });
  const instantiate = WebAssembly.instantiateStreaming;
  WebAssembly.instantiateStreaming = function(...args) {
    const made = instantiate.apply(this, args);
    made.then(() => {
      window.readWhenInstantiated = document.readyState;
      if (when === 'instantiated') goOn();
    });
    return made;
  };
  document.addEventListener('DOMContentLoaded', () => {
    if (when === 'read') goOn();
  });
}

// [name, the path held back, where it is cut, the moment it goes on, how far the page may have
// been read when the WebAssembly was ready (once the script has run, the page may be loaded)]. The page is cut before the end of its head: the script
// has come, the page's body and its desktop have not.
const CASES = [
  ['the page\'s end comes after the program is ready', '/', (body) => body.indexOf('</head>'), 'instantiated', ['loading']],
  ['the program\'s script comes after the page is read', '/numberlist.js', () => 0, 'read', ['interactive', 'complete']],
];

await test(`the page starts whole in ${browserName} whichever part comes first`, async (t) => {
  const { server, origin } = await serve(dist);
  const browser = await launch(browserName);
  try {
    for (const [name, held, cut, when, read] of CASES) {
      await t.test(name, async (t) => {
        const between = await holding(origin, held, cut);
        const page = await browser.newPage();
        t.after(async () => {
          await page.close();
          between.close();
        });
        const errors = [];
        page.on('pageerror', (error) => errors.push(String(error.message || error)));
        await page.evaluateOnNewDocument(noteArrivals, when);
        await page.goto(between.origin + '/');
        await page.waitForSelector('.vcl-window:not([hidden]) input', { timeout: 10000 }).catch((error) => {
          throw new Error(`no window came up (${error.message}); script errors: ${JSON.stringify(errors)}`);
        });

        assert.ok(between.held(), 'the page never let the server go on');
        const readWhen = await page.evaluate(() => window.readWhenInstantiated);
        assert.ok(read.includes(readWhen), `the page was ${readWhen} when the program was ready, not ${read.join(' or ')}`);
        const shown = await page.evaluate(() => {
          const desktops = document.querySelectorAll('#vcl-desktop');
          const frame = document.querySelector('.vcl-window');
          return {
            desktops: desktops.length,
            desktopIsThePages: desktops[0].parentElement === document.body && desktops[0].querySelector('#vcl-ended') !== null,
            windowOnIt: frame.parentElement === desktops[0],
            caption: frame.querySelector('.vcl-title').textContent,
            fields: [...frame.querySelectorAll('input')].map((input) => input.value),
            buttons: [...frame.querySelectorAll('.vcl-client button')].map((button) => button.textContent),
            endedHidden: document.getElementById('vcl-ended').hidden,
          };
        });
        assert.deepEqual(shown, { desktops: 1, desktopIsThePages: true, windowOnIt: true, caption: mainWindow.caption,
          fields: [mainWindow.start_text, '', '', ''], buttons: [mainWindow['name.Button1']], endedHidden: true });
        assert.deepEqual(errors, [], 'script errors');
        assert.deepEqual(await page.evaluate(() => window.policyBreaches), [], 'breaches of the page\'s policy');
        // The page's own script has run too: it registers the service worker once the window is painted.
        await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => r !== undefined),
          { timeout: 10000 }).catch((error) => {
          throw new Error(`the page registered no service worker (${error.message}); script errors: ${JSON.stringify(errors)}`);
        });
        assert.deepEqual(errors, [], 'script errors');
      });
    }
  } finally {
    await browser.close();
    server.close();
  }
});
